#include <sandbox/AccountPageRoutes.h>

#include <string>
#include <sandbox/PageRoutes.h>

using namespace px;

namespace sandbox {

namespace {
void servePage(Server& server, const char* host, const char* path, const char* file) {
    const std::string name = file;
    server.routeForHost(host, "GET", path, [name](const Request&) {
        std::string body = readFile(PX_SANDBOX_DATA_DIR "/account/" + name);
        if (body.empty()) return Reply::text("missing page", 404);
        return Reply::text(String(body), 200, "text/html; charset=utf-8");
    });
}
}  // namespace

void addAccountPageRoutes(Server& server) {
    servePage(server, kPassportHost, "/wp/bridge-check", "bridge-check.html");
    servePage(server, kPassportHost, "/wp/help-framed", "hostile-frame.html");
    servePage(server, kPaymentHost, "/promo/prize-draw", "hostile-foreign.html");
    servePage(server, kPassportHost, "/wp/notices-framed", "hostile-results-frame.html");
    servePage(server, kPaymentHost, "/promo/prize-login", "hostile-results-foreign.html");
}

}  // namespace sandbox
