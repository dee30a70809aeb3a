/*
 * Creates the pay payload, wipes its two secrets and registers the remaining fields by name.
 */
#include "safepay/Logic/Models/QXWalletBSCPayInfo.h"

namespace qxw {

std::shared_ptr<QXWalletBSCPayInfo> QXWalletBSCPayInfo::create() {
    auto o = std::shared_ptr<QXWalletBSCPayInfo>(new QXWalletBSCPayInfo());
    return o;
}

void QXWalletBSCPayInfo::clearSecrets() {
    mobile_pwd = px::String();
    seed = px::String();
}

void QXWalletBSCPayInfo::registerClass() {
    using C = QXWalletBSCPayInfo;
    // mobile_pwd and seed are left out of the list on purpose; adding them would expose them to
    // the registry.
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("sp_no", &C::sp_no);
    b.field("order_no", &C::order_no);
    b.field("pay_code", &C::pay_code);
    b.field("imei", &C::imei);
    b.field("isBalancePay", &C::isBalancePay);
    b.registerClass();
}

}  // namespace qxw
