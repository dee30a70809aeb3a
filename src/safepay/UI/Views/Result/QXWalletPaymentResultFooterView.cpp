/*
 * Builds the result footer from a top line, an agreement row, a button and a coupon strip, all
 * created once by initWithFrame. A style does not add or remove views: setStyle stores the number
 * and requests layout, and the layout pass shows, hides and stacks the parts. Taps on the row and
 * the button arrive here and are passed to the weakly held delegate if it has the matching
 * capability. The height for a style is computed separately and has to agree with that stacking.
 */
#include "safepay/UI/Views/Result/QXWalletPaymentResultFooterView.h"

#include <px/rt/Responds.h>
#include <px/ui/Color.h>
#include <px/ui/Make.h>

#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "safepay/UI/Views/Result/QXWalletResultMetrics.h"

namespace qxw {

using namespace px::ui;
using ResultMetrics::hairline;
using ResultMetrics::s;

namespace {
// Styles 1 and 3 carry the row, 2 and 3 the strip. Any other number fails both tests and leaves
// the button alone, in line with the default case of defaultHeightWithStyle.
bool withFingerprint(unsigned long style) { return style == 1 || style == 3; }
bool withCoupon(unsigned long style) { return style == 2 || style == 3; }
}  // namespace

std::shared_ptr<QXWalletPaymentResultFooterView> QXWalletPaymentResultFooterView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletPaymentResultFooterView>();
    v->initWithFrame(frame);
    return v;
}

// Sums the visible parts plus one s(15) gap above each and one below the last, so a change to the
// stacking in layoutSubviews must be repeated here. On a 320-point screen style 3 gives 60 + 43 +
// 44 + 130 = 277, and the button alone gives 30 + 44 = 74.
double QXWalletPaymentResultFooterView::defaultHeightWithStyle(unsigned long style) {
    switch (style) {
    case 1:
        return 3 * s(15) + s(43) + s(44);
    case 2:
        return 3 * s(15) + s(44) + QXWalletRedEnvelopeView::defaultHeight();
    case 3:
        return 4 * s(15) + s(43) + s(44) + QXWalletRedEnvelopeView::defaultHeight();
    default:
        return 2 * s(15) + s(44);
    }
}

void QXWalletPaymentResultFooterView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    topLineView_ = View::create();
    topLineView_->setBackgroundColor(CommonUI::colorWithStr("D9D9D9"));
    addSubview(topLineView_);

    fingerPrintView_ = QXWalletOpenAgreementView::createWithFrame(Rect());
    fingerPrintView_->setBackgroundColor(Color::whiteColor());
    fingerPrintView_->layer()->setBorderColor(CommonUI::colorWithStr("D9D9D9"));
    fingerPrintView_->layer()->setBorderWidth(hairline());
    fingerPrintView_->setClipsToBounds(true);
    fingerPrintView_->setDelegate(self<QXWalletPaymentResultFooterView>());
    fingerPrintView_->setOpenText("同意开通");
    fingerPrintView_->setAgreementText("《指纹支付》");
    fingerPrintView_->setOpenButtonLeftMargin(s(15));
    addSubview(fingerPrintView_);

    completeButton_ = CommonUI::createCommonButtonFrame(Rect());
    completeButton_->setTitleForState("完成", ControlStateNormal);
    // The handler holds the view weakly: the view owns the button, so a strong reference kept in
    // the button's handler would form a cycle and neither would be freed. Once the view is gone,
    // lock() gives null and the tap does nothing.
    std::weak_ptr<QXWalletPaymentResultFooterView> weak = self<QXWalletPaymentResultFooterView>();
    completeButton_->addTarget(
        weak, "didClickedCompleteButton:",
        [weak](const px::ObjectRef&, const EventRef&) {
            if (auto self = weak.lock()) self->completeButtonTapped();
        },
        ControlEventTouchUpInside);
    addSubview(completeButton_);

    redEnvelpoeView_ = QXWalletRedEnvelopeView::createWithFrame(Rect());
    addSubview(redEnvelpoeView_);
    setNeedsLayout();
}

