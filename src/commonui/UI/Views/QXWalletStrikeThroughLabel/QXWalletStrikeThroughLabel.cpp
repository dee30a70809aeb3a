#include "commonui/UI/Views/QXWalletStrikeThroughLabel/QXWalletStrikeThroughLabel.h"

#include <px/ui/GraphicsContext.h>
#include <px/ui/StringDrawing.h>

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXWalletStrikeThroughLabel> QXWalletStrikeThroughLabel::create() { return createWithFrame(Rect()); }

std::shared_ptr<QXWalletStrikeThroughLabel> QXWalletStrikeThroughLabel::createWithFrame(const Rect& frame) {
    auto label = make<QXWalletStrikeThroughLabel>();
    label->initWithFrame(frame);
    return label;
}

void QXWalletStrikeThroughLabel::setStrikeThroughEnabled(bool enabled) {
    strikeThroughEnabled_ = enabled;
    const px::String previous = text();
    setText("");
    setText(previous);
}

void QXWalletStrikeThroughLabel::drawTextInRect(const Rect& rect) {
    Label::drawTextInRect(rect);
    const double w = sizeWithFont(text(), font()).width;
    const double W = rect.size.width, H = rect.size.height;
    Rect line(0, H / 2, w, 1);
    if (textAlignment() == TextAlignment::Right) line = Rect(W - w, H / 2, w, 1);
    else if (textAlignment() == TextAlignment::Center) line = Rect(W / 2 - w / 2, H / 2, w, 1);
    if (!strikeThroughEnabled_) return;
    auto ctx = UIGraphicsGetCurrentContext();
    if (!ctx) return;
    ctx->setFillColorWithColor(textColor());
    ctx->fillRect(line);
}

}  // namespace qxw
