/*
 * Builds the slide strip, moves its knob under a pan gesture and steps the arrows' opacity on a
 * display link. Dragging and pulsing take turns: the start of a drag stops the link, and a drag
 * that ends too short puts the knob back and starts the link again. A drag that ends past the
 * middle locks the knob at the right end and tells the delegate. Building the view does not start
 * the pulse; startAnimation does, and its ticks need the arrows that initWithFrame makes.
 */
#include "safepay/UI/Views/Result/TulvanWalletCashBackSlideView.h"

#include <px/rt/Responds.h>
#include <px/ui/Font.h>
#include <px/ui/Make.h>

#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "safepay/UI/Views/Result/QXWalletResultMetrics.h"

namespace qxw {

using namespace px::ui;
using ResultMetrics::s;

namespace {
constexpr double kArrowRestAlpha = 0.1;
// Must equal the length of the inner arrays of alphas_, since showStep takes the step modulo this
// number as its index.
constexpr std::size_t kSteps = 13;
}  // namespace

std::shared_ptr<TulvanWalletCashBackSlideView> TulvanWalletCashBackSlideView::createWithFrame(const Rect& frame) {
    auto v = make<TulvanWalletCashBackSlideView>();
    v->initWithFrame(frame);
    return v;
}

void TulvanWalletCashBackSlideView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    // One row per arrow, one column per step. Each row is the row above moved one step later, so
    // the 0.8 peak falls on steps 1, 2, 3 and 4 for arrows 0 to 3 and the light runs to the right.
    alphas_ = {{{0.6, 0.8, 0.6, 0.4, 0.2, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2, 0.4},
                {0.4, 0.6, 0.8, 0.6, 0.4, 0.2, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.2},
                {0.2, 0.4, 0.6, 0.8, 0.6, 0.4, 0.2, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1},
                {0.1, 0.2, 0.4, 0.6, 0.8, 0.6, 0.4, 0.2, 0.1, 0.1, 0.1, 0.1, 0.1}}};

    backgroundImageView_ = ImageView::create();
    backgroundImageView_->setImage(CommonUI::qxw_bundleImageNamed(px::String("tulvan_wallet_new_slidebox_bg@3x")));
    addSubview(backgroundImageView_);

    slideLabel_ = Label::create();
    slideLabel_->setBackgroundColor(CommonUI::colorWithStr("FECE2F"));
    slideLabel_->layer()->setCornerRadius(s(3));
    slideLabel_->setClipsToBounds(true);
    slideLabel_->setText("存入余额");
    slideLabel_->setFont(Font::boldSystemFontOfSize(s(16)));
    slideLabel_->setTextColor(CommonUI::colorWithStr("A10F0C"));
    slideLabel_->setTextAlignment(TextAlignment::Center);
    slideLabel_->setUserInteractionEnabled(true);
    // The pan is attached to the knob, not to the strip, so a drag has to begin on the knob. The
    // callback holds the view weakly, because the view owns the label that owns the recognizer.
    auto pan = PanGestureRecognizer::create();
    std::weak_ptr<TulvanWalletCashBackSlideView> weak = self<TulvanWalletCashBackSlideView>();
    pan->addTarget(weak, [weak](const GestureRecognizerRef& g) {
        if (auto self = weak.lock()) self->handleGesture(g);
    });
    pan->setDelegate(weak);
    slideLabel_->addGestureRecognizer(pan);
    addSubview(slideLabel_);

    for (auto& arrow : arrows_) {
        arrow = ImageView::create();
        arrow->setImage(CommonUI::qxw_bundleImageNamed(px::String("tulvan_wallet_new_slide_arrows@3x")));
        arrow->setAlpha(kArrowRestAlpha);
        addSubview(arrow);
    }
    setNeedsLayout();
}

