#pragma once
#include <memory>
#include <mutex>
#include <string>

#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>

#include <sandbox/RouteSupport.h>

namespace sandbox {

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
//   GET  /user/0/pwd_mobile_send/0            GET  /user/0/pwd_mobile_check/0
// The password check and verify lock the password after kLockAfterWrongChecks wrong ones in a row
// (ret "100018"), as the real server does; a new password unlocks it.
// The last two are the real-name flow's SMS send and check: both need the real-name session's
// "service_type"; the check needs "phone_vcode" "123456".
//
// The same password state serves the pay and bind routes (PayRoutes), so a password set while
// binding or paying is the one later checks expect.
class PasswordState {
public:
    PasswordState();
    // Whether the salted digest is the current password's under that seed.
    bool matches(const String& salted, const String& seed) const;
    // A new password from its unsalted digest.
    void set(const String& digestText);
    // A wrong check of the current password; answers how many came in a row (a right one, or a
    // new password, starts the count again).
    int wrongCheck();
    void rightCheck();
    // Locked after too many wrong checks, until a new password is set.
    bool isLocked() const;

private:
    mutable std::mutex mutex_;
    std::string digest_;
    int wrongInARow_ = 0;
};

class PasswordRoutes {
public:
    static constexpr const char* kPaymentPassword = kSandboxPaymentPassword;
    static constexpr const char* kPcPassword = "pc-135790";
    static constexpr const char* kSessionKey = "sandbox-sess-key";
    static constexpr const char* kPcSessionKey = "sandbox-pc-session";
    static constexpr int kLockAfterWrongChecks = 5;

    // Installs the routes; answers the password state they share.
    static std::shared_ptr<PasswordState> install(Server& server, const std::shared_ptr<PaymentRoutes>& payment);
    // A new password in a form: its unsalted digest in `digestField` and its confirmation salted
    // with the form's "seed" in `confirmField` must agree, and "mobile_pwd_psp" must be there
    // too. Nil when not.
    static String newPassword(const WalletCall& c, const char* digestField, const char* confirmField);
};

}  // namespace sandbox
