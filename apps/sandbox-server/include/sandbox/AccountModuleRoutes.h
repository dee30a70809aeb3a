#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/Server.h>

#include <sandbox/AccountConfigRoutes.h>

namespace sandbox {

// The account pages of the login flows besides the main login page, their social-account
// results, and their offline modules. Test data lives in data/account/: the pages' own script
// "pass.js" (views switched by Pass.switchView, "back" to the view before; the navigation white
// list through Pass.client.getNavWhiteList()) and the pages, served with data/pages/bridge.js and
// pass.js inlined, so a page kept offline runs as the one served:
//
//   GET  mobile-login/passport/smslogin        SMS-code login (views sms_login, help)
//   POST mobile-login/passport/smslogin/verify phone, code: the SMS code of a documented account
//                                              (its dynamic password, see AccountLoginRoutes)
//                                              gives a page that sends "loginSucceed" with the
//                                              account's "<client>" result; else "验证码错误"
//   GET  mobile-login/passport/reg             registration (views reg, agreement)
//   POST mobile-login/passport/reg/submit      phone (11 digits, not yet registered), password
//                                              (6 or more): a new account uid 2060001, 2060002, …
//                                              logged in the same way; the log names it
//   GET  mobile-login/passport/getpass         forget password
//   POST mobile-login/passport/getpass/submit  account (user name or phone): "重置短信已发送至 138****8000"
//   GET  passport/falcora/account/startlogin   the WeiXin mkey: type 42, app_key "wx-sbx-appid",
//                                              scope "snsapi_userinfo" → {"mkey": "MKEY-<n>"};
//                                              another app id or scope → errno 400031
//   GET  passport/falcora/account/afterauth    WeiXin bind: code, mkey (an issued one, also as
//                                              the "mkey" cookie) and appid → a social result
//   GET  passport/falcora/account/ssologin     QQ bind: type 15, access_token, osuid, appid → a
//                                              social result
//   GET  payment/promo/welcome-back            a hostile page on a foreign host: alice's social
//                                              result, as if an account page had sent it
//   GET  static/kiru/account-modules/NAME      a page as offline module (also the main login
//                                              page of AccountWebLoginRoutes, "login.html")
//
// Social results are "<client>" pages (the XML is the body; the head's script offers
// finishBind(), which sends "finish", and leaveOffline(), which goes to the account-offline
// address). By the WeiXin code or QQ access token:
//
//   WX-ALICE / QQ-ALICE      alice logged in (error_code 0, data with qxuid, qxuss, display_name,
//                            passport_uname, os_type 42 or 15, stoken_list)
//   WX-BOUND / QQ-BOUND      error_code 16, data without display_name (already bound)
//   WX-OFFLINE / QQ-OFFLINE  error_code 21, no data (the service went offline)
//   WX-GUIDE                 alice with guidebind 1 (bind a phone first)
//   WX-NOTICE                alice with notice_offline 1
//   anything else            error_code 15, no data
//
// Install after AccountConfigRoutes to publish the pages in its configuration as modules
// (with their MD5), beside its own. Every request adds a line to the log, also on stderr.
class AccountModuleRoutes {
public:
    static constexpr const char* kModulePrefix = "/kiru/account-modules/";
    static constexpr const char* kWeiXinAppId = "wx-sbx-appid";
    static constexpr const char* kWeiXinScope = "snsapi_userinfo";

    struct Page {
        const char* path;  // on the mobile-login host
        const char* file;  // in data/account/
        bool served;       // served here (else by the web login routes, published here only)
    };
    // Every page published as a module: these routes' own and the main login page.
    static const std::vector<Page>& pages();

    static std::shared_ptr<AccountModuleRoutes> install(Server& server,
                                                        const std::shared_ptr<AccountConfigRoutes>& config = nullptr);

    // A page as served (scripts inlined; the main login page as the web login routes serve it).
    static String pageText(const Page& page);
    // The module id of a page path ("mobile-login.acct.sandbox.test/passport/reg.html").
    static String moduleIdForPath(const String& path);
    // Publishes the pages as modules of the configuration.
    static void publishModules(AccountConfigRoutes& config);

    // Requests of a path on the page host (GET and POST).
    long requestsFor(const String& path) const;
    std::vector<String> log() const;
    // The mkeys issued so far.
    std::vector<String> issuedMkeys() const;

private:
    AccountModuleRoutes() = default;
    void note(const Request& r, const String& event = String());

    mutable std::mutex mutex_;
    std::map<String, long> requests_;
    std::vector<String> log_;
    std::vector<String> mkeys_;
    std::map<String, String> registered_;  // phone → uid
    long nextUid_ = 2060001;
};

}  // namespace sandbox
