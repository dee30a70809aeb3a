#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"

namespace qxw {

std::shared_ptr<QXWalletAuthUserModel> QXWalletAuthUserModel::create() {
    return std::shared_ptr<QXWalletAuthUserModel>(new QXWalletAuthUserModel());
}

void QXWalletAuthUserModel::registerClass() {
    using C = QXWalletAuthUserModel;
    px::rt::ClassBuilder<C>("NSObject")
        .field("auth_state", &C::auth_state)
        .field("auth_idcard_state", &C::auth_idcard_state)
        .field("has_mobile_pwd", &C::has_mobile_pwd)
        .field("true_name", &C::true_name)
        .field("certificate_code_ec", &C::certificate_code_ec)
        .field("can_bind_card_flag", &C::can_bind_card_flag)
        .field("bank_card_detect_enabled", &C::bank_card_detect_enabled)
        .field("idcard_time", &C::idcard_time)
        .field("bind_card_list", &C::bind_card_list, "QXWalletAuthBankCardModel")
        .field("repair_data", &C::repair_data)
        .field("pre_pass_info", &C::pre_pass_info)
        .field("auth_result_words", &C::auth_result_words)
        .registerClass();
    px::rt::ClassRegistry::shared().setContainerPropertyGenericClass(
        "QXWalletAuthUserModel", px::Dictionary{{"bind_card_list", "QXWalletAuthBankCardModel"}});
}

std::shared_ptr<QXWalletAuthUserModel> QXWalletAuthUserModel::qxwt_modelWithDictionary(const px::Value& dictionary) {
    if (!dictionary.isDictionary()) return nullptr;
    px::Dictionary plain = dictionary.dictionary();
    plain.removeObjectForKey("pre_pass_info");
    auto user = px::rt::modelWithDictionary<QXWalletAuthUserModel>(plain);
    if (!user) return nullptr;
    user->pre_pass_info = QXWalletPrePassInfo::modelWithJSON(dictionary.dictionary().objectForKey("pre_pass_info"));
    return user;
}

}  // namespace qxw
