#include <sandbox/AccountSmsCodeRoutes.h>

#include <px/base/Json.h>

#include <sandbox/AccountLoginRoutes.h>
#include <sandbox/AccountWebLoginRoutes.h>

using namespace px;

namespace sandbox {

namespace {

// A JSON text safe inside a <script> element.
std::string scriptJSON(const Value& v) {
    const std::string json = JSONSerialization::stringWithJSONObject(v).utf8();
    std::string out;
    for (char c : json) {
        if (c == '<') out += "\\u003c";
        else out += c;
    }
    return out;
}

}  // namespace

void addAccountSmsCodeRoutes(Server& server) {
    server.routeForHost(kMobileLoginHost, "POST", "/passport/smslogin/send", [](const Request& r) {
        std::string page = accountLoginPage();
        if (page.empty()) return Reply::text("missing page", 404);
        const String phone = r.param("phone");
        bool known = false;
        for (const auto& a : AccountLoginRoutes::accounts()) known = known || (!phone.isNil() && a.phone == phone);
        const Dictionary sent{{"phone", phone.isNil() ? String() : phone},
                              {"message", String(known ? "验证码已发送" : "手机号未注册")}};
        const std::string marker = "<!--login-result-->";
        const auto at = page.find(marker);
        if (at != std::string::npos)
            page.replace(at, marker.size(), "<script>window.smsCodeSent=" + scriptJSON(Value(sent)) + ";</script>");
        return Reply::text(String(page), 200, "text/html; charset=utf-8");
    });
}

}  // namespace sandbox
