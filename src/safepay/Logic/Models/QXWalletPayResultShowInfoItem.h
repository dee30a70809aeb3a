#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletCashBackDialogDetailItem;
class QXWalletPayResultBusinessResultItem;

// What the pay result page shows.
class QXWalletPayResultShowInfoItem : public px::Object {
    PX_CLASS("QXWalletPayResultShowInfoItem")
    static std::shared_ptr<QXWalletPayResultShowInfoItem> create();
    static void registerClass();

    px::String pay_detail_info;
    px::String cash_amount;
    std::shared_ptr<QXWalletPayResultBusinessResultItem> businessItem;
    std::shared_ptr<px::MutableArray> paytype_info;
    std::shared_ptr<px::MutableArray> order_info;
    px::String coupon_msg;
    px::String coupon_find_prompt;
    std::shared_ptr<QXWalletCashBackDialogDetailItem> cashBackDetailItem;

protected:
    QXWalletPayResultShowInfoItem() = default;
    virtual void init();
};

using QXWalletPayResultShowInfoItemRef = std::shared_ptr<QXWalletPayResultShowInfoItem>;

}  // namespace qxw
