/*
 * Draws the coupon strip as a box of fixed size, centred horizontally in the view. The lines, the
 * icon and both labels are children of the background image view, so their frames are in box
 * coordinates and move with it. Pictures and labels are created once in initWithFrame, and since
 * no frame depends on the text, the setters need no new layout. None of these sizes scale with the
 * screen.
 */
#include "safepay/UI/Views/Result/QXWalletRedEnvelopeView.h"

#include <px/device/DeviceInfo.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Make.h>

#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

namespace {
constexpr double kBoxWidth = 240;
// Has to equal defaultHeight(), which the footer uses both for this view's frame and for its own
// total height.
constexpr double kBoxHeight = 130;

ImageViewRef bundleImageView(const char* name) {
    auto view = ImageView::create();
    view->setImage(CommonUI::qxw_bundleImageNamed(px::String(name)));
    return view;
}
}  // namespace

std::shared_ptr<QXWalletRedEnvelopeView> QXWalletRedEnvelopeView::createWithFrame(const Rect& frame) {
    auto v = make<QXWalletRedEnvelopeView>();
    v->initWithFrame(frame);
    return v;
}

void QXWalletRedEnvelopeView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    backgroundImageView_ = ImageView::create();
    backgroundImageView_->setClipsToBounds(true);
    backgroundImageView_->setBackgroundColor(Color::clearColor());
    const bool eightOrLater = px::device::DeviceInfo().systemVersionAtLeast("8.0");
    const double cap = eightOrLater ? 10 : 20;
    // Picture and insets are chosen as a pair by system version: 10 points from 8.0 on, 20 before.
    // The insets keep the corners unstretched when the picture fills the box. If the picture
    // cannot be loaded the background stays empty, but the other views are still added to it, so
    // the texts remain visible.
    if (auto image = CommonUI::qxw_bundleImageNamed(
            px::String(eightOrLater ? "tulvan_wallet_redenvelopes_bg8@3x" : "tulvan_wallet_redenvelopes_bg7@2x")))
        backgroundImageView_->setImage(image->resizableImageWithCapInsets(EdgeInsets(cap, cap, cap, cap)));
    addSubview(backgroundImageView_);

    leftLineImageView_ = bundleImageView("tulvan_wallet_redenvelopes_left@3x");
    backgroundImageView_->addSubview(leftLineImageView_);
    rightLineImageView_ = bundleImageView("tulvan_wallet_redenvelopes_right@3x");
    backgroundImageView_->addSubview(rightLineImageView_);
    yuanImageView_ = bundleImageView("tulvan_wallet_yuan_icon@3x");
    backgroundImageView_->addSubview(yuanImageView_);

    titleLabel_ = Label::create();
    titleLabel_->setFont(Font::boldSystemFontOfSize(17));
    titleLabel_->setTextColor(CommonUI::colorWithStr("FFEF3C"));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setBackgroundColor(Color::clearColor());
    backgroundImageView_->addSubview(titleLabel_);

    detailLabel_ = Label::create();
    detailLabel_->setFont(Font::systemFontOfSize(12));
    detailLabel_->setTextColor(Color::whiteColor());
    detailLabel_->setNumberOfLines(3);
    detailLabel_->setTextAlignment(TextAlignment::Left);
    detailLabel_->setBackgroundColor(Color::clearColor());
    backgroundImageView_->addSubview(detailLabel_);
    setNeedsLayout();
}

void QXWalletRedEnvelopeView::layoutSubviews() {
    View::layoutSubviews();
    // In a view 320 points wide the box starts at 40. In one narrower than 240 the x turns
    // negative and the box overhangs equally on both sides.
    backgroundImageView_->setFrame(Rect((frame().width() - kBoxWidth) / 2, 0, kBoxWidth, kBoxHeight));
    leftLineImageView_->setFrame(Rect(0, 20, 120, 16));
    rightLineImageView_->setFrame(Rect(120, 20, 120, 16));
    // The two lines are 120 wide each and meet at the middle of the box. The icon lies over that
    // seam and was added after them, so it is drawn on top.
    yuanImageView_->setFrame(Rect(103, 10, 33, 33));
    titleLabel_->setFrame(Rect(0, yuanImageView_->frame().maxY() + 8, kBoxWidth, 20));
    const double top = titleLabel_->frame().maxY();
    // The icon ends at 43, so the title spans 51 to 71. The detail then starts at 78.5 and is 130
    // - 71 - 15 = 44 high, which leaves 7.5 points above it and 7.5 below.
    detailLabel_->setFrame(Rect(20, top + 7.5, 200, kBoxHeight - top - 15));
}

void QXWalletRedEnvelopeView::setTitle(const px::String& title) { titleLabel_->setText(title); }
void QXWalletRedEnvelopeView::setDetail(const px::String& detail) { detailLabel_->setText(detail); }

void QXWalletRedEnvelopeView::registerClass() {
    px::rt::ClassBuilder<QXWalletRedEnvelopeView>("UIView").registerClass();
}

}  // namespace qxw
