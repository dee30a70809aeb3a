#include "safepay/Logic/Request/TulvanWalletCardSignRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletCardSignRequest> TulvanWalletCardSignRequest::create() {
    auto r = std::shared_ptr<TulvanWalletCardSignRequest>(new TulvanWalletCardSignRequest());
    r->init();
    return r;
}

void TulvanWalletCardSignRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletCardSignRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletCardSignRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "cashdesk/cobaltpay/voice/cardsign";
}

px::Value TulvanWalletCardSignRequest::requestParams() {
    px::Dictionary d;
    const std::pair<const char*, const px::String*> fields[] = {{"service", &service},
                                                                {"request_type", &request_type},
                                                                {"card_no", &card_no},
                                                                {"card_no_bind", &card_no_bind},
                                                                {"front_bank_code", &front_bank_code},
                                                                {"true_name", &true_name},
                                                                {"certificate_code", &certificate_code},
                                                                {"certificate_type", &certificate_type},
                                                                {"mobile", &mobile},
                                                                {"verify_code", &verify_code}};
    for (const auto& [key, value] : fields) putPresent(d, key, *value);
    putNotEmpty(d, "valid_date", valid_date);
    const std::pair<const char*, const px::String*> rest[] = {{"sms_vcode", &sms_vcode},
                                                              {"session_id", &session_id},
                                                              {"session_content", &session_content},
                                                              {"sp_voice_info", &sp_voice_info},
                                                              {"verify_type", &verify_type}};
    for (const auto& [key, value] : rest) putPresent(d, key, *value);
    return d;
}

}  // namespace qxw
