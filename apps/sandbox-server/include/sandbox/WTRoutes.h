#pragma once
#include <memory>

#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>

namespace sandbox {

// The sandbox's routes of the wallet's second-generation requests. Each checks the common
// parameters through the payment routes (a request that also sends "session_id" is refused:
// this generation has none) and answers the envelope {"ret", "msg", "content"}.
//
// Test values: the SMS code "123456" checks; the answer's "sms_token" is "sandbox-sms-token".
//
//   POST /cashdesk/wireless/find_pwd_check_sms    card_no, sms_vcode -> {"sms_token"}
class WTRoutes {
public:
    static constexpr const char* kSmsCode = "123456";
    static constexpr const char* kSmsToken = "sandbox-sms-token";

    static std::shared_ptr<WTRoutes> install(Server& server, std::shared_ptr<PaymentRoutes> payment);

private:
    WTRoutes() = default;
    std::shared_ptr<PaymentRoutes> payment_;
};

}  // namespace sandbox
