#include "commonlogic/UI/Models/QXWalletUserInfo.h"

#include "commonlogic/UI/Models/QXWalletAccountInfo.h"

namespace qxw {

std::shared_ptr<QXWalletUserInfo> QXWalletUserInfo::create() {
    return std::shared_ptr<QXWalletUserInfo>(new QXWalletUserInfo());
}

std::shared_ptr<QXWalletUserInfo> QXWalletUserInfo::copy() const {
    auto c = create();
    auto fresh = create();
    *c = *this;
    c->passfree_msg = fresh->passfree_msg;
    c->passfree_selected = fresh->passfree_selected;
    c->enable_fingerprint = fresh->enable_fingerprint;
    c->f_token_code = fresh->f_token_code;
    c->f_serial_num = fresh->f_serial_num;
    return c;
}

void QXWalletUserInfo::registerClass() {
    using C = QXWalletUserInfo;
    px::rt::ClassBuilder<C> b("NSObject");
    // mobilePassword stays out of the field table: no description or
    // dictionary of a user info ever shows the payment password.
#define QXW_FIELD(name) b.field(#name, &C::name);
    QXW_FIELD(isLogin)
    QXW_FIELD(trueName)
    QXW_FIELD(identityCode)
    QXW_FIELD(identityType)
    QXW_FIELD(mobileNumber)
    QXW_FIELD(hasPassword)
    QXW_FIELD(user_id)
    QXW_FIELD(can_bind_card_flag)
    QXW_FIELD(bank_card_detect_enabled)
    QXW_FIELD(account)
    QXW_FIELD(need_pay_password)
    QXW_FIELD(passfree_msg)
    QXW_FIELD(passfree_selected)
    QXW_FIELD(balance_support_status)
    QXW_FIELD(balance_unsupport_reason)
    QXW_FIELD(enable_fingerprint)
    QXW_FIELD(f_token_code)
    QXW_FIELD(f_serial_num)
    QXW_FIELD(isBindCardUser)
    QXW_FIELD(nameDisPlayType)
    QXW_FIELD(phoneDisPlayType)
    QXW_FIELD(identityCodePlayType)
    QXW_FIELD(detainmentDesc)
#undef QXW_FIELD
    b.field("bandCardArray", &C::bandCardArray, "QXWalletCardInfo");
    b.field("composite", &C::composite, "CompositeCouponItem");
    b.field(px::rt::fieldOf<C, bool>("fromPCSettingPassword", [](const C& c) { return c.fromPCSettingPassword(); }));
    b.registerClass();
}

}  // namespace qxw
