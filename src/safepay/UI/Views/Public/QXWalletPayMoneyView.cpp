/*
 * Builds and lays out the cash desk's amount header during drawing. init only sizes the view and
 * asks for a display pass; drawRect then calls updateSubViews, which creates missing subviews,
 * places them from top to bottom and writes the stored texts. Each line takes its top from the one
 * above, so the order of the frame assignments matters. Later passes reuse the same subviews.
 */
#include "safepay/UI/Views/Public/QXWalletPayMoneyView.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

#include <cfloat>
#include <cmath>
#include <px/ui/Make.h>
#include <px/ui/ParagraphStyle.h>
#include <px/ui/Screen.h>
#include <px/ui/StringDrawing.h>

namespace qxw {

using namespace px::ui;

namespace {
ColorRef rgb(int r, int g, int b) { return Color::colorWithRedGreenBlueAlpha(r / 255.0, g / 255.0, b / 255.0, 1); }

LabelRef makeLabel(float fontSize, const ColorRef& color, TextAlignment alignment) {
    auto label = Label::create();
    label->setFont(Font::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    label->setBackgroundColor(Color::clearColor());
    return label;
}

float measure(const px::String& text, float height) {
    // Size 12 has to match the font given to the two original-price labels, or their frames would
    // not fit their texts. The width is in effect unlimited, so the text is measured in full.
    return static_cast<float>(sizeWithFontConstrainedToSizeLineBreakMode(text, Font::systemFontOfSize(12),
                                                                         Size(FLT_MAX, height),
                                                                         LineBreakMode::TruncatingTail)
                                  .width);
}
}  // namespace

std::shared_ptr<QXWalletPayMoneyView> QXWalletPayMoneyView::create() {
    auto v = make<QXWalletPayMoneyView>();
    v->init();
    return v;
}

void QXWalletPayMoneyView::init() {
    const Rect screen = Screen::mainScreen()->bounds();
    // Screens at least 568 points high start from 100, lower ones such as 480 from 95, before
    // scaling.
    const float base = screen.height() >= 568 ? 100.0f : 95.0f;
    View::initWithFrame(Rect(0, 0, screen.width(), QXWalletScaled(base)));
    setBackgroundColor(Color::clearColor());
    // Drawn in the first display pass once shown.
    setNeedsDisplay();
}

void QXWalletPayMoneyView::drawRect(const Rect& rect) {
    View::drawRect(rect);
    updateSubViews();
}

void QXWalletPayMoneyView::updateSubViews() {
    // Each subview is created only while its pointer is null, so repeated drawing adds no
    // duplicates. The accessors return null until the first pass.
    if (!descLabel_) {
        descLabel_ = makeLabel(12, rgb(233, 70, 67), TextAlignment::Center);
        addSubview(descLabel_);
    }
    if (!orginalPriceLabel_) {
        orginalPriceLabel_ = makeLabel(12, rgb(170, 170, 170), TextAlignment::Center);
        addSubview(orginalPriceLabel_);
    }
    if (!orginalPriceMoneyLabel_) {
        orginalPriceMoneyLabel_ = makeLabel(12, rgb(170, 170, 170), TextAlignment::Left);
        addSubview(orginalPriceMoneyLabel_);
    }
    if (!orginalLine_) {
        orginalLine_ = View::create();
        orginalLine_->setBackgroundColor(rgb(170, 170, 170));
        addSubview(orginalLine_);
    }
    if (!payMoneyLabel_) {
        payMoneyLabel_ = makeLabel(45, rgb(17, 17, 17), TextAlignment::Center);
        addSubview(payMoneyLabel_);
    }

    const float sw = QXWalletScreenWidth();
    descLabel_->setFrame(Rect(0, headerSpace_ + 5, sw, QXWalletScaled(17)));
    descLabel_->setText(desc_);

    const double rowTop = descLabel_->frame().maxY() + 5;
    const float rowHeight = QXWalletScaled(15);
    // Set even when the row stays hidden, because the amount below hangs on this label's lower
    // edge and so keeps its place either way.
    orginalPriceLabel_->setFrame(Rect(0, rowTop, 0, rowHeight));

    // A caption alone is enough to show the row; the price part is then empty.
    const bool showRow = originalPrice_.length() > 0 || titleDesc_.length() > 0;
    orginalPriceLabel_->setHidden(!showRow);
    orginalPriceMoneyLabel_->setHidden(!showRow);
    orginalLine_->setHidden(!showRow);
    if (showRow) {
        const px::String price = originalPrice_.isNil() ? px::String::empty() : originalPrice_;
        // A caption from the owner is used as it stands, with no currency sign added. Without one,
        // a price of 20.00 reads 原价¥20.00.
        const px::String caption = titleDesc_.length() > 0 ? titleDesc_ : px::String("原价") + px::String("¥");
        const float whole = measure(caption + price, rowHeight);
        const float captionWidth = measure(caption, rowHeight);
        const float priceWidth = measure(price, rowHeight);
        // Caption and price are centred as one text. With sw = 320, a whole of 80 and a caption of
        // 40, the caption starts at 120 and the price at 160.
        orginalPriceLabel_->setFrame(Rect((sw - whole) / 2, rowTop, captionWidth, rowHeight));
        orginalPriceLabel_->setText(caption);
        orginalPriceMoneyLabel_->setFrame(Rect(orginalPriceLabel_->frame().maxX(), rowTop, priceWidth, rowHeight));
        orginalPriceMoneyLabel_->setText(price);
        const Rect pf = orginalPriceMoneyLabel_->frame();
        // The strike line covers the price alone, at half its height, and leaves the caption
        // clear.
        orginalLine_->setFrame(Rect(pf.x(), pf.y() + pf.height() / 2, pf.width(), 1));
    }

    payMoneyLabel_->setFrame(Rect(0, orginalPriceLabel_->frame().maxY(), sw, QXWalletScaled(42)));
    // An unset amount leaves the currency sign by itself.
    payMoneyLabel_->setText(px::String("¥") + (needToPayPrice_.isNil() ? px::String::empty() : needToPayPrice_));
}

}  // namespace qxw
