#include <sandbox/CompositeRoutes.h>

#include <algorithm>
#include <string>

#include <px/base/Json.h>

using namespace px;

#ifndef PX_SANDBOX_DATA_DIR
#error "PX_SANDBOX_DATA_DIR must name the sandbox's data folder"
#endif

namespace sandbox {

namespace {

Dictionary loadOrders() {
    std::string text = readFile(PX_SANDBOX_DATA_DIR "/composite-orders.json");
    if (text.empty()) return {};
    return JSONSerialization::JSONObjectWithData(Data::fromString(text))["orders"].dictionary();
}

String cents(long long v) { return String(std::to_string(v)); }

// A form flag as the SDK writes it ("1", 1, true).
bool chosen(const Value& v) { return v.isString() ? v.string() == "1" : v.boolValue(); }

}  // namespace

Dictionary CompositeRoutes::orderFor(const String& loginToken) {
    if (loginToken.isNil() || loginToken.isEmpty()) return {};
    static const Dictionary orders = loadOrders();
    return orders[loginToken].dictionary();
}

void CompositeRoutes::addPayExtras(const String& loginToken, Dictionary& content) {
    Dictionary extras = orderFor(loginToken)["pay"].dictionary();
    if (extras.isEmpty()) return;
    Dictionary pay = content["pay"].dictionary();
    pay.addEntriesFromDictionary(extras);
    content.set("pay", pay);
}

std::optional<Reply> CompositeRoutes::calculation(const WalletCall& c) {
    const Dictionary order = orderFor(c.common.loginToken);
    if (order.isEmpty()) return std::nullopt;
    const Dictionary discounts = order["discounts"].dictionary();
    const Request& r = c.request;
    const long long total = r.param("total_amount").longLongValue();
    if (total <= 0) return walletAnswer("65400", "订单金额有误");

    long long discount = 0;
    Dictionary content;
    for (const char* list : {"activity_list", "coupon_list"}) {
        Value sent = JSONSerialization::JSONObjectWithString(r.param(list));
        if (!sent.isArray()) continue;
        Array back;
        for (const Value& e : sent.array()) {
            const String id = e["id"].string();
            const Value known = discounts[id];
            if (!known.isDictionary()) return walletAnswer("65403", "优惠信息不存在");
            const bool selectable = known["selectable"].isNil() || chosen(known["selectable"]);
            const bool selected = chosen(e["selected"]);
            if (selected && !selectable) return walletAnswer("65402", "该优惠不可使用");
            if (selected && known["refused"].isDictionary())
                return walletAnswer(known["refused"]["ret"].string().utf8().c_str(), known["refused"]["msg"].string());
            const long long amount = known["amount"].string().longLongValue();
            if (selected) discount += amount;
            Dictionary entry{{"id", id},
                             {"selectable", selectable ? 1 : 0},
                             {"selected", selected ? 1 : 0},
                             {"discount_amount", cents(amount)}};
            // The offer's own texts, as the user-info answer gave them.
            for (const Value& offered : order["pay"]["composite"][list].array()) {
                if (offered["id"].string() != id) continue;
                for (const char* key : {"description", "select_state_desc", "icon_url"})
                    if (!offered[key].isNil()) entry.set(key, offered[key]);
            }
            back.addObject(entry);
        }
        content.set(list, back);
    }
    const long long due = std::max(total - discount, 0LL);
    long long balance = 0;
    if (r.param("need_calc_balance") == String("1"))
        balance = std::clamp(r.param("balance_trans_amount").longLongValue(), 0LL, due);
    content.set("easypay_amount", cents(due - balance));
    content.set("balance_amount", cents(balance));
    content.set("total_discount_amount", cents(total - due));
    return walletAnswer("0", "ok", content);
}

}  // namespace sandbox
