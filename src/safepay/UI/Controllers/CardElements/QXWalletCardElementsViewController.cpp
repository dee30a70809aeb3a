#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"

namespace qxw {

std::shared_ptr<QXWalletCardElementsViewController> QXWalletCardElementsViewController::create() {
    return px::ui::ViewController::createAs<QXWalletCardElementsViewController>();
}

void QXWalletCardElementsViewController::initWithNibNameBundle(const px::String& nibName, const px::ObjectRef& bundle) {
    QXWalletBaseViewController::initWithNibNameBundle(nibName, bundle);
    viewModel_ = QXWalletCardElementsViewModel::create();
}

void QXWalletCardElementsViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletCardElementsViewController>("QXWalletBaseViewController").registerClass();
}

}  // namespace qxw
