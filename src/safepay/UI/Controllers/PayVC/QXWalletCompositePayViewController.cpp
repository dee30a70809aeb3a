#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewController.h"

namespace qxw {

std::shared_ptr<QXWalletCompositePayViewController> QXWalletCompositePayViewController::create() {
    return px::ui::ViewController::createAs<QXWalletCompositePayViewController>();
}

void QXWalletCompositePayViewController::init() {
    QXWalletBaseViewController::init();
    viewModel_ = QXWalletCompositePayViewModel::create();
}

void QXWalletCompositePayViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletCompositePayViewController>("QXWalletBaseViewController").registerClass();
}

}  // namespace qxw
