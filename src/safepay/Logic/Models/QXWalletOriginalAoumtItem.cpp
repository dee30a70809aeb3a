#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"

namespace qxw {

std::shared_ptr<QXWalletOriginalAoumtItem> QXWalletOriginalAoumtItem::create() {
    auto o = std::shared_ptr<QXWalletOriginalAoumtItem>(new QXWalletOriginalAoumtItem());
    return o;
}

void QXWalletOriginalAoumtItem::registerClass() {
    using C = QXWalletOriginalAoumtItem;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("order_amount", &C::order_amount);
    b.field("amount_before_channel", &C::amount_before_channel);
    b.field("easypay_amount", &C::easypay_amount);
    b.field("ebank_amount", &C::ebank_amount);
    b.field("balance_pay_amount", &C::balance_pay_amount);
    b.field("score_pay_amount", &C::score_pay_amount);
    b.field("score_pay_fen", &C::score_pay_fen);
    b.field("score_trans_amount", &C::score_trans_amount);
    b.field("score_trans_fen", &C::score_trans_fen);
    b.field("score_comment", &C::score_comment);
    b.field("attended_bank_activity_list", &C::attended_bank_activity_list);
    b.field("activity_list", &C::activity_list);
    b.field("coupon_list", &C::coupon_list);
    b.field("channel_activity_desc", &C::channel_activity_desc);
    b.field("balance_trans_amount", &C::balance_trans_amount);
    b.field("easypay_least_amount", &C::easypay_least_amount);
    b.field("balance_select_desc", &C::balance_select_desc);
    b.field("score_select_desc", &C::score_select_desc);
    b.field("easypay_select_desc", &C::easypay_select_desc);
    b.registerClass();
}

}  // namespace qxw
