#include "safepay/UI/ViewModel/QXWalletPayBaseViewModel.h"

namespace qxw {

std::shared_ptr<QXWalletPayBaseViewModel> QXWalletPayBaseViewModel::create() {
    return std::shared_ptr<QXWalletPayBaseViewModel>(new QXWalletPayBaseViewModel());
}

void QXWalletPayBaseViewModel::registerClass() {
    px::rt::ClassBuilder<QXWalletPayBaseViewModel>("NSObject").registerClass();
}

}  // namespace qxw
