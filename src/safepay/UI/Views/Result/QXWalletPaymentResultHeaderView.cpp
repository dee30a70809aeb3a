/*
 * Builds the top of the result page: a band that scales with the screen and holds icon, title and
 * detail, and below it an amount band of fixed height. All views are created once, and
 * layoutSubviews decides from the stored style whether the amount band shows. The detail text
 * shifts the title, so setDetail requests layout as setStyle does, while the other setters only
 * update one view. Widths come from the screen, not from the view's own frame.
 */
#include "safepay/UI/Views/Result/QXWalletPaymentResultHeaderView.h"

#include <px/base/Format.h>
#include <px/device/DeviceInfo.h>
#include <px/ui/Font.h>
#include <px/ui/Make.h>

#include "commonui/Utils/UIColor+CommonUI.h"
#include "safepay/UI/Views/Result/QXWalletResultMetrics.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

using namespace px::ui;
using ResultMetrics::s;

std::shared_ptr<QXWalletPaymentResultHeaderView> QXWalletPaymentResultHeaderView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletPaymentResultHeaderView>();
    v->initWithFrame(frame);
    return v;
}

double QXWalletPaymentResultHeaderView::defaultHeightWithStyle(unsigned long style) {
    // Must match the bands in layoutSubviews. A 320-point screen gives 132 or 72; at 375 points
    // s(72) rounds 84.375 up to 85, giving 145 or 85.
    return style == 0 ? s(72) + 60 : s(72);
}

void QXWalletPaymentResultHeaderView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    headerView_ = View::create();
    addSubview(headerView_);
    resultIcon_ = ImageView::create();
    headerView_->addSubview(resultIcon_);
    resultTitleLabel_ = Label::create();
    resultTitleLabel_->setFont(Font::systemFontOfSize(18));
    resultTitleLabel_->setTextColor(CommonUI::colorWithStr("222222"));
    resultTitleLabel_->setBackgroundColor(Color::clearColor());
    headerView_->addSubview(resultTitleLabel_);
    DetailMessageLabel_ = Label::create();
    DetailMessageLabel_->setFont(Font::systemFontOfSize(11));
    DetailMessageLabel_->setTextColor(CommonUI::colorWithStr("E94643"));
    DetailMessageLabel_->setBackgroundColor(Color::clearColor());
    // Zero lifts the line limit; what bounds the text is the height of 14 or 28 chosen in
    // layoutSubviews.
    DetailMessageLabel_->setNumberOfLines(0);
    headerView_->addSubview(DetailMessageLabel_);
    separationView_ = View::create();
    separationView_->setBackgroundColor(CommonUI::colorWithStr("D9D9D9"));
    headerView_->addSubview(separationView_);

    amountView_ = View::create();
    amountView_->setBackgroundColor(Color::whiteColor());
    addSubview(amountView_);
    amountLabel_ = Label::create();
    amountLabel_->setFont(Font::systemFontOfSize(33));
    amountLabel_->setTextColor(CommonUI::colorWithStr("222222"));
    amountLabel_->setBackgroundColor(Color::clearColor());
    amountView_->addSubview(amountLabel_);
    setNeedsLayout();
}

void QXWalletPaymentResultHeaderView::layoutSubviews() {
    View::layoutSubviews();
    const double W = ResultMetrics::screenWidth();
    const double band = s(72);
    headerView_->setFrame(Rect(0, 0, W, band));
    resultIcon_->setFrame(Rect(15, (band - 25.5) / 2, 21, 25.5));
    const px::String detail = DetailMessageLabel_->text();
    // Nil and empty are treated alike: the detail is hidden and the title is centred by itself.
    const bool hasDetail = !detail.isNil() && !detail.isEmpty();
    double d = 0;
    if (hasDetail) {
        const Size size = QXWalletPaySDKPublic::stringSizeWithFontWithSizeWithString(Font::systemFontOfSize(11),
                                                                                     Size(W - 51, 9999), detail);
        // The measured height only selects between one line and two. Anything taller than 14 gets
        // 28, so a longer text has no room for a third line.
        d = size.height <= 14 ? 14 : 28;
        // Title and detail are centred as one block. With a band of 72 and one line of detail the
        // title starts at (72 - 21 - 14) / 2 = 18.5 and the detail at 39.5; with two lines they
        // start at 11.5 and 32.5. Without a detail the title sits at 25.5.
        resultTitleLabel_->setFrame(Rect(48, (band - 21 - d) / 2, W - 63, 21));
        DetailMessageLabel_->setHidden(false);
        DetailMessageLabel_->setFrame(Rect(48, resultTitleLabel_->frame().maxY(), W - 63, d));
    } else {
        resultTitleLabel_->setFrame(Rect(48, (band - 21) / 2, W - 63, 21));
        DetailMessageLabel_->setHidden(true);
        DetailMessageLabel_->setFrame(Rect());
    }
    const bool sevenOrLater = px::device::DeviceInfo().systemVersionAtLeast("7.0");
    // The line is a child of the header band, and the band's maxY serves as a position inside it
    // only because the band starts at y 0. It begins 0.3 points above the band's bottom edge and
    // is half as thick from system 7.0 on.
    separationView_->setFrame(Rect(0, headerView_->frame().maxY() - 0.3, W, sevenOrLater ? 0.5 : 1.0));
    if (viewStyle_ == 0) {
        amountView_->setHidden(false);
        amountView_->setFrame(Rect(0, band, W, 60));
        amountLabel_->setFrame(Rect(15, 0, W - 30, 60));
    } else {
        amountView_->setHidden(true);
        amountView_->setFrame(Rect());
        amountLabel_->setFrame(Rect());
    }
}

void QXWalletPaymentResultHeaderView::setStyle(unsigned long style) {
    viewStyle_ = style;
    setNeedsLayout();
}

void QXWalletPaymentResultHeaderView::setImage(const ImageRef& image) { resultIcon_->setImage(image); }
void QXWalletPaymentResultHeaderView::setTitle(const px::String& title) { resultTitleLabel_->setText(title); }
void QXWalletPaymentResultHeaderView::setDetailTextColor(const ColorRef& color) {
    DetailMessageLabel_->setTextColor(color);
}

void QXWalletPaymentResultHeaderView::setDetail(const px::Value& detail) {
    // A value that is not a string leaves the previous detail in place. An empty string does pass,
    // and the next layout then hides the label.
    if (!detail.isString()) return;
    DetailMessageLabel_->setText(detail.string());
    setNeedsLayout();
}

void QXWalletPaymentResultHeaderView::setAmount(const px::Value& amount) {
    if (!amount.isString() || amount.string().isEmpty()) return;
    // The text is put behind the sign as it comes, without parsing or rounding: "12.50" becomes
    // "¥12.50". The label's frame does not depend on its text, so no layout is requested.
    amountLabel_->setText(px::format("¥%@", amount.string()));
}

void QXWalletPaymentResultHeaderView::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentResultHeaderView>("UIView").registerClass();
}

}  // namespace qxw
