#include <sandbox/PasswordRoutes.h>

#include <mutex>
#include <string>

#include <sandbox/CardRoutes.h>
#include <sandbox/CashDeskRoutes.h>
#include <sandbox/Digests.h>

using namespace px;

namespace sandbox {

namespace {

// The PC-site password's salted digest: its UTF-16LE bytes through the same chain.
std::string pcSalted(const std::string& ascii, const std::string& seed) {
    std::string utf16;
    for (char ch : ascii) utf16 += {ch, '\0'};
    return saltedPasswordDigest(utf16, seed);
}

// A new password's unsalted digest in the form, when its salted confirmation agrees; nil
// otherwise (or when the form has none).
String confirmedDigest(const WalletCall& c, const char* digestField, const char* confirmField) {
    String digest = c.decrypted(digestField), confirm = c.decrypted(confirmField), seed = c.decrypted("seed");
    if (digest.isEmpty() || seed.isEmpty() || confirm.utf8() != saltedDigest(digest.utf8(), seed.utf8()))
        return String();
    return digest;
}

Reply wrongPassword() { return walletAnswer("100015", "支付密码错误"); }

}  // namespace

PasswordState::PasswordState() : digest_(unsaltedPasswordDigest(PasswordRoutes::kPaymentPassword)) {}

bool PasswordState::matches(const String& salted, const String& seed) const {
    std::lock_guard<std::mutex> g(mutex_);
    return !seed.isEmpty() && salted.utf8() == saltedDigest(digest_, seed.utf8());
}

void PasswordState::set(const String& digestText) {
    std::lock_guard<std::mutex> g(mutex_);
    digest_ = digestText.utf8();
    wrongInARow_ = 0;
}

int PasswordState::wrongCheck() {
    std::lock_guard<std::mutex> g(mutex_);
    return ++wrongInARow_;
}

bool PasswordState::isLocked() const {
    std::lock_guard<std::mutex> g(mutex_);
    return wrongInARow_ >= PasswordRoutes::kLockAfterWrongChecks;
}

void PasswordState::rightCheck() {
    std::lock_guard<std::mutex> g(mutex_);
    wrongInARow_ = 0;
}

String PasswordRoutes::newPassword(const WalletCall& c, const char* digestField, const char* confirmField) {
    String digest = confirmedDigest(c, digestField, confirmField);
    if (digest.isNil() || c.decrypted("mobile_pwd_psp").isEmpty()) return String();
    return digest;
}

std::shared_ptr<PasswordState> PasswordRoutes::install(Server& server, const std::shared_ptr<PaymentRoutes>& payment) {
    std::weak_ptr<PaymentRoutes> weak = payment;
    auto state = std::make_shared<PasswordState>();
    for (const char* path : {"/_u/wireless/mobile_password_check", "/_u/wireless/mobile_password_verify"}) {
        bool check = std::string(path).find("check") != std::string::npos;
        addWalletRoute(server, weak, "POST", path, [state, check](const WalletCall& c) {
            if (auto switched = CashDeskRoutes::switchedPasswordCheckAnswer(c)) return *switched;
            const bool locked = state->isLocked();
            if (locked || !state->matches(c.decrypted("mobile_pwd"), c.decrypted("seed"))) {
                if (locked || state->wrongCheck() >= PasswordRoutes::kLockAfterWrongChecks)
                    return walletAnswer("100018", "支付密码已锁定，请找回密码");
                return wrongPassword();
            }
            state->rightCheck();
            return check ? walletAnswer("0", "ok", String(kSessionKey)) : walletAnswer("0", "ok");
        });
    }
    addWalletRoute(server, weak, "POST", "/_u/wireless/mobile_password_modify", [state](const WalletCall& c) {
        if (c.request.param("sess_key") != String(kSessionKey)) return walletAnswer("65210", "请先验证原支付密码");
        String digest = PasswordRoutes::newPassword(c, "new_mobile_pwd", "confirm_new_mobile_pwd");
        if (digest.isNil()) return walletAnswer("65211", "两次输入的密码不一致");
        state->set(digest);
        recordCall(c, "password", "change");
        return walletAnswer("0", "ok");
    });
    addWalletRoute(server, weak, "POST", "/_u/wireless/reset_pass/", [state](const WalletCall& c) {
        if (c.decrypted("card_no").isEmpty() || c.request.param("vcode") != String(CardRoutes::kSmsCode))
            return walletAnswer("5005", "验证码错误");
        if (c.request.param("mobile_pass").isNil()) return walletAnswer("0", "ok");
        String digest = PasswordRoutes::newPassword(c, "mobile_pass", "mobile_pass_confirm");
        if (digest.isNil()) return walletAnswer("65211", "两次输入的密码不一致");
        state->set(digest);
        recordCall(c, "password", "reset");
        return walletAnswer("0", "ok");
    });
    addWalletRoute(server, weak, "POST", "/cashdesk/wireless/reset_pwd_by_sms", [state](const WalletCall& c) {
        if (c.request.param("sms_token") != String(CardRoutes::kFindPasswordSmsToken) ||
            c.decrypted("card_no").isEmpty())
            return walletAnswer("5013", "短信验证已失效");
        String digest = PasswordRoutes::newPassword(c, "mobile_pwd", "confirm_mobile_pwd");
        if (digest.isNil()) return walletAnswer("65211", "两次输入的密码不一致");
        state->set(digest);
        recordCall(c, "password", "reset");
        return walletAnswer("0", "ok");
    });
    auto pcMatches = [](const WalletCall& c) {
        String seed = c.decrypted("seed");
        return !seed.isEmpty() && c.decrypted("pc_pwd").utf8() == pcSalted(kPcPassword, seed.utf8());
    };
    addWalletRoute(server, weak, "POST", "/_u/wireless/pc_password_check", [pcMatches](const WalletCall& c) {
        if (!pcMatches(c)) return walletAnswer("65212", "登录密码错误");
        return walletAnswer("0", "ok", Dictionary{{"session_key", kPcSessionKey}});
    });
    addWalletRoute(server, weak, "POST", "/_u/wireless/mobile_password_create",
                   [state, pcMatches](const WalletCall& c) {
                       if (!pcMatches(c) || c.request.param("session_key") != String(kPcSessionKey))
                           return walletAnswer("65212", "登录密码错误");
                       String digest = PasswordRoutes::newPassword(c, "mobile_pwd", "confirm_mobile_pwd");
                       if (digest.isNil()) return walletAnswer("65211", "两次输入的密码不一致");
                       state->set(digest);
                       recordCall(c, "password", "set");
                       return walletAnswer("0", "ok");
                   });
    addWalletRoute(server, weak, "POST", "/_u/user/wireless_info_repair", [state](const WalletCall& c) {
        // A user with a payment password confirms it (no SMS code, no new password); a new
        // password comes with the SMS code.
        const bool passwordCheck = c.request.param("vcode").isNil() && c.request.param("mobile_pwd").isNil() &&
                                   !c.request.param("confirm_mobile_pwd").isNil();
        if (passwordCheck) {
            if (!state->matches(c.decrypted("confirm_mobile_pwd"), c.decrypted("seed"))) return wrongPassword();
        } else if (c.request.param("vcode") != String(CardRoutes::kSmsCode)) {
            return walletAnswer("5005", "验证码错误");
        }
        if (!passwordCheck && !c.request.param("confirm_mobile_pwd").isNil()) {
            String digest = confirmedDigest(c, "mobile_pwd", "confirm_mobile_pwd");
            if (digest.isNil()) return walletAnswer("65211", "两次输入的密码不一致");
            state->set(digest);
            recordCall(c, "password", "set");
        }
        Dictionary user = c.userEntry()["user"].dictionary();
        return walletAnswer("0", "ok",
                            Dictionary{{"true_name", user["true_name"]},
                                       {"auth_state", "1"},
                                       {"has_mobile_pwd", "1"},
                                       {"certificate_code_ec", c.localEncrypted(user["certificate_code_ec"].string())},
                                       {"bind_card_list", Array()}});
    });
    addWalletRoute(server, weak, "GET", "/user/0/pwd_mobile_send/0", [](const WalletCall& c) {
        if (c.request.param("service_type").isEmpty()) return walletAnswer("5014", "实名认证已失效");
        return walletAnswer("0", "ok");
    });
    addWalletRoute(server, weak, "GET", "/user/0/pwd_mobile_check/0", [](const WalletCall& c) {
        if (c.request.param("service_type").isEmpty()) return walletAnswer("5014", "实名认证已失效");
        if (c.request.param("phone_vcode") != String(CardRoutes::kSmsCode)) return walletAnswer("5005", "验证码错误");
        return walletAnswer("0", "ok");
    });
    return state;
}

}  // namespace sandbox
