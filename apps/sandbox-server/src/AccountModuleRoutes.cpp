#include <sandbox/AccountModuleRoutes.h>

#include <cstdio>
#include <string>

#include <px/base/Json.h>

#include <sandbox/AccountLoginRoutes.h>
#include <sandbox/AccountWebLoginRoutes.h>
#include <sandbox/PageRoutes.h>

using namespace px;

namespace sandbox {

namespace {
constexpr const char* kOfflineAddress = "https://m.acct.sandbox.test/?__wp-action=renren_offline";

String dataFile(const std::string& name) { return String(readFile(PX_SANDBOX_DATA_DIR "/account/" + name)); }

Reply html(const String& text, int status = 200) { return Reply::text(text, status, "text/html; charset=utf-8"); }

// A JSON string literal that may stand inside a script element.
std::string scriptString(const String& s) {
    std::string json = JSONSerialization::stringWithJSONObject(Value(Array{s})).utf8();
    json = json.substr(1, json.size() - 2);  // the one element of the array
    std::string out;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (json[i] == '<' && i + 1 < json.size() && json[i + 1] == '/') {
            out += "<\\/";
            ++i;
        } else {
            out += json[i];
        }
    }
    return out;
}

String inlineScripts(const String& page) {
    const String scripts = "<script>\n" + String(readFile(PX_SANDBOX_DATA_DIR "/pages/bridge.js")) +
                           "\n</script>\n<script>\n" + dataFile("pass.js") + "\n</script>";
    return page.stringByReplacingOccurrencesOfString("<!--account-scripts-->", scripts);
}

const AccountLoginRoutes::Account* accountNamed(const String& name) {
    for (const auto& a : AccountLoginRoutes::accounts())
        if (a.uname == name || a.phone == name) return &a;
    return nullptr;
}

std::string stokens(const String& uname) {
    std::string out = "<stoken_list>";
    for (const char* tpl : {"qxwalletsdk", "sbtest1"})
        out += std::string("<stoken>") + tpl + "#ST-" + uname.utf8() + "-" + tpl + "</stoken>";
    return out + "</stoken_list>";
}

// The "<client>" result of a password-less web login (SMS code, registration).
std::string loginResultXML(const String& uid, const String& uname, const String& display, const String& ptoken) {
    return "<client><error_code>0</error_code><data><res><uid>" + uid.utf8() + "</uid><qxuss>QXUSS-" +
           escapeHTML(uname.utf8()) + "-" + uid.utf8() + "</qxuss><displayname>" + escapeHTML(display.utf8()) +
           "</displayname><uname>" + escapeHTML(uname.utf8()) + "</uname><ptoken>" + escapeHTML(ptoken.utf8()) +
           "</ptoken>" + stokens(uname) + "</res></data></client>";
}

// A page that hands a login result to the native side and says how it went.
Reply loginResultPage(const std::string& xml) {
    const String page =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>登录</title><!--account-scripts--></head>"
        "<body><p id=\"status\">正在登录</p><script>\n"
        "kiru_bridge.invoke('loginSucceed', {result: " +
        String(scriptString(String(xml))) +
        "}, function () { document.getElementById('status').textContent = '登录成功'; },"
        " function (r) { document.getElementById('status').textContent = '登录失败 ' + r.errmsg; });\n"
        "</script></body></html>";
    return html(inlineScripts(page));
}

Reply messagePage(const String& title, const String& message, int status = 200) {
    return html("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><p>" +
                    message + "</p></body></html>",
                status);
}

// The social-account result of a WeiXin code or QQ access token.
std::string socialResultXML(const String& key, const char* osType) {
    const String who = key.substringFromIndex(3);  // after "WX-" / "QQ-"
    if (who == "OFFLINE") return "<client><error_code>21</error_code></client>";
    const auto& alice = AccountLoginRoutes::accounts().front();
    const std::string common = "<qxuid>" + alice.uid.utf8() + "</qxuid><qxuss>" + alice.qxuss().utf8() +
                               "</qxuss><passport_uname>" + alice.uname.utf8() + "</passport_uname><os_type>" + osType +
                               "</os_type><os_headurl>https://portrait.acct.sandbox.test/social/" + alice.uid.utf8() +
                               ".jpg</os_headurl><portrait>sbx-portrait-" + alice.uid.utf8() + "</portrait><ptoken>" +
                               alice.ptoken.utf8() + "</ptoken>" + stokens(alice.uname);
    if (who == "BOUND") return "<client><error_code>16</error_code><data>" + common + "</data></client>";
    const std::string named = common + "<display_name>" + alice.displayname.utf8() + "</display_name>";
    if (who == "ALICE") return "<client><error_code>0</error_code><data>" + named + "</data></client>";
    if (who == "GUIDE")
        return "<client><error_code>0</error_code><data>" + named + "<guidebind>1</guidebind></data></client>";
    if (who == "NOTICE")
        return "<client><error_code>0</error_code><data>" + named +
               "<notice_offline>1</notice_offline></data></client>";
    return "<client><error_code>15</error_code></client>";
}

Reply socialResultPage(const std::string& xml) {
    const String head = String("<script>\n") + String(readFile(PX_SANDBOX_DATA_DIR "/pages/bridge.js")) +
                        "\nwindow.finishBind = function () { kiru_bridge.invoke('finish', {}); };\n"
                        "window.leaveOffline = function () { window.location.href = '" +
                        kOfflineAddress + "'; };\n</script>";
    return html("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>第三方登录</title>" + head +
                "</head><body>" + String(xml) + "</body></html>");
}
}  // namespace

