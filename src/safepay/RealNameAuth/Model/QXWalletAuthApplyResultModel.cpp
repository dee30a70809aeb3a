#include "safepay/RealNameAuth/Model/QXWalletAuthApplyResultModel.h"

namespace qxw {

std::shared_ptr<QXWalletAuthApplyResultModel> QXWalletAuthApplyResultModel::create() {
    return std::shared_ptr<QXWalletAuthApplyResultModel>(new QXWalletAuthApplyResultModel());
}

void QXWalletAuthApplyResultModel::registerClass() {
    using C = QXWalletAuthApplyResultModel;
    px::rt::ClassBuilder<C>("NSObject")
        .field("finish_title", &C::finish_title)
        .field("finish_msg", &C::finish_msg)
        .registerClass();
}

}  // namespace qxw
