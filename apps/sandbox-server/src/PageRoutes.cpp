#include "PageRoutes.h"

#include <string>

namespace px::sandbox {

namespace {

std::string escapeHTML(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

void addPageRoutes(Server& server) {
    server.route("GET", "/page", [](const Request& req) {
        String title = req.queryValue("title");
        String body = req.queryValue("body");
        String model = req.queryValue("model");
        std::string cookies;
        for (const auto& [k, v] : req.cookies) cookies += (cookies.empty() ? "" : "; ") + k.str() + "=" + v.stringValue().str();
        std::string html = "<html><head><title>" + escapeHTML(title.isNil() ? "" : title.str()) + "</title>";
        if (!model.isNil()) {
            // The model block must not end the script element early.
            std::string m = model.str();
            for (std::size_t at = m.find("</"); at != std::string::npos; at = m.find("</", at + 3)) m.replace(at, 2, "<\\/");
            html += "<script type=\"application/x-page-model\">" + m + "</script>";
        }
        html += "</head><body>" + escapeHTML(body.isNil() ? "" : body.str()) + "<p id=\"cookies\">" + escapeHTML(cookies) +
                "</p></body></html>";
        Reply r = Reply::text(String(html), 200, "text/html; charset=utf-8");
        String cookie = req.queryValue("cookie");
        if (!cookie.isNil() && !cookie.isEmpty()) r.setCookie(String(cookie.str() + "; Path=/"));
        return r;
    });
}

}  // namespace px::sandbox
