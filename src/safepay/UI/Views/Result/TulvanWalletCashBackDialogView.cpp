/*
 * Runs a dialog laid over the page: a dark mask, a picture and a red card with three texts and a
 * slide control. It is built hidden; showing it also starts the slider's animation, and dismissing
 * it stops the animation again. When the slider reports that it has finished, the dialog closes
 * itself and then tells its delegate. The image and text setters each touch one view, so they can
 * be called before the dialog is shown.
 */
#include "safepay/UI/Views/Result/TulvanWalletCashBackDialogView.h"

#include <px/rt/Responds.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Make.h>

#include "commonui/Utils/UIColor+CommonUI.h"
#include "safepay/UI/Views/Result/QXWalletResultMetrics.h"

namespace qxw {

using namespace px::ui;
using ResultMetrics::s;

namespace {
// Gives the card's labels their common look. Callers pass font sizes through s(), so the text
// grows with the card.
LabelRef cardLabel(const FontRef& font, const ColorRef& color) {
    auto label = Label::create();
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(TextAlignment::Center);
    label->setBackgroundColor(Color::clearColor());
    return label;
}
}  // namespace

std::shared_ptr<TulvanWalletCashBackDialogView> TulvanWalletCashBackDialogView::createWithFrame(const Rect& frame) {
    auto v = make<TulvanWalletCashBackDialogView>();
    v->initWithFrame(frame);
    return v;
}

void TulvanWalletCashBackDialogView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    maskView_ = View::create();
    maskView_->setBackgroundColor(Color::blackColor());
    maskView_->setAlpha(0.7);
    // The mask takes no touches itself, so one on the dark area goes to the dialog view that
    // contains it.
    maskView_->setUserInteractionEnabled(false);
    addSubview(maskView_);

    headerView_ = ImageView::create();
    addSubview(headerView_);

    cashBackView_ = View::create();
    cashBackView_->setBackgroundColor(CommonUI::colorWithStr("D73532"));
    cashBackView_->layer()->setCornerRadius(s(9));
    cashBackView_->setClipsToBounds(true);
    addSubview(cashBackView_);

    titleLabel_ = cardLabel(Font::boldSystemFontOfSize(s(16)), CommonUI::colorWithStr("FEE834"));
    cashBackView_->addSubview(titleLabel_);
    amountLabel_ = cardLabel(Font::systemFontOfSize(s(30)), Color::whiteColor());
    cashBackView_->addSubview(amountLabel_);
    totalAmountLabel_ = cardLabel(Font::systemFontOfSize(s(16)), Color::whiteColor());
    cashBackView_->addSubview(totalAmountLabel_);

    slideView_ = TulvanWalletCashBackSlideView::createWithFrame(Rect());
    slideView_->setDelegate(self<TulvanWalletCashBackDialogView>());
    cashBackView_->addSubview(slideView_);
    setHidden(true);
    setNeedsLayout();
}

void TulvanWalletCashBackDialogView::layoutSubviews() {
    View::layoutSubviews();
    const double W = frame().width(), H = frame().height();
    maskView_->setFrame(Rect(0, 0, W, H));
    // Picture and card are centred vertically as one block, and the card moves up one point over
    // the picture so that no gap shows between them. In a 320 by 568 frame on a 320-point screen
    // the picture spans 118 to 275 and the card 274 to 449.
    headerView_->setFrame(Rect((W - s(320)) / 2, (H - s(175) - s(157)) / 2, s(320), s(157)));
    cashBackView_->setFrame(Rect((W - s(200)) / 2, headerView_->frame().maxY() - 1, s(200), s(175)));
    titleLabel_->setFrame(Rect(0, s(16), s(200), s(21)));
    amountLabel_->setFrame(Rect(0, titleLabel_->frame().maxY() + s(12), s(200), s(35)));
    totalAmountLabel_->setFrame(Rect(0, amountLabel_->frame().maxY() + s(2), s(200), s(21)));
    // Placed from the card's bottom edge, unlike the labels, which stack from the top. On a
    // 320-point screen the labels end at 107 and the slider spans 122 to 162, with 13 points below
    // it.
    slideView_->setFrame(Rect((s(200) - s(180)) / 2, s(175) - s(40) - s(13), s(180), s(40)));
}

void TulvanWalletCashBackDialogView::setCashBackHeaderImage(const ImageRef& image) { headerView_->setImage(image); }
void TulvanWalletCashBackDialogView::setCashBackTitle(const px::String& text) { titleLabel_->setText(text); }
void TulvanWalletCashBackDialogView::setCashBackAmountDes(const px::String& text) { amountLabel_->setText(text); }
void TulvanWalletCashBackDialogView::setCashBackTotalAmountDes(const px::String& text) {
    totalAmountLabel_->setText(text);
}

void TulvanWalletCashBackDialogView::showCashBackDialog() {
    setHidden(false);
    // The slider was created with an empty frame, so pending layout is done now, before the
    // animation starts, to give it its real size.
    layoutIfNeeded();
    slideView_->startAnimation();
}

void TulvanWalletCashBackDialogView::dismissCashBackDialog() {
    setHidden(true);
    slideView_->stopAnimation();
}

void TulvanWalletCashBackDialogView::didFinishedSaveBalance(const px::ObjectRef&) {
    // Closing comes before the callback, so a delegate that shows the dialog again from
    // didSaveBalance does not have it hidden straight afterwards.
    dismissCashBackDialog();
    if (auto d = px::rt::responds<TulvanWalletCashBackDialogViewDelegate_didSaveBalance>(delegate()))
        d->didSaveBalance(nullptr);
}

void TulvanWalletCashBackDialogView::registerClass() {
    px::rt::ClassBuilder<TulvanWalletCashBackDialogView>("UIView").registerClass();
}

}  // namespace qxw
