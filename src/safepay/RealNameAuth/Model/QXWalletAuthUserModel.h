#pragma once
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

#include "safepay/RealNameAuth/Model/QXWalletAuthBankCardModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserAuth_result_wordsModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserRepair_dataModel.h"
#include "safepay/RealNameAuth/Model/QXWalletPrePassInfo.h"

namespace qxw {

// The real-name user of the auth user-info answer: the progress of the account's check, the
// repair data, the bound cards, the step configuration and the page texts. Numbers the server
// sends as text stay text (read with integerValue where used).
class QXWalletAuthUserModel : public px::rt::Model {
    PX_CLASS("QXWalletAuthUserModel")
    static std::shared_ptr<QXWalletAuthUserModel> create();
    static void registerClass();
    // The model of an answer's content (the step configuration read by its own rules); nil when
    // it is not a dictionary. Encrypted fields stay as sent.
    static std::shared_ptr<QXWalletAuthUserModel> qxwt_modelWithDictionary(const px::Value& dictionary);

    px::String auth_state;
    px::String auth_idcard_state;
    px::String has_mobile_pwd;
    px::String true_name;
    px::String certificate_code_ec;  // the plain ID number once parsed by the step manager
    px::String can_bind_card_flag;
    px::String bank_card_detect_enabled;
    px::String idcard_time;
    px::Array bind_card_list;  // QXWalletAuthBankCardModel
    QXWalletAuthUserRepair_dataModelRef repair_data;
    QXWalletPrePassInfoRef pre_pass_info;
    QXWalletAuthUserAuth_result_wordsModelRef auth_result_words;

protected:
    QXWalletAuthUserModel() = default;
};

using QXWalletAuthUserModelRef = std::shared_ptr<QXWalletAuthUserModel>;

}  // namespace qxw
