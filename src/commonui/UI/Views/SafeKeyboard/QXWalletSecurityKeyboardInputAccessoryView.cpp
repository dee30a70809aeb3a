/*
 * Lays out and animates the bar that sits above the number pad. initSubviews creates the views,
 * with frames computed by the config class from the bar's bounds, and starts the logo's one-time
 * flip; layoutSubviews later recomputes the background, button, title and logo frames through
 * updateSubviews. Both paths finish the title and logo with centreLogoAndTitle. The bar's button
 * stays disabled until setAccessoryViewCanClickSelectorTarget enables it and adds an action.
 */
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardInputAccessoryView.h"

#include <cmath>

#include <px/dispatch/Queue.h>
#include <px/ui/Make.h>
#include <px/ui/Screen.h>

#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardConfig.h"

namespace qxw {

using namespace px::ui;
using Config = QXWalletSecurityKeyboardConfig;

std::shared_ptr<QXWalletSecurityKeyboardInputAccessoryView> QXWalletSecurityKeyboardInputAccessoryView::createWithFrame(
    const Rect& frame) {
    auto bar = make<QXWalletSecurityKeyboardInputAccessoryView>();
    bar->initWithFrame(frame);
    return bar;
}

void QXWalletSecurityKeyboardInputAccessoryView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    initSubviews();
}

void QXWalletSecurityKeyboardInputAccessoryView::initSubviews() {
    // Set before the logo is built, because its two layers take backgroundColor() as their fill.
    setBackgroundColor(Color::whiteColor());
    const Rect b = bounds();

    bgView_ = ImageView::createWithFrame(b);
    bgView_->setBackgroundColor(Config::accessoryBgColor());
    addSubview(bgView_);

    accessoryBtn_ = Button::buttonWithType(ButtonType::Custom);
    accessoryBtn_->setFrame(b);
    accessoryBtn_->setEnabled(false);
    addSubview(accessoryBtn_);

    auto line = View::createWithFrame(Rect(0, 0, b.width(), 0.5));
    line->setBackgroundColor(Config::accessoryLineColor());
    addSubview(line);

    accTitleLabel_ = Label::createWithFrame(Config::accessoryTitleFrameWithAccessoryFrame(b));
    accTitleLabel_->setBackgroundColor(Color::clearColor());
    accTitleLabel_->setFont(Config::accessoryTitleFont());
    accTitleLabel_->setTextColor(Config::accessoryTitleColor());
    accTitleLabel_->setText(Config::accessoryTitleName());
    addSubview(accTitleLabel_);

    logoImageView_ = ImageView::createWithFrame(Config::accessoryLogoFrameWithAccessoryFrame(b));
    logoImageView_->setHidden(false);
    const Rect logo = logoImageView_->frame();
    layerAtXYZColorTransformImageSuperView(logo.width() / 2, logo.height() / 2, 0, backgroundColor(),
                                           Transform3D::identity(), Config::accessoryIconFirstImge(), logoImageView_);
    // The lock is turned over so that it reads correctly once the logo is mirrored.
    layerAtXYZColorTransformImageSuperView(logo.width() / 2, logo.height() / 2, 0, backgroundColor(),
                                           Transform3D::makeRotation(M_PI, 0, 1, 0), Config::accessoryIconSecondImge(),
                                           logoImageView_);
    auto layers = logoImageView_->layer()->sublayers();
    // Index 0 is the check mark and index 1 the lock, in the order they were added. The flip
    // relies on the same count and order when it swaps them, so a third layer here would stop both
    // steps.
    if (layers.size() == 2) {
        layers[0]->setHidden(false);
        layers[1]->setHidden(true);
    }
    scheduleLogoAnimation();
    addSubview(logoImageView_);

    centreLogoAndTitle();

    arrImageView_ = ImageView::createWithFrame(Config::accessoryArrFrameWithAccessoryFrame(b));
    arrImageView_->setBackgroundColor(Color::clearColor());
    arrImageView_->setImage(Config::accessoryArrImage());
    addSubview(arrImageView_);
}

