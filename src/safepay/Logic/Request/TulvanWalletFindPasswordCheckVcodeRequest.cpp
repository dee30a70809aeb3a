#include "safepay/Logic/Request/TulvanWalletFindPasswordCheckVcodeRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletFindPasswordCheckVcodeRequest> TulvanWalletFindPasswordCheckVcodeRequest::create() {
    auto r =
        std::shared_ptr<TulvanWalletFindPasswordCheckVcodeRequest>(new TulvanWalletFindPasswordCheckVcodeRequest());
    r->init();
    return r;
}

void TulvanWalletFindPasswordCheckVcodeRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletFindPasswordCheckVcodeRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletFindPasswordCheckVcodeRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "cashdesk/wireless/find_pwd_check_sms";
}

px::Value TulvanWalletFindPasswordCheckVcodeRequest::requestParams() {
    px::Dictionary d;
    if (!card_no.isNil()) putPresent(d, "card_no", TulvanWalletEncrypt::safePayEncrypt(card_no));
    putPresent(d, "sms_vcode", sms_vcode);
    return d;
}

}  // namespace qxw
