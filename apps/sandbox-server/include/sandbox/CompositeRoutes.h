#pragma once
#include <optional>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/Server.h>

#include <sandbox/RouteSupport.h>

namespace sandbox {

// Composite-pay orders of the sandbox (apps/sandbox-server/data/composite-orders.json): for the
// logins listed there, the user-info answer carries the order's discount activities, coupons and
// the credit product, and the amount calculation is worked out from the listed discounts.
//
// The calculation, as the payment server does it: the order total less the chosen discounts;
// with "need_calc_balance" "1" the balance ("balance_trans_amount", the part usable for the
// order) pays what it can of that, the card the rest. A chosen discount that is not selectable
// is refused (ret "65402"), one marked "refused" answers its ret and message. The answer gives
// every sent discount back with its amount and whether it may be chosen.
class CompositeRoutes {
public:
    // The composite data of the login (empty when it has none).
    static Dictionary orderFor(const String& loginToken);
    // Adds the login's discounts and credit product to the answer's "pay" (nothing for others).
    static void addPayExtras(const String& loginToken, Dictionary& content);
    // The amount calculation for a login with composite data; nothing for other logins.
    static std::optional<Reply> calculation(const WalletCall& call);
};

}  // namespace sandbox
