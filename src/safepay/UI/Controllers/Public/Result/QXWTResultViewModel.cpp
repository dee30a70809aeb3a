#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"

#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

namespace qxw {

std::shared_ptr<QXWTResultViewModel> QXWTResultViewModel::createWithTypeShowInfosDesc(
    int32_t type, const std::shared_ptr<QXWalletPayResultShowInfoItem>& showInfos, const px::String& desc) {
    auto vm = std::shared_ptr<QXWTResultViewModel>(new QXWTResultViewModel());
    vm->initWithTypeShowInfosDesc(type, showInfos, desc);
    return vm;
}

void QXWTResultViewModel::initWithTypeShowInfosDesc(int32_t type,
                                                    const std::shared_ptr<QXWalletPayResultShowInfoItem>& showInfos,
                                                    const px::String& desc) {
    type_ = type;
    showInfos_ = showInfos;
    desc_ = desc;
    auto main = QXWalletPayMainManager::getInstance();
    requestType_ = main->intoType;
    orderInfoType_ = main->intoType;
}

void QXWTResultViewModel::registerClass() { px::rt::ClassBuilder<QXWTResultViewModel>("NSObject").registerClass(); }

}  // namespace qxw
