#include "safepay/Logic/Request/TulvanWalletPayCheckResultRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include <px/storage/Bundle.h>

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayCheckResultRequest> TulvanWalletPayCheckResultRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayCheckResultRequest>(new TulvanWalletPayCheckResultRequest());
    r->init();
    return r;
}

void TulvanWalletPayCheckResultRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayCheckResultRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletPayCheckResultRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "mc/0/wireless_interface/0/";
}

px::Value TulvanWalletPayCheckResultRequest::requestParams() { return px::Value(); }

px::String TulvanWalletPayCheckResultRequest::requestGetParamsString() { return orEmpty(paramString); }

px::String TulvanWalletPayCheckResultRequest::score() const {
    if (resultCode() != kTulvanWalletResultSuccess || !resultDictionary().isDictionary()) return px::String();
    px::Value tip = resultDictionary()["content"]["score_tip"];
    return tip.isString() ? tip.string() : (tip.isNumber() ? tip.stringValue() : px::String());
}

px::String TulvanWalletPayCheckResultRequest::resultQueryKey() {
    auto bundle = px::storage::Bundle::resourceBundle();
    if (!bundle) return px::String();
    px::Value key = bundle->propertyListNamed("payment")["resultQueryKey"];
    return key.isString() && !key.string().isEmpty() ? key.string() : px::String();
}

}  // namespace qxw
