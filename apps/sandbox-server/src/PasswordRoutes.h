#pragma once
#include <memory>

#include <px/sandbox/PaymentRoutes.h>
#include <px/sandbox/Server.h>

namespace px::sandbox {

// The sandbox's payment-password routes. The server keeps the current password only as its
// unsalted digest U(M(U(M(p)))) (starting from kPaymentPassword) and checks every salted digest
// against the seed sent with it; a new password is taken from its unsalted digest once its salted
// confirmation matches. Test values: PC-site password kPcPassword (session key
// kPcSessionKey), the old-password check's session key kSessionKey, SMS code "123456", SMS token
// "sandbox-sms-token".
//
//   POST /_u/wireless/mobile_password_check   POST /_u/wireless/mobile_password_verify
//   POST /_u/wireless/mobile_password_modify  POST /_u/wireless/reset_pass/
//   POST /cashdesk/wireless/reset_pwd_by_sms  POST /_u/wireless/pc_password_check
//   POST /_u/wireless/mobile_password_create  POST /_u/user/wireless_info_repair
class PasswordRoutes {
public:
    static constexpr const char* kPaymentPassword = kSandboxPaymentPassword;
    static constexpr const char* kPcPassword = "pc-135790";
    static constexpr const char* kSessionKey = "sandbox-sess-key";
    static constexpr const char* kPcSessionKey = "sandbox-pc-session";

    static void install(Server& server, const std::shared_ptr<PaymentRoutes>& payment);
};

}  // namespace px::sandbox
