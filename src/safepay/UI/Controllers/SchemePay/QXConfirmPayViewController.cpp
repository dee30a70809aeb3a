#include "safepay/UI/Controllers/SchemePay/QXConfirmPayViewController.h"

#include <px/rt/Responds.h>

namespace qxw {

std::shared_ptr<QXConfirmPayViewController> QXConfirmPayViewController::create() {
    return px::ui::ViewController::createAs<QXConfirmPayViewController>();
}

void QXConfirmPayViewController::registerClass() {
    px::rt::ClassBuilder<QXConfirmPayViewController>("QXWalletBaseViewController").registerClass();
}

void QXConfirmPayViewController::userAgree() {
    if (auto d = px::rt::responds<QXConfirmPayDelegate>(delegate()))
        d->confirmPayViewControllerUserAgree(px::Value(shared_from_this()));
}

void QXConfirmPayViewController::userCancel() {
    if (auto d = px::rt::responds<QXConfirmPayDelegate>(delegate()))
        d->confirmPayViewControllerUserCancel(px::Value(shared_from_this()));
}

}  // namespace qxw
