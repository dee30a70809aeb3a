#include "safepay/Logic/Request/TulvanWalletPayCheckCardInfoRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayCheckCardInfoRequest> TulvanWalletPayCheckCardInfoRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayCheckCardInfoRequest>(new TulvanWalletPayCheckCardInfoRequest());
    r->init();
    return r;
}

void TulvanWalletPayCheckCardInfoRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayCheckCardInfoRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletPayCheckCardInfoRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() +
           (request_type == kTulvanWalletCardRequestVoiceCashDesk ? "cashdesk/cobaltpay/voice/cardcheck"
                                                                  : "_u/wireless/card_check");
}

px::Value TulvanWalletPayCheckCardInfoRequest::requestParams() {
    px::Dictionary d;
    if (request_type == kTulvanWalletCardRequestVoiceCashDesk) {
        put(d, "request_type", decimal(request_type));
        putPresent(d, "card_no", card_no);
        putPresent(d, "service", service);
        putPresent(d, "card_no_bind", card_no_bind);
        putPresent(d, "session_id", session_id);
        putPresent(d, "session_content", session_content);
        putPresent(d, "front_bank_code", sub_bank_code);
        putPresent(d, "true_name", true_name);
        putPresent(d, "certificate_type", identity_type);
        putPresent(d, "certificate_code", identity_code);
        putPresent(d, "mobile", phone_number);
        putNotEmpty(d, "valid_date", valid_date);
        putPresent(d, "verify_code", cvv2);
        return d;
    }
    d = TulvanWalletPayCheckCardInfoRequest::startParams(request_type, sp_no);
    put(d, "request_type", decimal(request_type));
    const std::pair<const char*, const px::String*> fields[] = {{"card_no", &card_no},
                                                                {"true_name", &true_name},
                                                                {"identity_type", &identity_type},
                                                                {"identity_code", &identity_code},
                                                                {"phone_number", &phone_number},
                                                                {"card_type", &card_type},
                                                                {"valid_date", &valid_date},
                                                                {"cvv2", &cvv2},
                                                                {"channel_no", &channel_no},
                                                                {"without_pay", &without_pay},
                                                                {"need_cvv2", &need_cvv2},
                                                                {"need_phone_num", &need_phone_num},
                                                                {"need_valid_date", &need_valid_date},
                                                                {"order_no", &order_no},
                                                                {"total_amount", &total_amount},
                                                                {"sub_bank_code", &sub_bank_code},
                                                                {"balance_amount", &balance_amount},
                                                                {"easypay_channel", &easypay_channel},
                                                                {"activity_id", &activity_id},
                                                                {"coupon_id", &coupon_id},
                                                                {"pay_amount", &pay_amount},
                                                                {"balance_pay_amount", &balance_pay_amount},
                                                                {"composite_flag", &composite_flag},
                                                                {"hd_tag", &hd_tag}};
    for (const auto& [key, value] : fields) putPresent(d, key, *value);
    return d;
}

px::Dictionary TulvanWalletPayCheckCardInfoRequest::startParams(int32_t requestType, const px::String& spNo) {
    if (requestType == kTulvanWalletCardRequestRealName)
        return QXWalletRealNameAuthManager::getInstance()->authInParams();
    px::Dictionary d;
    putNotEmpty(d, "sp_no", spNo);
    return d;
}

bool TulvanWalletPayCheckCardInfoRequest::needCheckVcode() const {
    if (resultCode() != kTulvanWalletResultSuccess || !resultDictionary().isDictionary()) return false;
    px::Value content = resultDictionary()["content"];
    if (content.isNil() || content.isNull()) return false;
    return content["send_sms_by_vrp"].boolValue();
}

}  // namespace qxw
