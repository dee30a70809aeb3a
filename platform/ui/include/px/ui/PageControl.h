#pragma once
#include <memory>

#include <px/ui/Control.h>
#include <px/ui/Image.h>

namespace px::ui {

class PageControl;
using PageControlRef = std::shared_ptr<PageControl>;

// A page control: dots for numberOfPages, the current one marked.
// currentPage is kept within 0 … numberOfPages - 1. With hidesForSinglePage
// and at most one page it shows no dots (isShowingIndicators NO; `hidden`
// itself is untouched). A tap on the right half goes one page on, on the left
// half one back, and sends value-changed when the page changed.
// sizeForNumberOfPages: 16 points a dot less 9, by 37 high (zero pages: 0 x 37).
class PageControl : public Control {
public:
    static PageControlRef create();
    static PageControlRef createWithFrame(const Rect& frame);
    long numberOfPages() const { return pages_; }
    void setNumberOfPages(long n);
    long currentPage() const { return current_; }
    void setCurrentPage(long p);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool h) { hidesForSinglePage_ = h; }
    bool isShowingIndicators() const { return !(hidesForSinglePage_ && pages_ <= 1) && pages_ > 0; }
    bool defersCurrentPageDisplay() const { return defers_; }
    void setDefersCurrentPageDisplay(bool d) { defers_ = d; }
    void updateCurrentPageDisplay() { displayed_ = current_; }
    long displayedPage() const { return defers_ ? displayed_ : current_; }
    ColorRef pageIndicatorTintColor() const { return indicatorTint_; }
    void setPageIndicatorTintColor(const ColorRef& c) { indicatorTint_ = c; }
    ColorRef currentPageIndicatorTintColor() const { return currentTint_; }
    void setCurrentPageIndicatorTintColor(const ColorRef& c) { currentTint_ = c; }
    // Dot spacing and diameter (points) and dot images in place of the tints:
    // recorded for banners that style their dots (0 / nil: the defaults).
    double indicatorMargin() const { return indicatorMargin_; }
    void setIndicatorMargin(double m) { indicatorMargin_ = m; }
    double indicatorDiameter() const { return indicatorDiameter_; }
    void setIndicatorDiameter(double d) { indicatorDiameter_ = d; }
    ImageRef pageIndicatorImage() const { return indicatorImage_; }
    void setPageIndicatorImage(const ImageRef& i) { indicatorImage_ = i; }
    ImageRef currentPageIndicatorImage() const { return currentImage_; }
    void setCurrentPageIndicatorImage(const ImageRef& i) { currentImage_ = i; }
    Size sizeForNumberOfPages(long n) const;
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(pages_); }
    void touchesEndedWithEvent(const TouchSet& touches, const EventRef& event) override;
    String className() const override { return "UIPageControl"; }

protected:
    PageControl() = default;
    friend struct UiAccess;
    long pages_ = 0, current_ = 0, displayed_ = 0;
    bool hidesForSinglePage_ = false, defers_ = false;
    double indicatorMargin_ = 0, indicatorDiameter_ = 0;
    ImageRef indicatorImage_, currentImage_;
    ColorRef indicatorTint_, currentTint_;
};

using UIPageControl = PageControl;

}  // namespace px::ui
