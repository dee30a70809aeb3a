/*
 * Scrolls by moving the origin of the view's bounds and telling a delegate about each step it
 * implements. Offsets jump to their new value at once; "animated" and "decelerating" only delay
 * the later callbacks, or the final settle, by a timer on the main queue. Every programmatic
 * scroll and every accepted drag bumps a shared generation counter, and a timer that finds a
 * different count does nothing.
 */
#include <px/ui/ScrollView.h>

#include <algorithm>
#include <cmath>

#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>

namespace px::ui {

ScrollViewRef ScrollView::create() { return createWithFrame(Rect()); }

ScrollViewRef ScrollView::createWithFrame(const Rect& frame) {
    auto s = make<ScrollView>();
    s->initWithFrame(frame);
    s->setClipsToBounds(true);
    return s;
}

void ScrollView::didScroll() {
    if (auto d = rt::responds<ScrollViewDelegateDidScroll>(delegate_)) d->scrollViewDidScroll(self<ScrollView>());
}

// Takes the offset as given, without clamping, so callers that need a legal position clamp first.
// The end callback is queued only when the offset really changed and animation was asked for.
void ScrollView::setContentOffsetAnimated(Point p, bool animated) {
    Rect b = bounds();
    bool changed = b.origin.x != p.x || b.origin.y != p.y;
    // Bumped even when the offset stays the same, so any call cancels a pending end callback or
    // settle.
    unsigned gen = ++animationGeneration_;
    if (changed) {
        b.origin = p;
        setBounds(b);
        didScroll();
    }
    if (animated && changed) {
        // Held weakly so that the queued callback doesn't prolong the view's life.
        std::weak_ptr<ScrollView> w = self<ScrollView>();
        dispatch::Queue::main()->after(kScrollAnimationDuration, [w, gen] {
            auto s = w.lock();
            if (!s || s->animationGeneration_ != gen) return;
            if (auto d = rt::responds<ScrollViewDelegateDidEndScrollingAnimation>(s->delegate_))
                d->scrollViewDidEndScrollingAnimation(s);
        });
    }
}

Point ScrollView::minimumContentOffset() const { return Point(-contentInset_.left, -contentInset_.top); }

Point ScrollView::maximumContentOffset() const {
    Size sz = bounds().size;
    Point mn = minimumContentOffset();
    // The outer max keeps the maximum from dropping below the minimum, which std::clamp requires.
    // Content 300 wide in a 320 wide view without insets gives max(0, -20) = 0, so it can't
    // scroll.
    return Point(std::max(mn.x, contentSize_.width + contentInset_.right - sz.width),
                 std::max(mn.y, contentSize_.height + contentInset_.bottom - sz.height));
}

Point ScrollView::clamp(Point p) const {
    Point mn = minimumContentOffset(), mx = maximumContentOffset();
    return Point(std::clamp(p.x, mn.x, mx.x), std::clamp(p.y, mn.y, mx.y));
}

void ScrollView::scrollRectToVisibleAnimated(const Rect& rect, bool animated) {
    Rect b = bounds();
    Point o = b.origin;
    auto fit = [](double off, double len, double r0, double rlen) {
        if (r0 < off) return r0;
        // With offset 0 and length 100, a rect at 150 of length 30 gives min(150, 80) = 80, just
        // enough to show its end. One of length 120 gives min(150, 170) = 150, so an oversized
        // rect shows its start.
        if (r0 + rlen > off + len) return std::min(r0, r0 + rlen - len);
        return off;
    };
    o.x = fit(o.x, b.size.width, rect.origin.x, rect.size.width);
    o.y = fit(o.y, b.size.height, rect.origin.y, rect.size.height);
    setContentOffsetAnimated(clamp(o), animated);
}

void ScrollView::dragByTranslation(Point translation, bool decelerate) {
    if (!scrollEnabled_) return;
    auto me = self<ScrollView>();
    dragging_ = true;
    ++animationGeneration_;
    if (auto d = rt::responds<ScrollViewDelegateWillBeginDragging>(delegate_)) d->scrollViewWillBeginDragging(me);
    Point o = contentOffset();
    o.x -= translation.x;
    o.y -= translation.y;
    Point target = clamp(o);
    if (paging_) {
        Size sz = bounds().size;
        if (sz.width > 0) target.x = std::round(target.x / sz.width) * sz.width;
        if (sz.height > 0) target.y = std::round(target.y / sz.height) * sz.height;
        // Rounding to a page can overshoot: 500 in a 320 wide view rounds to 640, which a maximum
        // of 600 pulls back.
        target = clamp(target);
    }
    // A bouncing view may be pulled past the edge while the finger is down.
    Point during = bounces_ ? o : target;
    Rect b = bounds();
    if (b.origin.x != during.x || b.origin.y != during.y) {
        b.origin = during;
        setBounds(b);
        didScroll();
    }
    dragging_ = false;
    if (auto d = rt::responds<ScrollViewDelegateDidEndDragging>(delegate_))
        d->scrollViewDidEndDraggingWillDecelerate(me, decelerate);
    // Holds a strong reference, so the view outlives the delay.
    auto settle = [me, target] {
        Rect r = me->bounds();
        if (r.origin.x != target.x || r.origin.y != target.y) {
            r.origin = target;
            me->setBounds(r);
            me->didScroll();
        }
    };
    if (!decelerate) {
        settle();
        return;
    }
    decelerating_ = true;
    if (auto d = rt::responds<ScrollViewDelegateWillBeginDecelerating>(delegate_))
        d->scrollViewWillBeginDecelerating(me);
    // Read after the delegate callbacks, so only a scroll or drag that starts later cancels the
    // settle.
    unsigned gen = animationGeneration_;
    dispatch::Queue::main()->after(kScrollAnimationDuration, [me, gen, settle] {
        if (me->animationGeneration_ != gen) return;
        settle();
        me->decelerating_ = false;
        if (auto d = rt::responds<ScrollViewDelegateDidEndDecelerating>(me->delegate_))
            d->scrollViewDidEndDecelerating(me);
    });
}

}  // namespace px::ui
