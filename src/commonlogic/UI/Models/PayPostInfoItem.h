#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletCreditPayItem;

// The post information of each pay method of an order.
class PayPostInfoItem : public px::Object {
    PX_CLASS("PayPostInfoItem")
    static std::shared_ptr<PayPostInfoItem> create();
    static void registerClass();

    // Its own copies of both dictionaries; credit_pay shared.
    std::shared_ptr<PayPostInfoItem> copy() const;

    px::Dictionary easyPayPostInfo;
    px::Dictionary balancePostInfo;
    std::shared_ptr<QXWalletCreditPayItem> credit_pay;
    px::String trans_need_to_pay;
    px::String default_pay_type_display;

protected:
    PayPostInfoItem() = default;
};

using PayPostInfoItemRef = std::shared_ptr<PayPostInfoItem>;

}  // namespace qxw
