#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"

namespace qxw {

std::shared_ptr<QXWalletAuthRepairDataModel> QXWalletAuthRepairDataModel::create() {
    return std::shared_ptr<QXWalletAuthRepairDataModel>(new QXWalletAuthRepairDataModel());
}

void QXWalletAuthRepairDataModel::registerClass() {
    using C = QXWalletAuthRepairDataModel;
    px::rt::ClassBuilder<C>("NSObject")
        .field("cert_flag", &C::cert_flag)
        .field("mobile_pwd_flag", &C::mobile_pwd_flag)
        .registerClass();
}

std::shared_ptr<QXWalletAuthPrePassInfoModel> QXWalletAuthPrePassInfoModel::create() {
    return std::shared_ptr<QXWalletAuthPrePassInfoModel>(new QXWalletAuthPrePassInfoModel());
}

void QXWalletAuthPrePassInfoModel::registerClass() {
    using C = QXWalletAuthPrePassInfoModel;
    px::rt::ClassBuilder<C>("NSObject").field("needStep", &C::needStep).registerClass();
}

std::shared_ptr<QXWalletAuthUserModel> QXWalletAuthUserModel::create() {
    return std::shared_ptr<QXWalletAuthUserModel>(new QXWalletAuthUserModel());
}

std::shared_ptr<QXWalletAuthUserModel> QXWalletAuthUserModel::qxwt_modelWithDictionary(const px::Value& dictionary) {
    return px::rt::modelWithDictionary<QXWalletAuthUserModel>(dictionary);
}

void QXWalletAuthUserModel::registerClass() {
    using C = QXWalletAuthUserModel;
    px::rt::ClassBuilder<C>("NSObject")
        .field("true_name", &C::true_name)
        .field("auth_state", &C::auth_state)
        .field("has_mobile_pwd", &C::has_mobile_pwd)
        .field("certificate_code_ec", &C::certificate_code_ec)
        .field("bind_card_list", &C::bind_card_list)
        .field("repair_data", &C::repair_data)
        .field("pre_pass_info", &C::pre_pass_info)
        .registerClass();
}

}  // namespace qxw