void TulvanWalletCashBackSlideView::layoutSubviews() {
    View::layoutSubviews();
    const double w = frame().width(), h = frame().height();
    backgroundImageView_->setFrame(Rect(0, 0, w, h));
    // The knob keeps the place a drag gave it.
    if (slideLabel_->frame().width() == 0) slideLabel_->setFrame(Rect(2, (h - s(36)) / 2, s(85), s(36)));
    // Centres the row of four arrows and three gaps between the knob's resting right edge and the
    // strip's end. If s(k) were k and w 280, x would be (280 + 2 + 85 - 72 - 6) / 2 = 144.5,
    // leaving 57.5 free on both sides.
    double x = (w + 2 + s(85) - 4 * s(18) - 3 * s(2)) / 2;
    for (auto& arrow : arrows_) {
        arrow->setFrame(Rect(x, (h - s(19)) / 2, s(18), s(19)));
        x += s(18) + s(2);
    }
}

// Both limits are positions of the knob's centre, which keep its edge 2 away from the strip's end.
double TulvanWalletCashBackSlideView::knobLeft() const { return s(85) / 2 + 2; }
double TulvanWalletCashBackSlideView::knobRight() const { return frame().width() - s(85) / 2 - 2; }

void TulvanWalletCashBackSlideView::startAnimation() {
    // A link that is already running is kept; a second one would double the speed and the first
    // could no longer be stopped.
    if (displayLink_) return;
    std::weak_ptr<TulvanWalletCashBackSlideView> weak = self<TulvanWalletCashBackSlideView>();
    displayLink_ = DisplayLink::displayLinkWithTarget(weak, [weak](const DisplayLinkRef&) {
        if (auto self = weak.lock()) self->tick();
    });
    // One tick for every third screen refresh: at 60 Hz that is 20 steps a second, or 0.65 seconds
    // for a round of 13.
    displayLink_->setFrameInterval(3);
    displayLink_->addToRunLoop();
}

void TulvanWalletCashBackSlideView::stopAnimation() {
    if (displayLink_) {
        displayLink_->setPaused(true);
        displayLink_->invalidate();
        displayLink_ = nullptr;
    }
    for (auto& arrow : arrows_) arrow->setAlpha(kArrowRestAlpha);
}

void TulvanWalletCashBackSlideView::tick() {
    // Advances before showing, so the first tick shows step 1. stopAnimation leaves the index
    // alone, and a restart goes on from there.
    currentIndex_ = (currentIndex_ + 1) % kSteps;
    showStep(currentIndex_);
}

void TulvanWalletCashBackSlideView::showStep(unsigned long step) {
    for (std::size_t i = 0; i < arrows_.size(); ++i) arrows_[i]->setAlpha(alphas_[i][step % kSteps]);
}

void TulvanWalletCashBackSlideView::handleGesture(const GestureRecognizerRef& gesture) {
    auto pan = std::dynamic_pointer_cast<PanGestureRecognizer>(gesture);
    if (!pan) return;
    auto self = shared_from_this();
    auto me = std::static_pointer_cast<View>(self);
    const double x = slideLabel_->center().x + pan->translationInView(me).x;
    const double y = slideLabel_->center().y;
    switch (gesture->state()) {
    case GestureRecognizerState::Began:
        stopAnimation();
        break;
    case GestureRecognizerState::Changed:
        // A move that would pass the left limit is dropped, while one past the right limit is cut
        // to it.
        if (x >= knobLeft()) slideLabel_->setCenter(Point{std::min(x, knobRight()), y});
        // Resets the translation after it has been used, so the next event brings only the new
        // movement. Without this, x would add the whole drag again at each event.
        pan->setTranslationInView(Point{0, 0}, me);
        break;
    case GestureRecognizerState::Ended:
        // The knob's centre decides: on a strip 300 wide the drag must end beyond 151.
        if (x > (frame().width() + 2) / 2) {
            slideLabel_->setCenter(Point{knobRight(), y});
            // A finished slide cannot be dragged again, so the delegate is told once; nothing in
            // this class turns the knob on again.
            slideLabel_->setUserInteractionEnabled(false);
            if (auto d = px::rt::responds<TulvanWalletCashBackSlideViewDelegate_didFinishedSaveBalance>(delegate()))
                d->didFinishedSaveBalance(nullptr);
        } else {
            slideLabel_->setCenter(Point{knobLeft(), y});
            startAnimation();
        }
        break;
    default:
        break;
    }
}

void TulvanWalletCashBackSlideView::registerClass() {
    px::rt::ClassBuilder<TulvanWalletCashBackSlideView>("UIView").registerClass();
}

}  // namespace qxw
