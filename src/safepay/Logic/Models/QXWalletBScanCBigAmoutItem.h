/*
 * Declares a plain data holder for one pay; create makes it, and registerClass makes its fields
 * known by name.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// A merchant-scans-user pay that needs the payment password.
class QXWalletBScanCBigAmoutItem : public px::Object {
    PX_CLASS("QXWalletBScanCBigAmoutItem")
    static std::shared_ptr<QXWalletBScanCBigAmoutItem> create();
    static void registerClass();

    px::String spNo;
    px::String orderNo;
    px::String imei;
    px::String paycode;
    px::String goodValue;
    // Both amounts are text, so they must be converted before any arithmetic or numeric
    // comparison.
    px::String money;
    px::String payAmount;
    bool isBalancePay = false;

protected:
    QXWalletBScanCBigAmoutItem() = default;
};

using QXWalletBScanCBigAmoutItemRef = std::shared_ptr<QXWalletBScanCBigAmoutItem>;

}  // namespace qxw
