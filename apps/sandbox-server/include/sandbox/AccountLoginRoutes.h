#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/Server.h>

namespace sandbox {

// The account server's login interfaces on the passport host (avatars on the portrait host).
// Every request is a form POST signed with the test app key: `sig` is the lower-case MD5 of the
// other fields in ascending key order as "key=value&", then "sign_key=" and the key; a request
// whose `sig` does not match is refused with errno 10001. `userinfo` blocks are Base64 of a JSON
// array of pieces, each Base64 of a PKCS#1 block for the login certificate's key; the pieces
// joined are a JSON object whose "key" (16 characters) encrypts the answer's `userinfo`
// (AES-128-CBC, IV = the key reversed, space padding, Base64). `di` is checked against the check
// word of the account library's settings. Requests carry `client=ios`, except those of the
// native login manager, which carry no `client` and `sdk_version=3`.
//
//   POST passport/v2/kiru/getdpass            username → sends the account's dynamic password
//   POST passport/v2/kiru/login               isdpass=1 + userinfo {username, password, key}: the
//                                             dynamic-password login (encrypted userinfo answer,
//                                             with "accounttype" 1 and "ubi");
//                                             else UBI, username, password: the stored relogin;
//                                             native (no client, no UBI): userinfo {username,
//                                             password, key}, a refusal errno 4 "帐号或密码错误";
//                                             its answer adds "accounttype" (1 phone, 2 name)
//                                             and "ubi"
//   POST passport/v5/login/kiru/relogin       qxuss + userinfo {password, key}: enhanced relogin
//   POST passport/v3/login/api/auth/          qxuss, tpl_list ("a|b"), sign = md5(appid tpl qxuss
//                                             appkey): {"stoken_list": {tpl: stoken}}
//   POST passport/v2/kiru/qrlogin?lp=pc       cmd, sign (+ qxuss): a PC session scanned / logged in
//                                             (a code is good for kQrCodeSeconds on the server's
//                                             clock from its start, confirmed once, and only after
//                                             a scan: unknown or expired errno 400410 "二维码已失效",
//                                             unscanned 400412 "请先扫描二维码", confirmed already
//                                             400413 "二维码已使用")
//   POST passport/v2/kiru/qrlogin?lp=app      cmd, sign: the account of a PC's login
//   POST passport/v2/kiru/center/getuinfo     qxuss: userid, username, displayname
//   POST passport/v2/kiru/center/filluname    qxuss, username: errno 110000 with the account
//   POST passport/v2/kiru/center/getportrait, setportrait (multipart, part "file")
//   POST passport/v2/kiru/setssochannelinfo   qxuss, packname, refuse
//   POST portrait/sys/history, /sys/portrait/hotitemlist, /sys/sethotitem
//
// Documented accounts:
//
//   uid      uname      display  password         phone        dynamic password  ptoken
//   2050001  alice_sbx  Alice    alice-pass-2026  13800138000  246810            PTOKEN-alice-2050001-sandbox
//   2050002  bob_sbx    Bob      bob-pass-2026    13900139000  135791            PTOKEN-bob-2050002-sandbox
//   2050003  carol_sbx  Carol    carol-pass-2026  13600136000  112233            PTOKEN-carol-2050003-sandbox
//
// carol_sbx needs a captcha on every native password login (see AccountNativeRoutes.h): without
// a passing one the answer is errno 257 "请输入验证码" (258 "验证码错误" for a wrong text) with
// "needvcode" true and a new "vcodestr" in the encrypted `userinfo`; a wrong password with a
// passing captcha is errno 4 with a new captcha the same way. Its dynamic password is sent only
// with a passing captcha and the "vcodesign" it came with: otherwise errno 5 "请输入验证码" (6
// "验证码错误" for a wrong text) whose "sdk" carries a new "vcodestr" and its "vcodesign".
//
// Sessions: "QXUSS-<uname>-<uid>"; stokens "ST-<uname>-<tpl>"; UBI "UBI-<uid>". Every request
// adds a line to the log ("POST passport.acct.sandbox.test /v2/kiru/login"), events (a QR session
// logged in, a dynamic password sent) too; both on stderr.
class AccountLoginRoutes {
public:
    static constexpr const char* kAppKey = "sbx-kiru-appkey-2026";
    static constexpr const char* kAppId = "1";
    // How long a PC's QR code stays good, in seconds of the server's clock.
    static constexpr double kQrCodeSeconds = 120;

    struct Account {
        String uid, uname, displayname, password, phone, dynamicPassword, ptoken;
        bool needsCaptcha = false;  // its native password logins carry a captcha
        String qxuss() const { return "QXUSS-" + uname + "-" + uid; }
        String ubi() const { return "UBI-" + uid; }
    };
    static const std::vector<Account>& accounts();

    enum class Fault {
        None,
        ServerError,  // HTTP 502
        Truncated,    // the JSON cut short
        Pending,      // {"errno": 110000} with an account's fields (a success code of other paths)
    };

    static std::shared_ptr<AccountLoginRoutes> install(Server& server);

    // The wire rules the account server's other routes share: the `sig` check, the request's
    // `userinfo` block, the answer's encrypted `userinfo`, the `di` check (nil when it does not
    // read) and the login fields of an account.
    static bool wireSignatureMatches(const Dictionary& form);
    static Value wireDecryptUserInfo(const String& block);
    static String wireEncryptAnswer(const Dictionary& info, const String& key);
    static String wireOpenDeviceInfo(const String& di);
    static Dictionary wireAccountFields(const Account& account, const String& tpl);

    // The fault for the next `times` login-interface answers.
    void setFault(Fault fault, int times = 1);

    // A PC's QR-code login session: the text its QR code carries ("qxlogin://qrlogin?cmd=…&sign=…").
    struct PcSession {
        String cmd, sign, text;
        String loggedInUid;  // empty until an app logs it in
        bool scanned = false;
        double started = 0;  // on the server's clock
    };
    PcSession startPcSession();
    PcSession pcSession(const String& cmd) const;

    std::vector<String> log() const;
    // The form fields of the last request to a path.
    Dictionary lastForm(const String& path) const;
    // Requests that reached a path.
    long requestCount(const String& path) const;
    // The decrypted `userinfo` object of the last request to a path.
    Value lastUserInfo(const String& path) const;
    // The plain text of the last `di` to a path (fields joined by U+0001); nil when it did not check.
    String lastDeviceInfo(const String& path) const;

private:
    AccountLoginRoutes() = default;
    void note(const String& line);
    Fault nextFault();
    Reply handle(const Request& r);

    mutable std::mutex mutex_;
    Fault fault_ = Fault::None;
    int faultTimes_ = 0;
    std::vector<String> log_;
    std::map<String, Dictionary> lastForm_;
    std::map<String, Value> lastUserInfo_;
    std::map<String, String> lastDeviceInfo_;
    std::map<String, long> counts_;
    std::vector<PcSession> pcSessions_;
    Server* server_ = nullptr;
    long nextPc_ = 1;
};

}  // namespace sandbox
