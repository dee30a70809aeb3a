#include "safepay/Logic/Request/TulvanWalletFindPasswordGetVcodeRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletFindPasswordGetVcodeRequest> TulvanWalletFindPasswordGetVcodeRequest::create() {
    auto r = std::shared_ptr<TulvanWalletFindPasswordGetVcodeRequest>(new TulvanWalletFindPasswordGetVcodeRequest());
    r->init();
    return r;
}

void TulvanWalletFindPasswordGetVcodeRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletFindPasswordGetVcodeRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletFindPasswordGetVcodeRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "cashdesk/wireless/find_pwd_send_sms";
}

px::Value TulvanWalletFindPasswordGetVcodeRequest::requestParams() {
    px::Dictionary d;
    if (!card_no.isNil()) putPresent(d, "card_no", TulvanWalletEncrypt::safePayEncrypt(card_no));
    putPresent(d, "account_bank_code", accounBankCode);
    return d;
}

}  // namespace qxw
