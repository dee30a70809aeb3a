#include <sandbox/InterfaceRoutes.h>

#include <functional>

#include <sandbox/RouteSupport.h>

using namespace px;

namespace sandbox {

namespace {

Array items(const char* prefix) {
    Array a;
    a.addObject(Dictionary{{"type", "1"}, {"link_addr", String(prefix) + "/web"}, {"name", "web item"}});
    a.addObject(Dictionary{{"type", "3"}, {"link_addr", "105"}, {"name", "my bank cards"}});
    return a;
}

}  // namespace

std::shared_ptr<InterfaceRoutes> InterfaceRoutes::install(Server& server, std::shared_ptr<PaymentRoutes> payment) {
    if (!payment) return nullptr;
    std::shared_ptr<InterfaceRoutes> routes(new InterfaceRoutes());
    routes->payment_ = payment;
    std::weak_ptr<PaymentRoutes> weakPayment = payment;
    std::weak_ptr<InterfaceRoutes> weak = routes;
    auto add = [&server, weakPayment, weak](
                   const char* method, const char* path,
                   std::function<Reply(InterfaceRoutes&, const Request&, const CommonParameters&)> handler) {
        server.route(method, path, [weakPayment, weak, handler](const Request& r) {
            auto p = weakPayment.lock();
            auto self = weak.lock();
            if (!p || !self) return Reply::envelope(-1, "interface routes gone", {}, 503);
            CommonParameters common = p->check(r);
            if (!common.valid) return walletAnswer("40001", "bad common parameters");
            return handler(*self, r, common);
        });
    };
    add("GET", "/odp/wireless/sdk/outerpage", [](InterfaceRoutes& self, const Request& r, const CommonParameters& c) {
        if (r.param("_app") != String("wallet")) return walletAnswer("5001", "unknown app");
        const String open = r.param("isOpenSecurity");
        if (open != String("0") && open != String("1")) return walletAnswer("5001", "isOpenSecurity must be 0 or 1");
        {
            std::lock_guard<std::mutex> g(self.mutex_);
            ++self.interfaceRequests_;
        }
        Dictionary content{{"unlogin_data", Dictionary{{"items", items("https://wallet.example/unlogin")}}},
                           {"is_open_security", open}};
        if (!c.loginToken.isEmpty())
            content.set("login_data", Dictionary{{"uid", String("uid-") + c.loginToken},
                                                 {"items", items("https://wallet.example/login")}});
        return walletAnswer("0", "ok", content);
    });
    add("POST", "/_u/wireless/transfer/receivable_count",
        [](InterfaceRoutes& self, const Request&, const CommonParameters& c) {
            if (c.loginToken.isEmpty()) return walletAnswer("5003", "请先登录");
            long count = 0;
            {
                std::lock_guard<std::mutex> g(self.mutex_);
                auto it = self.waiting_.find(c.loginToken.utf8());
                if (it != self.waiting_.end()) count = it->second;
            }
            return walletAnswer("0", "ok", Dictionary{{"count", Value(static_cast<long long>(count))}});
        });
    return routes;
}

void InterfaceRoutes::setWaitingTransfers(const String& loginToken, long count) {
    std::lock_guard<std::mutex> g(mutex_);
    waiting_[loginToken.utf8()] = count;
}

long InterfaceRoutes::interfaceRequests() const {
    std::lock_guard<std::mutex> g(mutex_);
    return interfaceRequests_;
}

}  // namespace sandbox
