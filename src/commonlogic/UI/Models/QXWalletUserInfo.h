#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletAccountInfo;

// The paying user: password state, identity, bound cards and balance.
class QXWalletUserInfo : public px::Object {
    PX_CLASS("QXWalletUserInfo")
    static std::shared_ptr<QXWalletUserInfo> create();
    static void registerClass();

    // A new user info carrying every field but passfree_msg, passfree_selected,
    // fromPCSettingPassword, enable_fingerprint, f_token_code and f_serial_num
    // (those keep their creation values); arrays and the account are shared.
    std::shared_ptr<QXWalletUserInfo> copy() const;

    bool isLogin = false;
    px::String trueName;
    px::String identityCode;
    px::String identityType;
    px::String mobileNumber;
    bool hasPassword = false;
    px::String mobilePassword;  // the payment in progress's password; never archived or described
    px::String user_id;
    bool can_bind_card_flag = true;
    bool bank_card_detect_enabled = true;
    // QXWalletCardInfo objects in server order, or nullptr.
    std::shared_ptr<px::MutableArray> bandCardArray;
    std::shared_ptr<QXWalletAccountInfo> account;
    // CompositeCouponItem objects (activities, then coupons), or nullptr.
    std::shared_ptr<px::MutableArray> composite;
    bool need_pay_password = true;
    px::String passfree_msg = px::String::empty();
    bool passfree_selected = true;
    bool balance_support_status = false;
    px::String balance_unsupport_reason;
    bool enable_fingerprint = false;
    px::String f_token_code;
    px::String f_serial_num;
    bool isBindCardUser = false;
    unsigned long nameDisPlayType = 0;       // 2: not editable
    unsigned long phoneDisPlayType = 0;      // 1: not shown and not filled in
    unsigned long identityCodePlayType = 0;  // 1: not shown, 2: not editable
    px::String detainmentDesc;

    // Read by the cash desk; nothing sets it.
    bool fromPCSettingPassword() const { return false; }

protected:
    QXWalletUserInfo() = default;
};

using QXWalletUserInfoRef = std::shared_ptr<QXWalletUserInfo>;

}  // namespace qxw
