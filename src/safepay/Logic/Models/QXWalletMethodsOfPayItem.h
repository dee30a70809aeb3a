#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class PayPostInfoItem;
class QXWalletCardInfo;
class UserConsumptionInfoItem;

// The user's choice of how to pay an order: balance, points, credit product,
// a bound card and the coupons and activities of the order.
class QXWalletMethodsOfPayItem : public px::Object {
    PX_CLASS("QXWalletMethodsOfPayItem")
    static std::shared_ptr<QXWalletMethodsOfPayItem> create();
    static void registerClass();

    // A new choice of the same class: its own card array holding a copy of each
    // card, its own coupon array holding the same items; the consumption item,
    // the selected card and the pay section shared.
    virtual std::shared_ptr<QXWalletMethodsOfPayItem> copy() const;

    std::shared_ptr<px::MutableArray> bindCardArray;  // QXWalletCardInfo objects
    std::shared_ptr<UserConsumptionInfoItem> userConsumptionItem;
    bool isSelectBalance = false;
    bool isSelectScore = false;
    bool isSelectLunaro = false;
    std::shared_ptr<QXWalletCardInfo> selectedBandCard;
    std::shared_ptr<PayPostInfoItem> payPostInfoItem;
    std::shared_ptr<px::MutableArray> compositeArr;  // CompositeCouponItem objects

protected:
    QXWalletMethodsOfPayItem() = default;
    virtual void init();
};

using QXWalletMethodsOfPayItemRef = std::shared_ptr<QXWalletMethodsOfPayItem>;

}  // namespace qxw
