#pragma once
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

namespace qxw {

// What the step-1 form may prefill and lock, and how the payment password is checked after it.
class QXWalletAuthUserRepair_dataModel : public px::rt::Model {
    PX_CLASS("QXWalletAuthUserRepair_dataModel")
    static std::shared_ptr<QXWalletAuthUserRepair_dataModel> create();
    static void registerClass();

    px::String true_name;
    px::String cert_code;
    px::String cert_flag;
    px::String change_name;
    px::String mobile_pwd_flag;
    px::String need_vcode_flag;
    px::String mobile_num_ec;
    px::String ret_url;
    px::String ret_flag;
    px::String change_enable;
    px::String err_msg;
    px::String service_type;
    px::String err_code;

protected:
    QXWalletAuthUserRepair_dataModel() = default;
};

using QXWalletAuthUserRepair_dataModelRef = std::shared_ptr<QXWalletAuthUserRepair_dataModel>;

}  // namespace qxw
