/*
 * Fills the base page with a success title, the order rows and a button that hands payInfos to the
 * delegate. The public fields must be set before the view loads, as viewDidLoad reads the
 * application name and the rows once; payInfos is read only at the tap.
 */
#include "safepay/UI/Controllers/SchemePay/QXPaySuccessViewController.h"

#include <px/base/Format.h>
#include <px/rt/Responds.h>
#include <px/ui/Control.h>

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXPaySuccessViewController> QXPaySuccessViewController::create() {
    return ViewController::createAs<QXPaySuccessViewController>();
}

void QXPaySuccessViewController::registerClass() {
    px::rt::ClassBuilder<QXPaySuccessViewController>("QXInfoBaseViewoController").registerClass();
}

void QXPaySuccessViewController::customeViews() {
    QXInfoBaseViewoController::customeViews();
    titleBlock_ = QXPaySuccessTitleView::createWithFrame(Rect());
    // Has to happen in this hook, because the base adds the title block to the page right after
    // the hooks.
    setTitleView(titleBlock_);
}

void QXPaySuccessViewController::customLayoutValues() {
    QXInfoBaseViewoController::customLayoutValues();
    // Set after the base call, which resets it to 0.
    titleHeight = 70;
}

void QXPaySuccessViewController::viewDidLoad() {
    QXInfoBaseViewoController::viewDidLoad();
    setInteractivePopGestureRecognizer_enabled(false);
    // The button exists only once the base viewDidLoad has run, and so do the table and section
    // heights that the reload at the end relies on.
    auto button = actionButton();
    const px::String title = px::format("返回%@", originAppName);
    button->setTitleForState(title, ControlStateNormal);
    button->addTargetActionForControlEvents(self<QXPaySuccessViewController>(),
                                            &QXPaySuccessViewController::backToOriginApp, ControlEventTouchUpInside);
    reloadWithContentLayouts(orderInfoArray);
}

void QXPaySuccessViewController::viewWillAppear(bool animated) {
    QXInfoBaseViewoController::viewWillAppear(animated);
    navigationItem()->setRightBarButtonItem(nullptr);
    navigationItem()->setBackBarButtonItem(nullptr);
}

void QXPaySuccessViewController::viewDidAppear(bool animated) {
    QXInfoBaseViewoController::viewDidAppear(animated);
    // Cleared after the base call, so an item set there does not stay.
    navigationItem()->setLeftBarButtonItem(nullptr);
    navigationItem()->setHidesBackButton(true);
}

void QXPaySuccessViewController::backToOriginApp(const px::ObjectRef&) {
    using Capability = QXPaySuccessViewControllerDelegate_paySuccessViewControllerHanldeBackToOriginAppPayInfos;
    // A delegate that does not offer this call leaves the tap without effect.
    if (auto d = px::rt::responds<Capability>(delegate()))
        d->paySuccessViewControllerHanldeBackToOriginAppPayInfos(px::Value(shared_from_this()), payInfos);
}

}  // namespace qxw
