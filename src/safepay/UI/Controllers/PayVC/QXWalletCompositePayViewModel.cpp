#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewModel.h"

namespace qxw {

std::shared_ptr<QXWalletCompositePayViewModel> QXWalletCompositePayViewModel::create() {
    return std::shared_ptr<QXWalletCompositePayViewModel>(new QXWalletCompositePayViewModel());
}

void QXWalletCompositePayViewModel::registerClass() {
    px::rt::ClassBuilder<QXWalletCompositePayViewModel>("NSObject").registerClass();
}

}  // namespace qxw
