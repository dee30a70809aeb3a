#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>

namespace sandbox {

// The sandbox's routes of the wallet portal: the home screens' interface data and the count of
// transfers waiting to be received. Both check the common parameters through the payment routes
// and answer the envelope {"ret", "msg", "content"}.
//
//   GET  /odp/wireless/sdk/outerpage?_app=wallet&isOpenSecurity=0|1
//        -> {"login_data" (only with a login token), "unlogin_data", "is_open_security"}
//   POST /_u/wireless/transfer/receivable_count   -> {"count"} of the login token's user
//
// Test values: login_data {"uid": "uid-" + token, "items": [...]}, unlogin_data {"items": [...]};
// a login token without a set count has 0 transfers waiting.
class InterfaceRoutes {
public:
    static std::shared_ptr<InterfaceRoutes> install(Server& server, std::shared_ptr<PaymentRoutes> payment);

    // The count answered for a login token.
    void setWaitingTransfers(const String& loginToken, long count);
    // How many interface requests were answered.
    long interfaceRequests() const;

private:
    InterfaceRoutes() = default;
    std::shared_ptr<PaymentRoutes> payment_;
    mutable std::mutex mutex_;
    std::map<std::string, long> waiting_;
    long interfaceRequests_ = 0;
};

}  // namespace sandbox
