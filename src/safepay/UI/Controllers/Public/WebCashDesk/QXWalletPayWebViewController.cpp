#include "safepay/UI/Controllers/Public/WebCashDesk/QXWalletPayWebViewController.h"

namespace qxw {

std::shared_ptr<QXWalletPayWebViewController> QXWalletPayWebViewController::create() {
    return px::ui::ViewController::createAs<QXWalletPayWebViewController>();
}

void QXWalletPayWebViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletPayWebViewController>("QXWalletWebViewController").registerClass();
}

}  // namespace qxw
