#pragma once
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

namespace qxw {

// What the real-name flow still has to repair: the certificate ("cert_flag" 0 = the name and
// identity number must be sent again) and the payment password ("mobile_pwd_flag" 1 = it exists
// and only needs checking).
class QXWalletAuthRepairDataModel : public px::rt::Model {
    PX_CLASS("QXWalletAuthRepairDataModel")
    static std::shared_ptr<QXWalletAuthRepairDataModel> create();
    static void registerClass();

    px::String cert_flag;
    px::String mobile_pwd_flag;

protected:
    QXWalletAuthRepairDataModel() = default;
};

// The steps of the real-name flow ("needStep", the number of steps).
class QXWalletAuthPrePassInfoModel : public px::rt::Model {
    PX_CLASS("QXWalletAuthPrePassInfoModel")
    static std::shared_ptr<QXWalletAuthPrePassInfoModel> create();
    static void registerClass();

    px::String needStep;

protected:
    QXWalletAuthPrePassInfoModel() = default;
};

// The user of the running real-name authentication.
class QXWalletAuthUserModel : public px::rt::Model {
    PX_CLASS("QXWalletAuthUserModel")
    static std::shared_ptr<QXWalletAuthUserModel> create();
    static void registerClass();
    // A model filled from an answer's dictionary; nil when it is not a dictionary.
    static std::shared_ptr<QXWalletAuthUserModel> qxwt_modelWithDictionary(const px::Value& dictionary);

    px::String true_name;
    px::String auth_state;
    px::String has_mobile_pwd;
    px::String certificate_code_ec;  // the identity number (decrypted)
    px::Array bind_card_list;
    std::shared_ptr<QXWalletAuthRepairDataModel> repair_data;
    std::shared_ptr<QXWalletAuthPrePassInfoModel> pre_pass_info;

protected:
    QXWalletAuthUserModel() = default;
};

using QXWalletAuthUserModelRef = std::shared_ptr<QXWalletAuthUserModel>;

}  // namespace qxw
