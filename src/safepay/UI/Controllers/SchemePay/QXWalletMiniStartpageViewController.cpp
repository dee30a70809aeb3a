/*
 * Titles a page and whitens it as it loads, then at once asks the delegate to pay, so the delegate
 * has to be set before the view loads.
 */
#include "safepay/UI/Controllers/SchemePay/QXWalletMiniStartpageViewController.h"

#include <px/rt/Responds.h>
#include <px/ui/Color.h>

namespace qxw {

std::shared_ptr<QXWalletMiniStartpageViewController> QXWalletMiniStartpageViewController::create() {
    return px::ui::ViewController::createAs<QXWalletMiniStartpageViewController>();
}

void QXWalletMiniStartpageViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletMiniStartpageViewController>("QXWalletBaseViewController").registerClass();
}

void QXWalletMiniStartpageViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    if (auto title = myTitleLabel()) title->setText("途万钱包");
    view()->setBackgroundColor(px::ui::Color::whiteColor());
    doPay();
}

void QXWalletMiniStartpageViewController::doPay() {
    // Nothing is sent when the lookup finds no such interface on the delegate, which the page
    // holds only weakly.
    if (auto d = px::rt::responds<QXWalletMiniStartpageViewControllerDelegate>(delegate())) d->miniStartPageDopay();
}

}  // namespace qxw
