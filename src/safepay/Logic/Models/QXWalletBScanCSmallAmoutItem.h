#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// A merchant-scans-user pay made without password, as the result page shows it.
class QXWalletBScanCSmallAmoutItem : public px::Object {
    PX_CLASS("QXWalletBScanCSmallAmoutItem")
    static std::shared_ptr<QXWalletBScanCSmallAmoutItem> create();
    static void registerClass();

    px::String descrip;
    px::String tip;
    px::String amount;
    px::String goodValue;
    px::String notify;
    px::String pay_detail_info;
    px::String discount_amount;
    px::String res_total_amount;
    px::String res_pay_amount;
    std::shared_ptr<px::MutableArray> paytype_info;  // [description, amount] pairs
    px::String coupon_msg;
    px::String coupon_find_prompt;
    bool isBalancePay = false;

protected:
    QXWalletBScanCSmallAmoutItem() = default;
};

using QXWalletBScanCSmallAmoutItemRef = std::shared_ptr<QXWalletBScanCSmallAmoutItem>;

}  // namespace qxw
