#pragma once
#include <memory>

#include <px/ui/View.h>

namespace px::ui {

class ScrollView;
using ScrollViewRef = std::shared_ptr<ScrollView>;

// The delegate's optional messages, one capability each.
class ScrollViewDelegateDidScroll {
public:
    virtual ~ScrollViewDelegateDidScroll() = default;
    virtual void scrollViewDidScroll(const ScrollViewRef& sv) = 0;
};
class ScrollViewDelegateWillBeginDragging {
public:
    virtual ~ScrollViewDelegateWillBeginDragging() = default;
    virtual void scrollViewWillBeginDragging(const ScrollViewRef& sv) = 0;
};
class ScrollViewDelegateDidEndDragging {
public:
    virtual ~ScrollViewDelegateDidEndDragging() = default;
    virtual void scrollViewDidEndDraggingWillDecelerate(const ScrollViewRef& sv, bool decelerate) = 0;
};
class ScrollViewDelegateWillBeginDecelerating {
public:
    virtual ~ScrollViewDelegateWillBeginDecelerating() = default;
    virtual void scrollViewWillBeginDecelerating(const ScrollViewRef& sv) = 0;
};
class ScrollViewDelegateDidEndDecelerating {
public:
    virtual ~ScrollViewDelegateDidEndDecelerating() = default;
    virtual void scrollViewDidEndDecelerating(const ScrollViewRef& sv) = 0;
};
class ScrollViewDelegateDidEndScrollingAnimation {
public:
    virtual ~ScrollViewDelegateDidEndScrollingAnimation() = default;
    virtual void scrollViewDidEndScrollingAnimation(const ScrollViewRef& sv) = 0;
};

// Seconds an animated offset change and a deceleration take on the clock.
inline constexpr double kScrollAnimationDuration = 0.3;

// A scroll view: the content offset is the bounds origin. Every offset change
// sends didScroll at once; an animated change applies its final offset at
// once and sends didEndScrollingAnimation kScrollAnimationDuration later
// (a newer change cancels the pending end). Offsets set directly are not
// clamped; drags are clamped to the content (with the insets) unless the view
// bounces, and with paging the end offset snaps to a multiple of the bounds size.
class ScrollView : public View {
public:
    static ScrollViewRef create();
    static ScrollViewRef createWithFrame(const Rect& frame);

    Point contentOffset() const { return bounds().origin; }
    void setContentOffset(Point p) { setContentOffsetAnimated(p, false); }
    virtual void setContentOffsetAnimated(Point p, bool animated);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(const EdgeInsets& i) { contentInset_ = i; }
    EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(const EdgeInsets& i) { indicatorInsets_ = i; }
    ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<Object>& d) { delegate_ = d; }

    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool p) { paging_ = p; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool e) { scrollEnabled_ = e; }
    bool bounces() const { return bounces_; }
    void setBounces(bool b) { bounces_ = b; }
    bool alwaysBounceVertical() const { return bounceV_; }
    void setAlwaysBounceVertical(bool b) { bounceV_ = b; }
    bool alwaysBounceHorizontal() const { return bounceH_; }
    void setAlwaysBounceHorizontal(bool b) { bounceH_ = b; }
    bool showsHorizontalScrollIndicator() const { return showsH_; }
    void setShowsHorizontalScrollIndicator(bool s) { showsH_ = s; }
    bool showsVerticalScrollIndicator() const { return showsV_; }
    void setShowsVerticalScrollIndicator(bool s) { showsV_ = s; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool s) { scrollsToTop_ = s; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    // The smallest offset change that shows the rect (content coordinates).
    void scrollRectToVisibleAnimated(const Rect& rect, bool animated);
    // The largest offset the content allows (never below the negative top/left inset).
    Point maximumContentOffset() const;
    Point minimumContentOffset() const;

    // The UI driver's drag: willBeginDragging, the offset moves by -translation
    // (clamped unless bouncing), didScroll, didEndDragging(decelerate); with
    // decelerate, willBeginDecelerating then didEndDecelerating
    // kScrollAnimationDuration later. Nothing when scrolling is off.
    void dragByTranslation(Point translation, bool decelerate);

    String className() const override { return "UIScrollView"; }

protected:
    ScrollView() = default;
    friend struct UiAccess;
    void didScroll();
    Point clamp(Point p) const;

    Size contentSize_;
    EdgeInsets contentInset_, indicatorInsets_;
    std::weak_ptr<Object> delegate_;
    bool paging_ = false, scrollEnabled_ = true, bounces_ = true, bounceV_ = false, bounceH_ = false;
    bool showsH_ = true, showsV_ = true, scrollsToTop_ = true, dragging_ = false, decelerating_ = false;
    unsigned animationGeneration_ = 0;
};

using UIScrollView = ScrollView;

}  // namespace px::ui
