#include <sandbox/PageRoutes.h>

#include <string>

using namespace px;

namespace sandbox {

std::string escapeHTML(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

void addPageRoutes(Server& server) {
    server.route("GET", "/page", [](const Request& req) {
        String title = req.queryValue("title");
        String body = req.queryValue("body");
        String model = req.queryValue("model");
        std::string cookies;
        for (const auto& [k, v] : req.cookies)
            cookies += (cookies.empty() ? "" : "; ") + k.str() + "=" + v.stringValue().str();
        std::string html = "<html><head><title>" + escapeHTML(title.isNil() ? "" : title.str()) + "</title>";
        if (!model.isNil()) {
            // The model block must not end the script element early.
            std::string m = model.str();
            for (std::size_t at = m.find("</"); at != std::string::npos; at = m.find("</", at + 3))
                m.replace(at, 2, "<\\/");
            html += "<script type=\"application/x-page-model\">" + m + "</script>";
        }
        html += "</head><body>" + escapeHTML(body.isNil() ? "" : body.str()) + "<p id=\"cookies\">" +
                escapeHTML(cookies) + "</p></body></html>";
        Reply r = Reply::text(String(html), 200, "text/html; charset=utf-8");
        String cookie = req.queryValue("cookie");
        if (!cookie.isNil() && !cookie.isEmpty()) r.setCookie(String(cookie.str() + "; Path=/"));
        return r;
    });

    // The account site's home page, where the password verification page lands.
    server.route("GET", "/account/home/", [](const Request&) {
        return Reply::text(String("<html><head><title>account home</title></head><body>home</body></html>"), 200,
                           "text/html; charset=utf-8");
    });

    // The account service's answer after completing an account: an XML body
    // <client><data>[<errno>N</errno>][<errmsg>M</errmsg>][<uname>U</uname>]</data></client>,
    // each element only when its query parameter is given.
    server.route("GET", "/account/complete", [](const Request& req) {
        std::string data;
        for (const char* name : {"errno", "errmsg", "uname"}) {
            String value = req.queryValue(name);
            if (value.isNil()) continue;
            data += std::string("<") + name + ">" + escapeHTML(value.str()) + "</" + name + ">";
        }
        std::string html =
            "<html><head><title></title></head><body><client><data>" + data + "</data></client></body></html>";
        return Reply::text(String(html), 200, "text/html; charset=utf-8");
    });
}

}  // namespace sandbox
