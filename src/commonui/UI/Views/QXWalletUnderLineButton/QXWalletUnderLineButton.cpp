/*
 * Strokes a line beneath the button's title in the title's own text colour. The setters store the
 * two insets and ask for a redraw, and drawRect then works out the line from the label's current
 * frame and font.
 */
#include "commonui/UI/Views/QXWalletUnderLineButton/QXWalletUnderLineButton.h"

#include <px/ui/GraphicsContext.h>
#include <px/ui/Label.h>

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXWalletUnderLineButton> QXWalletUnderLineButton::create() {
    auto button = make<QXWalletUnderLineButton>();
    button->initWithFrame(Rect());
    return button;
}

std::shared_ptr<QXWalletUnderLineButton> QXWalletUnderLineButton::underLineButtonWithStartOffsetAndEndOffset(
    double startOffset, double endOffset) {
    auto button = create();
    button->setStartOffset(startOffset);
    button->setEndOffset(endOffset);
    return button;
}

void QXWalletUnderLineButton::setStartOffset(double offset) {
    startOffset_ = offset;
    setNeedsDisplay();
}

void QXWalletUnderLineButton::setEndOffset(double offset) {
    endOffset_ = offset;
    setNeedsDisplay();
}

void QXWalletUnderLineButton::drawRect(const Rect& rect) {
    (void)rect;
    if (startOffset_ <= 0) return;
    auto ctx = UIGraphicsGetCurrentContext();
    auto label = titleLabel();
    if (!ctx || !label) return;
    const Rect f = label->frame();
    // A font descender of -4 makes d -2, so a label whose bottom edge is at 30 gets its line at y
    // 28, inside the frame near the letters.
    const double d = label->font()->descender() + 2;
    const double y = f.origin.y + f.size.height + d;
    ctx->setStrokeColorWithColor(label->textColor());
    ctx->beginPath();
    ctx->moveToPoint(f.origin.x + startOffset_, y);
    ctx->addLineToPoint(f.origin.x + f.size.width - endOffset_, y);
    ctx->strokePath();
}

}  // namespace qxw