const std::vector<AccountModuleRoutes::Page>& AccountModuleRoutes::pages() {
    static const std::vector<Page> list = {
        {"/passport/smslogin", "sms-login.html", true},
        {"/passport/reg", "register.html", true},
        {"/passport/getpass", "forget-password.html", true},
        {"/passport/login", "login.html", false},
    };
    return list;
}

String AccountModuleRoutes::pageText(const Page& page) {
    // The main login page as the web login routes serve it (its views' script inlined).
    return page.served ? inlineScripts(dataFile(page.file)) : String(accountLoginPage());
}

String AccountModuleRoutes::moduleIdForPath(const String& path) { return String(kMobileLoginHost) + path + ".html"; }

void AccountModuleRoutes::publishModules(AccountConfigRoutes& config) {
    Dictionary c = config.publishedConfig();
    Dictionary cache = c["cache"].dictionary();
    Array modules;
    for (const Value& m : cache["modules"].array()) {
        bool replaced = false;
        for (const auto& p : pages())
            if (m["id"].string() == moduleIdForPath(p.path)) replaced = true;
        if (!replaced) modules.addObject(m);
    }
    for (const auto& p : pages()) {
        const String text = pageText(p);
        modules.addObject(Dictionary{{"id", moduleIdForPath(p.path)},
                                     {"download_url", String("https://") + kStaticHost + kModulePrefix + p.file},
                                     {"hash", AccountConfigRoutes::md5Of(text)},
                                     {"version", 1}});
    }
    cache.setObjectForKey(modules, "modules");
    c.setObjectForKey(cache, "cache");
    config.setConfig(c);
}

