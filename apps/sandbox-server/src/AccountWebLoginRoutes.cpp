#include <sandbox/AccountWebLoginRoutes.h>

#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include <px/base/Json.h>

#include <sandbox/AccountLoginRoutes.h>
#include <sandbox/PageRoutes.h>

using namespace px;

namespace sandbox {

namespace {

constexpr const char* kResultMarker = "<!--login-result-->";

// What a ticket stands for: the account whose password was checked, and whether it was right.
struct Ticket {
    String uid;
    String tpl;
    bool passwordRight = false;
};

struct WebLoginState {
    static std::shared_ptr<WebLoginState> create() { return std::make_shared<WebLoginState>(); }
    std::mutex mutex;
    std::map<std::string, Ticket> tickets;
    std::mt19937_64 random{std::random_device{}()};

    std::string issue(const Ticket& t) {
        std::lock_guard<std::mutex> lock(mutex);
        static const char* digits = "0123456789abcdef";
        std::string id;
        for (int i = 0; i < 32; ++i) id += digits[random() % 16];
        tickets[id] = t;
        return id;
    }
    bool redeem(const std::string& id, Ticket& out) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = tickets.find(id);
        if (it == tickets.end()) return false;
        out = it->second;
        tickets.erase(it);
        return true;
    }
};

std::string loginPage() { return accountLoginPage(); }

const AccountLoginRoutes::Account* findAccount(const String& name) {
    for (const auto& a : AccountLoginRoutes::accounts())
        if (!name.isEmpty() && (a.uname == name || a.phone == name)) return &a;
    return nullptr;
}

// A JSON text safe inside a <script> element.
std::string scriptJSON(const Value& v) {
    std::string s = JSONSerialization::stringWithJSONObject(v).utf8();
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '<') {
            out += "\\u003c";
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string xmlText(const String& s) { return escapeHTML(s.utf8()); }

std::string clientXML(long errnoValue, const String& errmsg, const std::string& res) {
    std::string x =
        "<client><data><errno>" + std::to_string(errnoValue) + "</errno><errmsg>" + xmlText(errmsg) + "</errmsg>";
    if (!res.empty()) x += "<res>" + res + "</res>";
    return x + "</data></client>";
}

// The account's fields; `qxuss` (when given) in place of the account's own session.
std::string accountResult(const AccountLoginRoutes::Account& a, const String& tpl, const String& qxuss = String()) {
    std::string r;
    auto field = [&r](const char* name, const String& value) {
        r += std::string("<") + name + ">" + xmlText(value) + "</" + name + ">";
    };
    field("uid", a.uid);
    field("uname", a.uname);
    field("displayname", a.displayname);
    field("qxuss", qxuss.isEmpty() ? a.qxuss() : qxuss);
    field("ptoken", a.ptoken);
    r += "<stoken_list>";
    const String site = tpl.isEmpty() ? String("qxwalletsdk") : tpl;
    for (const String& t : {site, String("pp")})
        r += "<stoken>" + xmlText(t + "#ST-" + a.uname + "-" + t) + "</stoken>";
    r += "</stoken_list>";
    field("accounttype", "1");
    field("ubi", a.ubi());
    return r;
}

Reply proxyAnswer(const std::string& xml) {
    return Reply::json(Value(Dictionary{{"errno", 0}, {"errmsg", ""}, {"data", Dictionary{{"xml", String(xml)}}}}));
}

// The account of the request's session cookie ("QXUSS-<uname>-<uid>"); null without one.
const AccountLoginRoutes::Account* sessionAccount(const Request& r) {
    const String qxuss = r.cookies["QXUSS"].string();
    for (const auto& a : AccountLoginRoutes::accounts())
        if (!qxuss.isEmpty() && a.qxuss() == qxuss) return &a;
    return nullptr;
}

std::string fill(std::string page, const std::string& marker, const std::string& text) {
    for (auto at = page.find(marker); at != std::string::npos; at = page.find(marker, at + text.size()))
        page.replace(at, marker.size(), text);
    return page;
}

Reply html(const std::string& page) { return Reply::text(String(page), 200, "text/html; charset=utf-8"); }

std::string pageFile(const char* name) { return readFile(std::string(PX_SANDBOX_DATA_DIR "/account/") + name); }

std::string resultScript(const char* variable, const Dictionary& result) {
    return std::string("<script>window.") + variable + "=" + scriptJSON(Value(result)) + ";</script>";
}

struct BindPage {
    const char* path;
    const char* title;
    const char* placeholder;
    const char* done;
    bool mobile;
};
const BindPage kBindPages[] = {
    {"/wp/bindwidget-bindmobile", "绑定手机", "手机号", "绑定成功", true},
    {"/wp/bindwidget-rebindmobile", "换绑手机", "新手机号", "换绑成功", true},
    {"/wp/bindwidget-unbindmobile", "解绑手机", "当前手机号", "解绑成功", true},
    {"/wp/bindwidget-bindemail", "绑定邮箱", "邮箱", "绑定成功", false},
    {"/wp/bindwidget-rebindemail", "换绑邮箱", "新邮箱", "换绑成功", false},
    {"/wp/bindwidget-unbindemail", "解绑邮箱", "当前邮箱", "解绑成功", false},
};
}  // namespace

std::string accountLoginPage() {
    std::string page = readFile(PX_SANDBOX_DATA_DIR "/account/login.html");
    const std::string marker = "<!--pass-script-->";
    const auto at = page.find(marker);
    if (at != std::string::npos)
        page.replace(at, marker.size(),
                     "<script>\n" + readFile(PX_SANDBOX_DATA_DIR "/account/pass.js") + "\n</script>");
    return page;
}

void addAccountWebLoginRoutes(Server& server) {
    auto state = WebLoginState::create();

    server.routeForHost(kMobileLoginHost, "GET", "/", [](const Request&) { return Reply::text("ok"); });

    server.routeForHost(kMobileLoginHost, "GET", "/passport/login", [](const Request&) {
        const std::string page = loginPage();
        if (page.empty()) return Reply::text("missing page", 404);
        return Reply::text(String(page), 200, "text/html; charset=utf-8");
    });

    server.routeForHost(kMobileLoginHost, "POST", "/passport/login", [state](const Request& r) {
        std::string page = loginPage();
        if (page.empty()) return Reply::text("missing page", 404);
        const String username = r.form["username"].string();
        const String password = r.form["password"].string();
        const String tpl = r.form["tpl"].string();
        const AccountLoginRoutes::Account* account = findAccount(username);
        Ticket ticket;
        ticket.tpl = tpl.isNil() ? String() : tpl;
        ticket.uid = account ? account->uid : String();
        ticket.passwordRight = account && !password.isNil() && account->password == password;
        const std::string id = state->issue(ticket);
        Dictionary result{{"proxy", String("https://") + kMobileLoginHost + "/wp/login/proxy?ticket=" + String(id)}};
        if (!ticket.passwordRight) result.set("error", "帐号或密码错误");
        const std::string script = "<script>window.loginResult=" + scriptJSON(Value(result)) + ";</script>";
        const auto at = page.find(kResultMarker);
        if (at != std::string::npos) page.replace(at, std::string(kResultMarker).size(), script);
        return Reply::text(String(page), 200, "text/html; charset=utf-8");
    });

    server.routeForHost(kMobileLoginHost, "GET", "/wp/login/proxy", [state](const Request& r) {
        const String fault = r.queryValue("fault");
        if (fault == "plain") return proxyAnswer("<html><body>login</body></html>");
        if (fault == "broken") return proxyAnswer("<client><data><errno>0</errno><res><uid>1</res></data>");
        Ticket ticket;
        const String id = r.queryValue("ticket");
        if (id.isNil() || !state->redeem(id.utf8(), ticket))
            return proxyAnswer(clientXML(110024, "登录信息已失效，请重新登录", ""));
        if (!ticket.passwordRight) return proxyAnswer(clientXML(4, "帐号或密码错误", ""));
        for (const auto& a : AccountLoginRoutes::accounts())
            if (a.uid == ticket.uid) {
                recordLogin(r, a.uid, "password");
                return proxyAnswer(clientXML(0, "", accountResult(a, ticket.tpl)));
            }
        return proxyAnswer(clientXML(110024, "登录信息已失效，请重新登录", ""));
    });
    // Account normalisation: the session's account gets a user name (and a password).
    server.routeForHost(kMobileLoginHost, "GET", "/v2/", [](const Request& r) {
        const auto* account = sessionAccount(r);
        if (!account) return html("<html><body><p>请先登录</p></body></html>");
        return html(fill(pageFile("normalise.html"), "<!--account-->", xmlText(account->displayname)));
    });
    server.routeForHost(kMobileLoginHost, "POST", "/v2/", [](const Request& r) {
        const auto* account = sessionAccount(r);
        if (!account) return html(clientXML(110021, "请先登录", ""));
        const String name = r.form["username"].string();
        for (const auto& other : AccountLoginRoutes::accounts())
            if (other.uid != account->uid && other.uname == name) return html(clientXML(110, "用户名已被占用", ""));
        AccountLoginRoutes::Account changed = *account;
        if (!name.isEmpty()) changed.uname = name;
        // The page's result: the account's fields beside errno.
        return html("<client><data><errno>0</errno><errmsg></errmsg>" +
                    accountResult(changed, r.queryValue("tpl"), account->qxuss()) + "</data></client>");
    });

    // Modify password: the old password of the session's account, then back to the app's address.
    server.routeForHost(kMobileLoginHost, "GET", "/wp/norrgateword", [](const Request& r) {
        if (!sessionAccount(r)) return html("<html><body><p>请先登录</p></body></html>");
        return html(pageFile("modify-password.html"));
    });
    server.routeForHost(kMobileLoginHost, "POST", "/wp/norrgateword", [](const Request& r) {
        const auto* account = sessionAccount(r);
        if (!account) return html("<html><body><p>请先登录</p></body></html>");
        const String next = r.queryValue("u");
        Dictionary result;
        if (account->password != r.form["oldpassword"].string()) {
            result.set("error", "原密码错误");
        } else if (next.isNil() || !next.hasPrefix("https://m.acct.sandbox.test/")) {
            // Only the account site's own addresses are returned to.
            result.set("error", "参数错误");
        } else {
            result.set("next", next);
        }
        Reply reply =
            html(fill(pageFile("modify-password.html"), "<!--result-->", resultScript("passwordResult", result)));
        if (result["next"].isString())
            reply.setCookie("PTOKEN=" + account->ptoken + "; Domain=" + kMobileLoginHost +
                            "; Path=/; Secure; HttpOnly");
        return reply;
    });

    // Bind widgets of the session's account (phones of other documented accounts are taken).
    for (const BindPage& page : kBindPages) {
        const BindPage p = page;
        server.routeForHost(kMobileLoginHost, "GET", p.path, [p](const Request& r) {
            if (!sessionAccount(r)) return html("<html><body><p>请先登录</p></body></html>");
            std::string text = fill(pageFile("bind.html"), "<!--title-->", p.title);
            return html(fill(text, "<!--placeholder-->", p.placeholder));
        });
        server.routeForHost(kMobileLoginHost, "POST", p.path, [p](const Request& r) {
            const auto* account = sessionAccount(r);
            if (!account) return html("<html><body><p>请先登录</p></body></html>");
            const String value = r.form["value"].string();
            Dictionary result;
            if (value.isEmpty()) {
                result.set("error", p.mobile ? "请输入手机号" : "请输入邮箱");
            } else {
                for (const auto& other : AccountLoginRoutes::accounts())
                    if (p.mobile && other.uid != account->uid && other.phone == value)
                        result.set("conflict", Dictionary{{"phone", value}, {"uname", other.uname}});
                if (!result["conflict"].isDictionary()) result.set("done", p.done);
            }
            std::string text = fill(pageFile("bind.html"), "<!--title-->", p.title);
            text = fill(text, "<!--placeholder-->", p.placeholder);
            return html(fill(text, "<!--result-->", resultScript("bindResult", result)));
        });
    }

    // A partner video account's login: the account server's "<client>" result goes back to the
    // app through the bridge ("loginSucceed").
    server.routeForHost(kMobileLoginHost, "GET", "/wp/partner-login",
                        [](const Request&) { return html(pageFile("partner-login.html")); });
    server.routeForHost(kMobileLoginHost, "POST", "/wp/partner-login", [](const Request& r) {
        const AccountLoginRoutes::Account* account = findAccount(r.form["username"].string());
        Dictionary result;
        if (!account || account->password != r.form["password"].string()) {
            result.set("error", "帐号或密码错误");
        } else {
            result.set("xml", String(clientXML(0, "", accountResult(*account, r.queryValue("tpl")))));
        }
        return html(fill(pageFile("partner-login.html"), "<!--result-->", resultScript("partnerResult", result)));
    });
}

}  // namespace sandbox
