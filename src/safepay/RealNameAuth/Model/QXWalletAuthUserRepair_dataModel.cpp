#include "safepay/RealNameAuth/Model/QXWalletAuthUserRepair_dataModel.h"

namespace qxw {

std::shared_ptr<QXWalletAuthUserRepair_dataModel> QXWalletAuthUserRepair_dataModel::create() {
    return std::shared_ptr<QXWalletAuthUserRepair_dataModel>(new QXWalletAuthUserRepair_dataModel());
}

void QXWalletAuthUserRepair_dataModel::registerClass() {
    using C = QXWalletAuthUserRepair_dataModel;
    px::rt::ClassBuilder<C>("NSObject")
        .field("true_name", &C::true_name)
        .field("cert_code", &C::cert_code)
        .field("cert_flag", &C::cert_flag)
        .field("change_name", &C::change_name)
        .field("mobile_pwd_flag", &C::mobile_pwd_flag)
        .field("need_vcode_flag", &C::need_vcode_flag)
        .field("mobile_num_ec", &C::mobile_num_ec)
        .field("ret_url", &C::ret_url)
        .field("ret_flag", &C::ret_flag)
        .field("change_enable", &C::change_enable)
        .field("err_msg", &C::err_msg)
        .field("service_type", &C::service_type)
        .field("err_code", &C::err_code)
        .registerClass();
}

}  // namespace qxw
