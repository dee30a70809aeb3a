#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// An order's amounts before the pay-method split (cents as decimal texts).
class QXWalletOriginalAoumtItem : public px::Object {
    PX_CLASS("QXWalletOriginalAoumtItem")
    static std::shared_ptr<QXWalletOriginalAoumtItem> create();
    static void registerClass();

    px::String order_amount;
    px::String amount_before_channel;
    px::String easypay_amount;
    px::String ebank_amount;
    px::String balance_pay_amount;
    px::String score_pay_amount;
    px::String score_pay_fen;
    px::String score_trans_amount;
    px::String score_trans_fen;
    px::String score_comment;
    px::String attended_bank_activity_list;
    px::String activity_list;
    px::String coupon_list;
    px::String channel_activity_desc;
    px::String balance_trans_amount;
    px::String easypay_least_amount;
    px::String balance_select_desc;
    px::String score_select_desc;
    px::String easypay_select_desc;

protected:
    QXWalletOriginalAoumtItem() = default;
};

using QXWalletOriginalAoumtItemRef = std::shared_ptr<QXWalletOriginalAoumtItem>;

}  // namespace qxw
