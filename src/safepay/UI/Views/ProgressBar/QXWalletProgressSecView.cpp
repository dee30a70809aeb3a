/*
 * Draws one section as a background with a coloured child view on top, whose width is the progress
 * shown. Filling and clearing both go through moveTo, which sets that width at once or inside an
 * animation block. The width is taken from the bounds at the time of the call, so a section filled
 * before it has its frame must be filled again afterwards.
 */
#include "safepay/UI/Views/ProgressBar/QXWalletProgressSecView.h"

#include <px/ui/Make.h>

namespace qxw {

std::shared_ptr<QXWalletProgressSecView> QXWalletProgressSecView::create() {
    auto v = px::ui::make<QXWalletProgressSecView>();
    v->initWithFrame(px::ui::Rect{});
    return v;
}

px::ui::ColorRef QXWalletProgressSecView::defaultSectionColor() {
    return px::ui::Color::colorWithRedGreenBlueAlpha(0.8, 0.8, 0.8, 1.0);
}

px::ui::ColorRef QXWalletProgressSecView::defaultFillColor() {
    // About 233, 70, 67 on the 0 to 255 scale.
    return px::ui::Color::colorWithRedGreenBlueAlpha(0.9137, 0.2745, 0.2627, 1.0);
}

void QXWalletProgressSecView::initWithFrame(const px::ui::Rect& frame) {
    px::ui::View::initWithFrame(frame);
    movingView_ = px::ui::View::createWithFrame(px::ui::Rect{0, 0, 0, frame.size.height});
    // Only the height follows the section; the width belongs to moveTo.
    movingView_->setAutoresizingMask(px::ui::ViewAutoresizingFlexibleHeight);
    addSubview(movingView_);
    setBgColor(defaultSectionColor());
    // Must come after movingView_ is created, since setFillColor paints that view.
    setFillColor(defaultFillColor());
}

void QXWalletProgressSecView::setBgColor(const px::ui::ColorRef& color) {
    bgColor_ = color;
    setBackgroundColor(color);
}

void QXWalletProgressSecView::setFillColor(const px::ui::ColorRef& color) {
    fillColor_ = color;
    movingView_->setBackgroundColor(color);
}

void QXWalletProgressSecView::moveTo(double width, bool animated) {
    const px::ui::Rect target{0, 0, width, bounds().size.height};
    if (!animated) {
        movingView_->setFrame(target);
        return;
    }
    // The frame change has to lie between begin and commit to be animated, here over 0.33 s at
    // constant speed.
    px::ui::View::beginAnimationsContext("progressBar");
    px::ui::View::setAnimationDuration(0.33);
    px::ui::View::setAnimationCurve(px::ui::ViewAnimationCurve::Linear);
    movingView_->setFrame(target);
    px::ui::View::commitAnimations();
}

void QXWalletProgressSecView::fillWithAnimated(bool animated) { moveTo(bounds().size.width, animated); }

void QXWalletProgressSecView::clearWithAnimated(bool animated) { moveTo(0, animated); }

void QXWalletProgressSecView::registerClass() {
    px::rt::ClassBuilder<QXWalletProgressSecView>("UIView").registerClass();
}

}  // namespace qxw
