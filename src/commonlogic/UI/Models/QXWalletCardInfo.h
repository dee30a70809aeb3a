#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletBankCardProtocolInfo;

// A bank card: one the user has bound, one being added or verified, or one
// offered for password recovery.
class QXWalletCardInfo : public px::Object {
    PX_CLASS("QXWalletCardInfo")
    static std::shared_ptr<QXWalletCardInfo> create();
    static void registerClass();

    // Every field but type_name; its own supportIdentityTypes array (items
    // shared); the same protocolInfo.
    std::shared_ptr<QXWalletCardInfo> copy() const;

    px::String card_no;
    px::String cardNoBind;
    bool isSelected = false;
    bool bind_flag = false;
    bool needComplete = false;
    bool needCompleteName = false;
    bool needCompletePhone = false;
    bool needCompleteIdentify = false;
    bool needCompleteIdentifyType = false;
    bool needCompleteCvv = false;
    bool needCompleteDate = false;
    int32_t cardType = 0;  // 1 credit card, 2 debit card
    px::String channel_no;
    bool pay_need_sms_code = false;
    px::String bankCode;
    px::String bankName;
    px::String bankImageUrl;
    px::String accountBankCode;
    px::String sub_bank_code;
    px::String phone_number;
    px::String identity_code;
    px::String identity_type;
    px::String trueName;
    px::String valid_date;
    px::String cvv2;
    px::String vertifyCode;
    px::String mobile_pass;
    px::String mobile_pass_confirm;
    bool needCheckVcode = false;
    px::String channel_activity_id;
    bool use_check_algo = true;  // the server tests the number's check digit
    px::String amount_before_channel;
    px::String card_algorithm_check;
    px::String card_algorithm_check_msg;
    std::shared_ptr<QXWalletBankCardProtocolInfo> protocolInfo;
    bool card_state = false;
    px::String bank_card_msg;
    bool find_pwd_by_sms = false;
    px::String unsupport_find_pwd_msg;
    px::String oneCentBindDesc;
    bool needOneCentBind = false;  // a one-cent payment confirms the card
    bool must_bank_sms = false;    // the bank itself sends the SMS code
    px::String sp_no;
    px::String order_no;
    // QXWalletIdentityTypeItem objects, or nullptr.
    std::shared_ptr<px::MutableArray> supportIdentityTypes;
    px::String type_name;

protected:
    QXWalletCardInfo() = default;
};

using QXWalletCardInfoRef = std::shared_ptr<QXWalletCardInfo>;

}  // namespace qxw
