#include <sandbox/RouteSupport.h>

#include <string>

#include <px/base/Data.h>
#include <px/base/PropertyList.h>

using namespace px;

#ifndef PX_SANDBOX_RESOURCES_DIR
#error "PX_SANDBOX_RESOURCES_DIR must name the SDK's resources folder"
#endif

namespace sandbox {

String WalletCall::decrypted(const char* field) const {
    String value = request.param(field);
    return value.isNil() ? String() : WalletCrypto::decrypt(value, common.sessionKey);
}

Dictionary WalletCall::userEntry() const {
    for (const Value& entry : payment.data()["users"].array())
        if (entry["login_token"].string() == common.loginToken) return entry.dictionary();
    return {};
}

void addWalletRoute(Server& server, const std::weak_ptr<PaymentRoutes>& payment, const char* method, const char* path,
                    std::function<Reply(const WalletCall&)> handler) {
    server.route(method, path, [payment, handler](const Request& r) {
        auto routes = payment.lock();
        if (!routes) return Reply::envelope(-1, "payment routes gone", {}, 503);
        WalletCall call{r, routes->check(r), *routes};
        const bool ownEmptyImei = !r.param("imei").isNil() && r.param("imei").isEmpty();
        for (const String& problem : call.common.problems)
            if (!(ownEmptyImei && problem.hasPrefix("imei"))) return walletAnswer("40001", problem);
        if (call.common.sessionKey.isEmpty()) return walletAnswer("40001", "no session key");
        return handler(call);
    });
}

void recordCall(const WalletCall& call, const char* what, const String& method, const String& card,
                const String& amount, const String& order, const String& merchant) {
    Record r;
    r.what = what;
    r.who = call.userEntry()["user"]["user_id"].string();
    if (r.who.isNil()) r.who = call.common.loginToken;
    r.method = method;
    r.card = card.isNil() ? String::empty() : card;
    r.amount = amount.isNil() ? String::empty() : amount;
    r.order = order.isNil() ? String::empty() : order;
    r.merchant = merchant.isNil() ? String::empty() : merchant;
    call.payment.server().record(r);
}

Reply walletAnswer(const char* ret, const String& msg, const Value& content) {
    return Reply::json(Dictionary{{"ret", ret}, {"msg", msg}, {"content", content}});
}

Dictionary portalBundleSettings(const char* plistName) {
    const std::string bytes =
        readFile(std::string(PX_SANDBOX_RESOURCES_DIR) + "/TulvanWallet_Portal.bundle/" + plistName);
    if (bytes.empty()) return {};
    return PropertyListSerialization::propertyListWithData(Data::fromString(bytes)).dictionary();
}

}  // namespace sandbox
