#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

#include <px/base/Exception.h>

namespace qxw {

namespace {
[[noreturn]] void raiseNoImplementation() {
    throw px::Exception(kTulvanWalletNoImplementationException, kTulvanWalletNoImplementationReason);
}
}  // namespace

std::shared_ptr<TulvanWalletPayRequest> TulvanWalletPayRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayRequest>(new TulvanWalletPayRequest());
    r->init();
    return r;
}

px::String TulvanWalletPayRequest::requestURL() { raiseNoImplementation(); }
int32_t TulvanWalletPayRequest::requestType() { raiseNoImplementation(); }
px::Value TulvanWalletPayRequest::requestParams() { raiseNoImplementation(); }
px::String TulvanWalletPayRequest::requestGetParamsString() { return px::String::empty(); }
bool TulvanWalletPayRequest::requestUseGBK() { return true; }

void TulvanWalletPayRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayRequest>("TulvanWalletRequest").registerClass();
}

}  // namespace qxw