void QXWalletPaymentResultFooterView::layoutSubviews() {
    View::layoutSubviews();
    const double F = frame().width(), h = hairline();
    topLineView_->setFrame(Rect(0, 0, ResultMetrics::screenWidth(), h));
    // Bottom edge of whatever sits above the button, 0 when there is no row. On a 320-point screen
    // the button therefore starts at 15 without the row and at 58 + 15 = 73 with it.
    double below = 0;
    if (withFingerprint(style_)) {
        fingerPrintView_->setHidden(false);
        // The row has a border on all four sides. Starting at -h and adding 2 * h to the width
        // pushes the left and right borders just outside the footer, so only the top and bottom
        // lines fall within it.
        fingerPrintView_->setFrame(Rect(-h, s(15), F + 2 * h, s(43)));
        below = fingerPrintView_->frame().maxY();
    } else {
        fingerPrintView_->setHidden(true);
        fingerPrintView_->setFrame(Rect());
    }
    completeButton_->setFrame(Rect(s(15), below + s(15), F - 2 * s(15), s(44)));
    if (withCoupon(style_)) {
        redEnvelpoeView_->setHidden(false);
        // Hangs from the button's frame, so the button has to be placed first.
        redEnvelpoeView_->setFrame(
            Rect(0, completeButton_->frame().maxY() + s(15), F, QXWalletRedEnvelopeView::defaultHeight()));
    } else {
        redEnvelpoeView_->setHidden(true);
        redEnvelpoeView_->setFrame(Rect());
    }
}

void QXWalletPaymentResultFooterView::setStyle(unsigned long style) {
    style_ = style;
    setNeedsLayout();
}

void QXWalletPaymentResultFooterView::setCompleteButtonTitle(const px::String& title) {
    completeButton_->setTitleForState(title, ControlStateNormal);
}
void QXWalletPaymentResultFooterView::setRedEnvelopesTitle(const px::String& title) {
    redEnvelpoeView_->setTitle(title);
}
void QXWalletPaymentResultFooterView::setRedEnvelopesDetail(const px::String& detail) {
    redEnvelpoeView_->setDetail(detail);
}
// Reads the row's own state whatever the style is, so the answer reflects something the user can
// see only in styles 1 and 3.
bool QXWalletPaymentResultFooterView::isOpenFingerPrintButtonSelected() const {
    return fingerPrintView_->getOpenButtonChecked();
}
void QXWalletPaymentResultFooterView::hideFooterViewTopLine() { topLineView_->setHidden(true); }

void QXWalletPaymentResultFooterView::completeButtonTapped() {
    // Each event looks up its own interface on the delegate, and one that lacks it is skipped. The
    // receiver gets a null sender here, not the button.
    if (auto d = px::rt::responds<QXWalletPaymentResultFooterViewDelegate_didClickedCompleteButton>(delegate()))
        d->didClickedCompleteButton(nullptr);
}

void QXWalletPaymentResultFooterView::didClickedOpenButton(const px::ObjectRef& sender) {
    if (auto d =
            px::rt::responds<QXWalletPaymentResultFooterViewDelegate_didClickedOpenFingerPrintOpenButton>(delegate()))
        d->didClickedOpenFingerPrintOpenButton(px::Value(sender));
}

// The delegate's parameter is called sender, but what it receives is the agreement text wrapped in
// a Value.
void QXWalletPaymentResultFooterView::didClickedAgreementText(const px::String& text) {
    if (auto d =
            px::rt::responds<QXWalletPaymentResultFooterViewDelegate_didClickedOpenFingerPrintAgreement>(delegate()))
        d->didClickedOpenFingerPrintAgreement(px::Value(text));
}

void QXWalletPaymentResultFooterView::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentResultFooterView>("UIView").registerClass();
}

}  // namespace qxw
