#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Data.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/Server.h>

#include <sandbox/AccountLoginRoutes.h>

namespace sandbox {

// The account server's registration interfaces of the native login manager, its captcha images
// and its uplink-SMS registration, on the passport host. Requests are signed and their
// `userinfo` blocks read as AccountLoginRoutes describes; native requests carry no `client`,
// `sdk_version=3` and a `di` that must check. Refusals of the encrypted interfaces carry their
// message as {"sdk": {"action": "msg", "msg": ...}} inside the encrypted `userinfo` (a
// `userinfo` that does not read gets a plain errno 400003); those of applyregcode in plain.
//
//   POST passport/v2/kiru/applyregcode     phonenum → the activation code "sent" (logged); 400201
//                                          "手机号格式错误" (not 11 digits from "1"), 400202
//                                          "该手机号已注册"
//   POST passport/v2/kiru/phoneregverify   smscode + userinfo {phonenum, passwd, key} (nopsw=1:
//                                          no passwd): a new account, its login fields encrypted;
//                                          400202 registered, 400203 "激活码错误", 400204 "请设置密码"
//   POST passport/v2/kiru/reg/quick        verifycode, vcodestr + userinfo {username, loginpass,
//                                          key}: every quick registration needs a captcha (257
//                                          "请输入验证码" / 258 "验证码错误" with "needvcode" and a new
//                                          "vcodestr"); 400301 "用户名已被占用" with "suggnames"
//                                          (two free names: the name + "_2027", the name + "88")
//   POST passport/v2/kiru/smsgetlogin      sms: the account the uplink SMS of that text
//                                          registered, its login fields in plain (errno 0). Not
//                                          seen yet: native clients get errno 7 with "sdk" msg
//                                          "短信尚未收到"; the registration service's form
//                                          (appid, sms, tpl, sig = md5 of the encoded body +
//                                          "&sign_key=" + app key) gets errno 2 "未注册"
//   GET  passport/cgi-bin/genimage?VCODESTR  the captcha image (PNG 120×40, its text drawn); 404
//                                          for an unknown string
//
// Captchas: a "vcodestr" is "VC" followed by 12 upper-case hexadecimal digits; its captcha text
// is its last four characters. A captcha passes until a request it passed succeeds.
//
// Activation codes: the phone number's last six digits in reverse order (13700137000 → 000731),
// valid after an applyregcode for that number.
//
// Uplink SMS: a text message the carrier route receives for a number beginning "1069" whose body
// ends with ",发送即可注册" registers a new account for the sender (a sender that registered
// before gets its account again): uid from 2070001 on, uname "sms_" + the sender's number,
// display name the number with its middle four digits masked. Accounts registered by phone get
// uids from 2060001 ("m_" + the number), quick registrations from 2080001 (the chosen name).
// Every request, SMS and new account adds a line to the log ("uplink SMS from … to …: …",
// "registered 2070001 sms_13800000000 by uplink SMS"), also on stderr.
class AccountNativeRoutes {
public:
    static std::shared_ptr<AccountNativeRoutes> install(Server& server);

    // The captcha store shared with the login interface: a new "vcodestr", whether a text passes
    // for one, and marking one used.
    static String issueCaptcha();
    static bool captchaPasses(const String& vcodestr, const String& text);
    static void useCaptcha(const String& vcodestr);
    // The signature the dynamic-password interface gives with a captcha: the first 16 digits of
    // the MD5 of the string followed by "-sandbox-sign".
    static String captchaSign(const String& vcodestr);
    // The PNG of a captcha; nil data for an unknown string.
    static Data captchaImage(const String& vcodestr);

    // The next smsgetlogin answer is this body, as it stands (JSON or not), after the request is
    // recorded.
    void setNextSmsReply(const String& body);
    // The next `times` requests to these interfaces (captcha images included) lose their
    // connection before the answer's body.
    void dropConnections(int times);

    std::vector<String> log() const;
    Dictionary lastForm(const String& path) const;
    Value lastUserInfo(const String& path) const;
    long requestCount(const String& path) const;
    // The accounts registered since start, in order.
    std::vector<AccountLoginRoutes::Account> registeredAccounts() const;

private:
    AccountNativeRoutes() = default;
    void note(const String& line);
    Reply handle(const Request& r);
    Reply captcha(const Request& r);
    void receiveText(const Server::TextMessage& message);
    const AccountLoginRoutes::Account* accountWhere(
        const std::function<bool(const AccountLoginRoutes::Account&)>& pred) const;
    AccountLoginRoutes::Account& addAccount(long& next, const String& uname, const String& displayname,
                                            const String& password, const String& phone);

    mutable std::mutex mutex_;
    std::vector<String> log_;
    std::map<String, Dictionary> lastForm_;
    std::map<String, Value> lastUserInfo_;
    std::map<String, long> counts_;
    std::vector<AccountLoginRoutes::Account> registered_;
    String nextSmsReply_;
    int drops_ = 0;
    bool takeDrop();
    std::map<String, String> smsAccounts_;      // SMS text → uid
    std::map<String, String> activationCodes_;  // phone → code sent
    long nextPhoneUid_ = 2060001, nextSmsUid_ = 2070001, nextQuickUid_ = 2080001;
};

}  // namespace sandbox
