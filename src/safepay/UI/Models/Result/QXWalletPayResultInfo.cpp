/*
 * Makes pay results and registers their fields with the runtime by name. The names match the
 * members exactly, so code that reaches a field by name and code that uses the member mean the
 * same value.
 */
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"

#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"

namespace qxw {

std::shared_ptr<QXWalletPayResultInfo> QXWalletPayResultInfo::create() {
    auto o = std::shared_ptr<QXWalletPayResultInfo>(new QXWalletPayResultInfo());
    // Gives a new result its show-info item at once; orgAoumtItem, by contrast, stays null until
    // someone sets it.
    o->payResultShowInfoItem = QXWalletPayResultShowInfoItem::create();
    return o;
}

void QXWalletPayResultInfo::registerClass() {
    using C = QXWalletPayResultInfo;
    px::rt::ClassBuilder<C> b("NSObject");
    // Subclasses list only the fields they add and name this class as their base.
    b.field("resultCode", &C::resultCode);
    b.field("resultDictionary", &C::resultDictionary);
    b.field("ret", &C::ret);
    b.field("retMsg", &C::retMsg);
    b.field("score", &C::score);
    b.field("order_no", &C::order_no);
    b.field("bank_no", &C::bank_no);
    b.field("payTypeDesc", &C::payTypeDesc);
    b.field("notify", &C::notify);
    b.field("redirect_sp_succpage_remain_time", &C::redirect_sp_succpage_remain_time);
    b.field("errContent", &C::errContent);
    b.field("orgAoumtItem", &C::orgAoumtItem);
    b.field("payResultShowInfoItem", &C::payResultShowInfoItem);
    b.field("use_vcode_to_pay", &C::use_vcode_to_pay);
    b.registerClass();
}

}  // namespace qxw
