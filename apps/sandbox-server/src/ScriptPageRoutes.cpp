#include <sandbox/ScriptPageRoutes.h>

#include <sandbox/PageRoutes.h>

#include <string>

using namespace px;

namespace sandbox {

namespace {

Reply page(const std::string& html, int status = 200) {
    return Reply::text(String(html), status, "text/html; charset=utf-8");
}

}  // namespace

void addScriptPageRoutes(Server& server) {
    // Only these names are served, from the data folder.
    for (const char* name :
         {"bridge.html", "bridge.js", "timer.html", "cookies.html", "frame.html", "errors.html", "greeting.html"}) {
        std::string file = name;
        server.route("GET", String("/pages/" + file), [file](const Request&) {
            std::string body = readFile(PX_SANDBOX_DATA_DIR "/pages/" + file);
            if (body.empty()) return Reply::text("missing page", 404);
            bool script = file.size() > 3 && file.compare(file.size() - 3, 3, ".js") == 0;
            Reply r = Reply::text(String(body), 200,
                                  script ? "application/javascript; charset=utf-8" : "text/html; charset=utf-8");
            if (file == "cookies.html") {
                r.setCookie(String(std::string(kPageSessionCookie) + "; Path=/; HttpOnly"));
                r.setCookie("page_visits=1; Path=/");
            }
            return r;
        });
    }

    server.route("POST", "/pages/signin", [](const Request& req) {
        String name = req.form["name"].string();
        String password = req.form["password"].string();
        if (password.isNil() || !(password == String(kPagePassword)))
            return page(
                "<html><head><title>Sign in</title></head><body><p id=\"message\">Wrong password</p></body></html>",
                403);
        std::string who = name.isNil() || name.isEmpty() ? "stranger" : name.str();
        return page(
            "<html><head><meta charset=\"utf-8\"><title>Signed in</title></head><body><p id=\"message\">Hello, " +
            escapeHTML(who) + "</p><script>document.title = 'Signed in as ' + " +
            "document.getElementById('message').textContent.substring(7);</script></body></html>");
    });
}

}  // namespace sandbox
