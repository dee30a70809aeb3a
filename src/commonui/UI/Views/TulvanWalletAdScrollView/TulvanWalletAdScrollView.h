/*
 * Declares a banner that is at once the view, the data source and the delegate of the page view
 * inside it. An owner creates it with createWithFrameSupportClose, sets the blocks and passes the
 * URLs; from then on the page view drives it through the overridden callbacks. Those callbacks
 * read imageUrlArray_, so the URLs are changed only through updateWithImageUrlArray, which also
 * reloads.
 */
#pragma once
#include <functional>
#include <memory>

#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/PageControl.h>
#include <px/ui/View.h>

#include "commonui/UI/Views/TulvanWalletPageScrollView/TulvanWalletPageScrollView.h"

namespace qxw {

// A banner of remote images over a cycling page scroll view, with page dots
// and an optional close button. Taps and closing are reported through blocks.
class TulvanWalletAdScrollView : public px::ui::View,
                                 public TulvanWalletPageScrollViewDataSource,
                                 public TulvanWalletPageScrollViewDataSource_timeIntervalOfAutoScrollForPageScrollView,
                                 public TulvanWalletPageScrollViewDelegate_pageScrollViewDidEndDeceleratingAtIndex,
                                 public TulvanWalletPageScrollViewDelegate_pageScrollViewDidSelectPageAtIndex {
    PX_CLASS("TulvanWalletAdScrollView")
    static constexpr long kImageViewTag = 100012;

    static std::shared_ptr<TulvanWalletAdScrollView> createWithFrameSupportClose(const px::ui::Rect& frame,
                                                                                 bool supportClose);
    // Creates the subviews, so it has to run before the other methods, several of which use
    // pageControl_ and pageScrollerView_ without a null check.
    virtual void initWithFrameSupportClose(const px::ui::Rect& frame, bool supportClose);

    bool isSupportClose() const { return isSupportClose_; }
    // Receives the position of the tapped image in the URL array, starting at 0. Both blocks live
    // as long as the view, so one that captures an owning pointer to the view would keep it alive.
    std::function<void(long index)> clickImageViewBlock;
    std::function<void()> clickCloseButtonBlock;
    px::ui::PageControlRef pageControl() const { return pageControl_; }
    std::shared_ptr<TulvanWalletPageScrollView> pageScrollerView() const { return pageScrollerView_; }
    // Null unless the view was created with supportClose true.
    px::ui::ButtonRef closeButton() const { return closeButton_; }
    const px::Array& imageUrlArray() const { return imageUrlArray_; }
    double pageControlHeight() const { return pageControlHeight_; }

    // Shows the pictures at the URLs (texts); cycles and turns every 5 s with more than one.
    void updateWithImageUrlArray(const px::Array& urls);
    // Takes effect at once, as it forces a layout pass; the height also sets how far above the
    // bottom edge the dots begin.
    void setPageControlWithHeightIndicatorMarginPageIndicatorTintColorCurrentPageIndicatorTintColor(
        double height, double margin, const px::ui::ColorRef& dotColor, const px::ui::ColorRef& currentDotColor);
    void closeButtonClicked(const px::ObjectRef& sender);

    void layoutSubviews() override;

    // This and the callbacks below are called by the page view, not by owners.
    long numberOfCellsInPageScrollView(const std::shared_ptr<TulvanWalletPageScrollView>& view) override;
    TulvanWalletPageScrollViewCellRef pageScrollViewCellForIndex(
        const std::shared_ptr<TulvanWalletPageScrollView>& view, long index) override;
    double timeIntervalOfAutoScrollForPageScrollView(const std::shared_ptr<TulvanWalletPageScrollView>& view) override;
    void pageScrollViewDidEndDeceleratingAtIndex(const std::shared_ptr<TulvanWalletPageScrollView>& view,
                                                 long index) override;
    void pageScrollViewDidSelectPageAtIndex(const std::shared_ptr<TulvanWalletPageScrollView>& view,
                                            long index) override;

protected:
    TulvanWalletAdScrollView() = default;
    friend struct px::ui::UiAccess;

private:
    bool isSupportClose_ = false;
    px::ui::PageControlRef pageControl_;
    std::shared_ptr<TulvanWalletPageScrollView> pageScrollerView_;
    px::ui::ButtonRef closeButton_;
    px::Array imageUrlArray_;
    // initWithFrameSupportClose sets this to 18 again, so another height has to be set after
    // initialisation.
    double pageControlHeight_ = 18;
};

}  // namespace qxw