// The check mark flips over (0.4 s) and comes up as the lock; once per bar.
void QXWalletSecurityKeyboardInputAccessoryView::scheduleLogoAnimation() {
    // Pending blocks hold the logo weakly, so a bar released before they run is not kept alive and
    // they simply return.
    std::weak_ptr<ImageView> weakLogo = logoImageView_;
    px::dispatch::Queue::main()->after(0.6, [weakLogo] {
        auto logo = weakLogo.lock();
        if (!logo) return;
        View::animateWithDurationAnimations(0.4, [weakLogo] {
            if (auto l = weakLogo.lock()) l->setTransform(AffineTransform::makeScale(-1, 1));
        });
        // The flip starts at 0.6 s and lasts 0.4 s, so this swap at about 0.8 s falls midway,
        // around when the x scale passes through 0 on its way from 1 to -1 and the logo is
        // edge-on.
        px::dispatch::Queue::main()->after(0.2, [weakLogo] {
            auto l = weakLogo.lock();
            if (!l) return;
            auto layers = l->layer()->sublayers();
            if (layers.size() != 2) return;
            layers[0]->setHidden(true);
            layers[1]->setHidden(false);
        });
    });
}

// Centres the group of logo, gap and title on the screen.
void QXWalletSecurityKeyboardInputAccessoryView::centreLogoAndTitle() {
    const double screenWidth = Screen::mainScreen()->bounds().width();
    // Moving both by the same d keeps the gap between them. With a screen of 375, the logo
    // starting at 114 and the title ending at 240, d is (375 - 240 - 114) / 2 = 10.5, leaving
    // 124.5 on each side. Running it again gives 0, so repeated calls do not drift.
    const double d = (screenWidth - accTitleLabel_->frame().maxX() - logoImageView_->frame().minX()) / 2;
    const Point logo = logoImageView_->center(), title = accTitleLabel_->center();
    logoImageView_->setCenter(Point(logo.x + d, logo.y));
    accTitleLabel_->setCenter(Point(title.x + d, title.y));
}

void QXWalletSecurityKeyboardInputAccessoryView::setAccessoryViewCanClickSelectorTarget(bool canClick,
                                                                                        const px::String& selector,
                                                                                        const px::ObjectRef& target) {
    accessoryBtn_->setEnabled(canClick);
    arrImageView_->setHidden(!canClick);
    // Actions add up: passing false only disables the button, so those added earlier run again
    // after a later true.
    if (canClick) accessoryBtn_->addTargetActionForControlEvents(target, selector, ControlEventTouchUpInside);
}

void QXWalletSecurityKeyboardInputAccessoryView::setAccessoryViewCanClickSelectorTarget(
    bool canClick, const px::String& selector, const std::weak_ptr<px::Object>& target, Control::Action action) {
    accessoryBtn_->setEnabled(canClick);
    arrImageView_->setHidden(!canClick);
    if (canClick) accessoryBtn_->addTarget(target, selector, std::move(action), ControlEventTouchUpInside);
}

LayerRef QXWalletSecurityKeyboardInputAccessoryView::layerAtXYZColorTransformImageSuperView(
    double x, double y, double z, const ColorRef& color, const Transform3D& transform, const ImageRef& image,
    const ViewRef& superView) {
    auto layer = Layer::layer();
    layer->setBackgroundColor(color);
    layer->setContents(image);
    // The size is read once from the view's frame, so the view needs its frame before this call.
    // Positioned at half of that size, the layer fills the view.
    layer->setBounds(Rect(0, 0, superView->frame().width(), superView->frame().height()));
    layer->setPosition(Point(x, y));
    layer->setZPosition(z);
    layer->setTransform(transform);
    superView->layer()->addSublayer(layer);
    return layer;
}

void QXWalletSecurityKeyboardInputAccessoryView::layoutSubviews() {
    View::layoutSubviews();
    updateSubviews();
}

void QXWalletSecurityKeyboardInputAccessoryView::updateSubviews() {
    const Rect b = bounds();
    bgView_->setFrame(b);
    accessoryBtn_->setFrame(b);
    // Both frames start afresh from the bounds, undoing the earlier centring shift before it is
    // worked out again.
    accTitleLabel_->setFrame(Config::accessoryTitleFrameWithAccessoryFrame(b));
    logoImageView_->setFrame(Config::accessoryLogoFrameWithAccessoryFrame(b));
    centreLogoAndTitle();
}

}  // namespace qxw
