/*
 * Adds a wallet route whose requests must pass the shared parameter check of PaymentRoutes before
 * their own handler runs.
 */
#include <sandbox/WTRoutes.h>

#include <functional>

#include <sandbox/RouteSupport.h>

using namespace px;

namespace sandbox {

std::shared_ptr<WTRoutes> WTRoutes::install(Server& server, std::shared_ptr<PaymentRoutes> payment) {
    if (!payment) return nullptr;
    std::shared_ptr<WTRoutes> routes(new WTRoutes());
    routes->payment_ = payment;
    std::weak_ptr<PaymentRoutes> weak = payment;
    // The reference to server is used only during install; the stored handler copies weak and
    // handler, so it outlives this lambda.
    auto add = [&server, weak](const char* method, const char* path, std::function<Reply(const Request&)> handler) {
        server.route(method, path, [weak, handler](const Request& r) {
            auto p = weak.lock();
            if (!p) return Reply::envelope(-1, "payment routes gone", {}, 503);
            CommonParameters common = p->check(r);
            if (!common.valid) return walletAnswer("40001", "bad common parameters");
            // Tests for nil, not for empty, so a session_id sent with an empty value is refused
            // too.
            if (!r.param("session_id").isNil())
                return walletAnswer("40001", "session_id is not sent by this generation");
            return handler(r);
        });
    };
    add("POST", "/cashdesk/wireless/find_pwd_check_sms", [](const Request& r) {
        // The card number is tested first, so a request with both fields wrong gets 5002.
        if (r.param("card_no").isEmpty()) return walletAnswer("5002", "卡号无效");
        if (r.param("sms_vcode") != String(kSmsCode)) return walletAnswer("5004", "验证码错误");
        return walletAnswer("0", "ok", Dictionary{{"sms_token", kSmsToken}});
    });
    return routes;
}

}  // namespace sandbox
