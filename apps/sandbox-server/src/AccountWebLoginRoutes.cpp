#include "AccountWebLoginRoutes.h"

#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include <px/base/Json.h>

#include "AccountLoginRoutes.h"
#include "PageRoutes.h"

namespace px::sandbox {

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

std::string loginPage() { return readFile(PX_SANDBOX_DATA_DIR "/account/login.html"); }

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

std::string accountResult(const AccountLoginRoutes::Account& a, const String& tpl) {
    std::string r;
    auto field = [&r](const char* name, const String& value) {
        r += std::string("<") + name + ">" + xmlText(value) + "</" + name + ">";
    };
    field("uid", a.uid);
    field("uname", a.uname);
    field("displayname", a.displayname);
    field("qxuss", a.qxuss());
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

}  // namespace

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
            if (a.uid == ticket.uid) return proxyAnswer(clientXML(0, "", accountResult(a, ticket.tpl)));
        return proxyAnswer(clientXML(110024, "登录信息已失效，请重新登录", ""));
    });
}

}  // namespace px::sandbox
