#pragma once
#include <memory>

#include <px/sandbox/PaymentRoutes.h>
#include <px/sandbox/Server.h>

namespace px::sandbox {

// The sandbox's pay, card, SMS, amount and result-query routes. Each checks the common
// parameters through the payment routes, reads the encrypted fields with the session key and
// answers the envelope {"ret", "msg", "content"}. The empty "imei" the pay and bind forms
// carry as their own (the client keeps a request's own "imei") is accepted.
//
// Test values: payment password "135790"; SMS code "123456"; a card number ending in "0000"
// fails the card check (ret "5001") with original amounts in "errContent"; a pay whose
// "message_vcode" is "000000" is answered ret "65301" with "use_vcode_to_pay" "1". The result
// query is signed with the "resultQueryKey" of the resource bundle's payment.plist.
//
//   POST /_u/wireless/card_check     POST /_u/wireless/send_sms     POST /_u/wireless/card_bind
//   POST /_u/cashdesk/wireless_pay   GET  /mc/0/wireless_interface/0/
//   POST /_u/cashdesk/calc_mkt_pay   POST /_u/wireless/verify_sms
class PayRoutes {
public:
    static constexpr const char* kPaymentPassword = "135790";
    static constexpr const char* kSmsCode = "123456";

    static std::shared_ptr<PayRoutes> install(Server& server, std::shared_ptr<PaymentRoutes> payment);
    // The result-query key of the resource bundle settings (nil when unreadable).
    static String resultQueryKey();

private:
    PayRoutes() = default;
    std::shared_ptr<PaymentRoutes> payment_;
};

}  // namespace px::sandbox
