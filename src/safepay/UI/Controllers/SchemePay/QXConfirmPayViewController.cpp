/*
 * Shows the amount and the order's lines, and passes the user's answer to the delegate. Agreeing
 * goes straight through, while going back first asks in an alert, and only its confirmation
 * cancels the pay and leaves. alert_ is set only while that question is open, and both the alert
 * callback and viewDidDisappear clear it before they cancel, so one question gives at most one
 * cancel. The amount, lines and card flag are read once in viewDidLoad and must be set before it.
 */
#include "safepay/UI/Controllers/SchemePay/QXConfirmPayViewController.h"

#include <px/base/Format.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/ui/Control.h>

#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXConfirmPayViewController> QXConfirmPayViewController::create() {
    return ViewController::createAs<QXConfirmPayViewController>();
}

void QXConfirmPayViewController::registerClass() {
    px::rt::ClassBuilder<QXConfirmPayViewController>("QXInfoBaseViewoController").registerClass();
}

void QXConfirmPayViewController::customeViews() {
    QXInfoBaseViewoController::customeViews();
    // Has to exist before viewDidLoad writes the amount into its label.
    titleBlock_ = QXOrderTitleView::create();
    setTitleView(titleBlock_);
}

void QXConfirmPayViewController::customLayoutValues() {
    QXInfoBaseViewoController::customLayoutValues();
    // Set after the base class's values so that this height is the one that stays.
    titleHeight = 95;
}

void QXConfirmPayViewController::viewDidLoad() {
    QXInfoBaseViewoController::viewDidLoad();
    // A swipe back would leave the page without the question that goBack asks.
    setInteractivePopGestureRecognizer_enabled(false);
    // Whole cents shown as yuan with two decimals.
    const long long cents = money.isNil() ? 0 : money.longLongValue();
    // 12345 gives 123 and 45, shown as ￥123.45; 5 gives ￥0.05, the zero coming from %02lld. A nil
    // amount shows ￥0.00.
    titleBlock_->moneyLabel()->setText(px::format("￥%lld.%02lld", cents / 100, (cents < 0 ? -cents : cents) % 100));
    reloadWithContentLayouts(payOrderLayouts);
    auto button = actionButton();
    const char* title = needAddCard ? "添加银行卡支付" : "确认支付";
    button->setTitleForState(title, ControlStateNormal);
    // The same title is set for the disabled state, so the text does not change when the button is
    // disabled.
    button->setTitleForState(title, ControlStateDisabled);
    button->addTargetActionForControlEvents(self<QXConfirmPayViewController>(),
                                            &QXConfirmPayViewController::userConfirmPay, ControlEventTouchUpInside);
}

void QXConfirmPayViewController::userConfirmPay(const px::ObjectRef&) { userAgree(); }

// The delegate receives the page itself as sender. The page is not closed here, and a delegate
// without this protocol is passed over silently.
void QXConfirmPayViewController::userAgree() {
    if (auto d = px::rt::responds<QXConfirmPayDelegate>(delegate()))
        d->confirmPayViewControllerUserAgree(px::Value(shared_from_this()));
}

void QXConfirmPayViewController::userCancel() {
    if (auto d = px::rt::responds<QXConfirmPayDelegate>(delegate()))
        d->confirmPayViewControllerUserCancel(px::Value(shared_from_this()));
}

void QXConfirmPayViewController::goBack(const px::Value& sender) {
    if (auto button = std::dynamic_pointer_cast<Button>(sender.object())) {
        // Blocks a double tap for half a second; the weak pointer keeps the delayed block from
        // holding the button alive.
        button->setUserInteractionEnabled(false);
        std::weak_ptr<Button> weak = button;
        px::dispatch::Queue::main()->after(0.5, [weak] {
            if (auto b = weak.lock()) b->setUserInteractionEnabled(true);
        });
    }
    // A second alert would replace alert_, and the answer to the first would then be ignored as
    // foreign.
    if (alert_) return;
    alert_ = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        QXWalletPaySDKPublic::getCancelDoPayAlertTitle(), px::String(), weak_from_this(), "确定", {"取消"});
    alert_->show();
}

void QXConfirmPayViewController::alertViewClickedButtonAtIndex(const AlertViewRef& alertView, long buttonIndex) {
    if (alertView != alert_) return;
    // Cleared before leaving, so that viewDidDisappear finds no open alert and does not cancel a
    // second time.
    alert_ = nullptr;
    // Index 0 is "确定", passed as the alert's cancel button, and gives the pay up; "取消" only closes
    // the alert.
    if (buttonIndex != 0) return;
    userCancel();
    // The base version is called because this class's own goBack would ask again.
    QXInfoBaseViewoController::goBack(px::Value());
}

void QXConfirmPayViewController::viewDidDisappear(bool animated) {
    QXInfoBaseViewoController::viewDidDisappear(animated);
    if (!alert_) return;
    // The alert goes without running its buttons; a page that is left with it open gives the
    // pay up all the same, once.
    auto alert = alert_;
    alert_ = nullptr;
    alert->setDelegate(std::weak_ptr<px::Object>());
    alert->dismissWithClickedButtonIndexAnimated(0, false);
    // If the page is only covered, the alert goes but the pay stands; going back later asks
    // afresh.
    if (!isExistInUIStack()) userCancel();
}

}  // namespace qxw