void AccountModuleRoutes::note(const Request& r, const String& event) {
    const String line = event.isNil() ? r.method + " " + r.host + " " + r.path : event;
    std::fprintf(stderr, "account pages: %s\n", line.utf8().c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(line);
    if (event.isNil()) ++requests_[r.path];
}

long AccountModuleRoutes::requestsFor(const String& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

std::vector<String> AccountModuleRoutes::log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

std::vector<String> AccountModuleRoutes::issuedMkeys() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return mkeys_;
}

std::shared_ptr<AccountModuleRoutes> AccountModuleRoutes::install(Server& server,
                                                                  const std::shared_ptr<AccountConfigRoutes>& config) {
    std::shared_ptr<AccountModuleRoutes> routes(new AccountModuleRoutes());
    std::weak_ptr<AccountModuleRoutes> weak = routes;
    for (const auto& p : pages()) {
        const Page page = p;
        if (page.served)
            server.routeForHost(kMobileLoginHost, "GET", page.path, [weak, page](const Request& r) {
                if (auto self = weak.lock()) self->note(r);
                return html(pageText(page));
            });
        server.routeForHost(kStaticHost, "GET", String(kModulePrefix) + page.file, [weak, page](const Request& r) {
            if (auto self = weak.lock()) self->note(r);
            return html(pageText(page));
        });
    }

    server.routeForHost(kMobileLoginHost, "POST", "/passport/smslogin/verify", [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        self->note(r);
        const String phone = r.param("phone"), code = r.param("code");
        for (const auto& a : AccountLoginRoutes::accounts())
            if (a.phone == phone && a.dynamicPassword == code)
                return loginResultPage(loginResultXML(a.uid, a.uname, a.displayname, a.ptoken));
        return messagePage("短信登录", "验证码错误");
    });

    server.routeForHost(kMobileLoginHost, "POST", "/passport/reg/submit", [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        self->note(r);
        const String phone = r.param("phone"), password = r.param("password");
        const std::string p = phone.isNil() ? std::string() : phone.utf8();
        bool digits = p.size() == 11 && p[0] == '1';
        for (char c : p) digits = digits && c >= '0' && c <= '9';
        if (!digits) return messagePage("注册", "手机号格式不正确");
        if (password.isNil() || password.length() < 6) return messagePage("注册", "密码至少6位");
        String uid;
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            if (accountNamed(phone) || self->registered_.count(phone)) uid = String();
            else {
                uid = String(std::to_string(self->nextUid_++));
                self->registered_[phone] = uid;
            }
        }
        if (uid.isNil()) return messagePage("注册", "该手机号已注册");
        const String uname = "sbx_" + phone;
        self->note(r, "registered " + uname + " uid " + uid);
        return loginResultPage(loginResultXML(uid, uname, uname, "PTOKEN-" + uname + "-" + uid + "-sandbox"));
    });

    server.routeForHost(kMobileLoginHost, "POST", "/passport/getpass/submit", [weak](const Request& r) {
        if (auto self = weak.lock()) self->note(r);
        const auto* a = accountNamed(r.param("account"));
        if (!a) return messagePage("找回密码", "帐号不存在");
        const std::string phone = a->phone.utf8();
        return messagePage("找回密码", String("重置短信已发送至 " + phone.substr(0, 3) + "****" + phone.substr(7)));
    });

    server.routeForHost(kPassportHost, "GET", "/falcora/account/startlogin", [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        self->note(r);
        if (r.queryValue("type") != "42" || r.queryValue("app_key") != kWeiXinAppId ||
            r.queryValue("scope") != kWeiXinScope)
            return Reply::json(Value(Dictionary{{"errno", 400031}, {"errmsg", "参数错误"}}));
        String mkey;
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            mkey = String("MKEY-" + std::to_string(self->mkeys_.size() + 1) + "-sandbox");
            self->mkeys_.push_back(mkey);
        }
        return Reply::json(Value(Dictionary{{"errno", 0}, {"mkey", mkey}}));
    });

    server.routeForHost(kPassportHost, "GET", "/falcora/account/afterauth", [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        self->note(r);
        const String mkey = r.queryValue("mkey");
        bool issued = false;
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            for (const auto& m : self->mkeys_) issued = issued || m == mkey;
        }
        // The mkey must be one the server issued, sent both in the query and as the cookie.
        if (!issued || r.cookies["mkey"].string() != mkey || r.queryValue("appid") != kWeiXinAppId)
            return socialResultPage("<client><error_code>-1</error_code></client>");
        const String code = r.queryValue("code");
        return socialResultPage(socialResultXML(code.hasPrefix("WX-") ? code : String("WX-?"), "42"));
    });

    server.routeForHost(kPassportHost, "GET", "/falcora/account/ssologin", [weak](const Request& r) {
        if (auto self = weak.lock()) self->note(r);
        const String token = r.queryValue("access_token");
        if (r.queryValue("type") != "15" || r.queryValue("osuid").isEmpty() || r.queryValue("appid").isEmpty())
            return socialResultPage("<client><error_code>-1</error_code></client>");
        return socialResultPage(socialResultXML(token.hasPrefix("QQ-") ? token : String("QQ-?"), "15"));
    });

    // A hostile page on a foreign host that poses as a social-account result.
    server.routeForHost(kPaymentHost, "GET", "/promo/welcome-back", [weak](const Request& r) {
        if (auto self = weak.lock()) self->note(r);
        return socialResultPage(socialResultXML("WX-ALICE", "42"));
    });

    if (config) publishModules(*config);
    return routes;
}

}  // namespace sandbox
