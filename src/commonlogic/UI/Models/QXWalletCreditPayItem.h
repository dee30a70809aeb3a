#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletCreditPayInfoItem;

// The consumer-credit pay option.
class QXWalletCreditPayItem : public px::Object {
    PX_CLASS("QXWalletCreditPayItem")
    static std::shared_ptr<QXWalletCreditPayItem> create();
    static void registerClass();

    // Its own copies of credit_info and post_info.
    std::shared_ptr<QXWalletCreditPayItem> copy() const;
    // True when status is "1".
    bool isUsable() const { return status == "1"; }

    px::String status;  // "1": the option can be used
    px::String display_name;
    px::String disable_msg;
    px::String need_pay_password;
    std::shared_ptr<QXWalletCreditPayInfoItem> credit_info;
    px::Dictionary post_info;
    px::String total_amount;

protected:
    QXWalletCreditPayItem() = default;
};

using QXWalletCreditPayItemRef = std::shared_ptr<QXWalletCreditPayItem>;

}  // namespace qxw
