#include "commonlogic/UI/Models/QXWalletCardInfo.h"

#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfo.h"
#include "commonlogic/UI/Models/QXWalletModelValues.h"

namespace qxw {

std::shared_ptr<QXWalletCardInfo> QXWalletCardInfo::create() {
    return std::shared_ptr<QXWalletCardInfo>(new QXWalletCardInfo());
}

std::shared_ptr<QXWalletCardInfo> QXWalletCardInfo::copy() const {
    auto c = create();
    *c = *this;
    c->type_name = px::String();
    c->supportIdentityTypes = models::arrayCopy(supportIdentityTypes);
    return c;
}

void QXWalletCardInfo::registerClass() {
    using C = QXWalletCardInfo;
    // The card verification code, the SMS code and the passwords stay out of the
    // field table, so no description or dictionary of a card ever shows them.
    px::rt::ClassBuilder<C> b("NSObject");
#define QXW_FIELD(name) b.field(#name, &C::name);
    QXW_FIELD(card_no)
    QXW_FIELD(cardNoBind)
    QXW_FIELD(isSelected)
    QXW_FIELD(bind_flag)
    QXW_FIELD(needComplete)
    QXW_FIELD(needCompleteName)
    QXW_FIELD(needCompletePhone)
    QXW_FIELD(needCompleteIdentify)
    QXW_FIELD(needCompleteIdentifyType)
    QXW_FIELD(needCompleteCvv)
    QXW_FIELD(needCompleteDate)
    QXW_FIELD(cardType)
    QXW_FIELD(channel_no)
    QXW_FIELD(pay_need_sms_code)
    QXW_FIELD(bankCode)
    QXW_FIELD(bankName)
    QXW_FIELD(bankImageUrl)
    QXW_FIELD(accountBankCode)
    QXW_FIELD(sub_bank_code)
    QXW_FIELD(phone_number)
    QXW_FIELD(identity_code)
    QXW_FIELD(identity_type)
    QXW_FIELD(trueName)
    QXW_FIELD(valid_date)
    QXW_FIELD(needCheckVcode)
    QXW_FIELD(channel_activity_id)
    QXW_FIELD(use_check_algo)
    QXW_FIELD(amount_before_channel)
    QXW_FIELD(card_algorithm_check)
    QXW_FIELD(card_algorithm_check_msg)
    QXW_FIELD(protocolInfo)
    QXW_FIELD(card_state)
    QXW_FIELD(bank_card_msg)
    QXW_FIELD(find_pwd_by_sms)
    QXW_FIELD(unsupport_find_pwd_msg)
    QXW_FIELD(oneCentBindDesc)
    QXW_FIELD(needOneCentBind)
    QXW_FIELD(must_bank_sms)
    QXW_FIELD(sp_no)
    QXW_FIELD(order_no)
    QXW_FIELD(supportIdentityTypes)
    QXW_FIELD(type_name)
#undef QXW_FIELD
    b.registerClass();
}

}  // namespace qxw
