/*
 * Implements three small controls: a fixed-size two-state switch, a page indicator stepped by
 * taps, and a spinner whose visibility can follow its animation state. The two touch-driven
 * controls change their own state first, then send a value-changed event, and finally pass the
 * touch on to Control.
 */
#include <px/ui/ActivityIndicatorView.h>
#include <px/ui/PageControl.h>
#include <px/ui/Switch.h>

#include <algorithm>

namespace px::ui {

// ----- Switch -----

SwitchRef Switch::create() { return createWithFrame(Rect()); }

SwitchRef Switch::createWithFrame(const Rect& frame) {
    auto s = make<Switch>();
    s->initWithFrame(frame);
    return s;
}

void Switch::initWithFrame(const Rect& frame) {
    Control::initWithFrame(frame);
    setFrame(frame);
}

// Keeps the origin but replaces any requested size with 51 by 31.
void Switch::setFrame(const Rect& frame) { Control::setFrame(Rect(frame.origin, Size(51, 31))); }

void Switch::touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) {
    // Keeps the object alive if an event handler drops the last other reference, since the base
    // call below still uses it.
    auto keep = self<Switch>();
    if (!touches.empty() && inTrackingArea(touches.front())) {
        setOn(!on_);
        sendEvents(ControlEventValueChanged, event);
    }
    Control::touchesEndedWithEvent(touches, event);
}

// ----- Page control -----

PageControlRef PageControl::create() { return createWithFrame(Rect()); }

PageControlRef PageControl::createWithFrame(const Rect& frame) {
    auto p = make<PageControl>();
    p->initWithFrame(frame);
    return p;
}

void PageControl::setNumberOfPages(long n) {
    pages_ = std::max(0L, n);
    // Clamps the current page again to the new count: page 4 of 5 becomes page 2 when only 3
    // remain.
    setCurrentPage(current_);
    // Updates the shown page even when deferral is on, because the old one may no longer exist.
    displayed_ = current_;
    setNeedsDisplay();
}

void PageControl::setCurrentPage(long p) {
    // The inner max keeps the range valid with no pages, where the result is 0.
    current_ = std::clamp(p, 0L, std::max(0L, pages_ - 1));
    if (!defers_) displayed_ = current_;
    setNeedsDisplay();
}

// Every page adds 16 and 9 comes off once, so 3 pages give 39. Zero or fewer pages give no width,
// but the height stays 37.
Size PageControl::sizeForNumberOfPages(long n) const { return Size(n > 0 ? double(n) * 16 - 9 : 0, 37); }

void PageControl::touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) {
    auto keep = self<PageControl>();
    if (!touches.empty() && inTrackingArea(touches.front()) && isShowingIndicators()) {
        Point p = touches.front()->locationInView(self<View>());
        long before = current_;
        setCurrentPage(p.x >= bounds().midX() ? current_ + 1 : current_ - 1);
        // At the first or last page the clamp can undo the step, and then no event is sent.
        if (current_ != before) sendEvents(ControlEventValueChanged, event);
    }
    Control::touchesEndedWithEvent(touches, event);
}

// ----- Activity indicator -----

ActivityIndicatorViewRef ActivityIndicatorView::createWithActivityIndicatorStyle(ActivityIndicatorViewStyle style) {
    auto v = make<ActivityIndicatorView>();
    v->style_ = style;
    double side = style == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
    v->initWithFrame(Rect(0, 0, side, side));
    v->setHidden(true);
    v->userInteractionEnabled_ = false;
    return v;
}

ActivityIndicatorViewRef ActivityIndicatorView::createWithFrame(const Rect& frame) {
    // The style's own size is replaced by the frame, though sizeThatFits still reports 20 by 20.
    auto v = createWithActivityIndicatorStyle(ActivityIndicatorViewStyle::White);
    v->setFrame(frame);
    return v;
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    if (hidesWhenStopped_) setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool h) {
    hidesWhenStopped_ = h;
    // Takes effect at once when stopped; a running spinner stays as it is until stopAnimating.
    if (!animating_) setHidden(h);
}

Size ActivityIndicatorView::sizeThatFits(Size) const {
    double side = style_ == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
    return Size(side, side);
}

}  // namespace px::ui
