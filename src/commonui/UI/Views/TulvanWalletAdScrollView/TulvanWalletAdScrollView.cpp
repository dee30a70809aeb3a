/*
 * Shows a row of remote images by serving as both data source and delegate of a page scroll view
 * that it owns. updateWithImageUrlArray stores the URLs and triggers a reload; the page view then
 * calls back for the page count, the turning interval and the cells. When a page comes to rest its
 * index goes to the page dots, and taps go out through the blocks. imageUrlArray_ is the state
 * behind these answers, so it has to be set before a reload.
 */
#include "commonui/UI/Views/TulvanWalletAdScrollView/TulvanWalletAdScrollView.h"

#include <px/ui/ImageNamed.h>
#include <px/ui/ImageView.h>

#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

namespace {
// Key of the reuse pool in the page view; asking for a cell and creating one must use the same
// text, or no cell would ever be reused.
const char* const kCellIdentifier = "imageIdentifer";
constexpr double kAutoScrollSeconds = 5.0;
}  // namespace

std::shared_ptr<TulvanWalletAdScrollView> TulvanWalletAdScrollView::createWithFrameSupportClose(const Rect& frame,
                                                                                                bool supportClose) {
    auto view = make<TulvanWalletAdScrollView>();
    view->initWithFrameSupportClose(frame, supportClose);
    return view;
}

void TulvanWalletAdScrollView::initWithFrameSupportClose(const Rect& frame, bool supportClose) {
    initWithFrame(frame);
    isSupportClose_ = supportClose;
    pageControlHeight_ = 18;
    auto me = self<TulvanWalletAdScrollView>();
    pageScrollerView_ = TulvanWalletPageScrollView::createWithFrame(Rect(0, 0, frame.size.width, frame.size.height));
    // The page view keeps its data source and delegate weakly, so this view can own it without a
    // reference cycle.
    pageScrollerView_->setDataSource(me);
    pageScrollerView_->setDelegate(me);
    pageScrollerView_->setCycleScrollEnabled(true);
    addSubview(pageScrollerView_);

    pageControl_ = PageControl::create();
    pageControl_->setCurrentPage(0);
    pageControl_->setIndicatorMargin(6);
    pageControl_->setIndicatorDiameter(7);
    pageControl_->setPageIndicatorTintColor(CommonUI::colorWithStr("0xdddddd"));
    pageControl_->setCurrentPageIndicatorTintColor(CommonUI::colorWithStr("0xe94764"));
    // Added after the page view, so the dots are drawn over the images; the close button, added
    // last, lies on top of both.
    addSubview(pageControl_);

    if (supportClose) {
        closeButton_ = Button::buttonWithType(ButtonType::Custom);
        auto image = CommonUI::qxw_bundleImageNamed("tulvan_wallet_icon_clear@2x");
        closeButton_->setImageForState(image, ControlStateNormal);
        closeButton_->setImageForState(image, ControlStateHighlighted | ControlStateSelected);
        closeButton_->addTargetActionForControlEvents(me, &TulvanWalletAdScrollView::closeButtonClicked,
                                                      ControlEventTouchUpInside, "closeButtonClicked:");
        addSubview(closeButton_);
    }
}

void TulvanWalletAdScrollView::updateWithImageUrlArray(const px::Array& urls) {
    // Stored first, because both setCycleScrollEnabled and reloadData may ask for the count and
    // cells at once.
    imageUrlArray_ = urls;
    pageControl_->setNumberOfPages(static_cast<long>(urls.count()));
    pageScrollerView_->setCycleScrollEnabled(urls.count() > 1);
    // Needed even after the line above, since setCycleScrollEnabled returns without reloading when
    // the setting is unchanged, as when three URLs replace two.
    pageScrollerView_->reloadData();
    setNeedsLayout();
    layoutIfNeeded();
}

void TulvanWalletAdScrollView::
    setPageControlWithHeightIndicatorMarginPageIndicatorTintColorCurrentPageIndicatorTintColor(
        double height, double margin, const ColorRef& dotColor, const ColorRef& currentDotColor) {
    // The height is only remembered here; layoutSubviews turns it into a frame, hence the layout
    // request at the end.
    pageControlHeight_ = height;
    pageControl_->setIndicatorMargin(margin);
    pageControl_->setPageIndicatorTintColor(dotColor);
    pageControl_->setCurrentPageIndicatorTintColor(currentDotColor);
    setNeedsLayout();
    layoutIfNeeded();
}

void TulvanWalletAdScrollView::closeButtonClicked(const px::ObjectRef&) {
    // The view doesn't remove itself; whoever set the block decides what closing means.
    if (clickCloseButtonBlock) clickCloseButtonBlock();
}

void TulvanWalletAdScrollView::layoutSubviews() {
    View::layoutSubviews();
    const Size size = bounds().size;
    // With fewer than two images the dots get no width. A banner 320 by 100 with two images and a
    // height of 18 gets them at y = 82 across the full width.
    const double dotsWidth = imageUrlArray_.count() < 2 ? 0 : size.width;
    pageControl_->setFrame(Rect(0, size.height - pageControlHeight_, dotsWidth, pageControlHeight_));
    // The touch area is a strip 30 wide over the full height at the right edge, where it takes
    // taps instead of the image below.
    if (closeButton_) closeButton_->setFrame(Rect(size.width - 30, 0, 30, size.height));
}

long TulvanWalletAdScrollView::numberOfCellsInPageScrollView(const std::shared_ptr<TulvanWalletPageScrollView>&) {
    return static_cast<long>(imageUrlArray_.count());
}

TulvanWalletPageScrollViewCellRef TulvanWalletAdScrollView::pageScrollViewCellForIndex(
    const std::shared_ptr<TulvanWalletPageScrollView>& view, long index) {
    auto cell = view->dequeueReusableCellWithIdentifier(kCellIdentifier);
    // Only a new cell gets an image view. A reused one already holds it and is found again through
    // the tag.
    if (!cell) {
        cell = TulvanWalletPageScrollViewCell::createWithReuseIdentifier(kCellIdentifier);
        auto imageView = ImageView::createWithFrame(Rect(0, 0, bounds().size.width, bounds().size.height));
        imageView->setTag(kImageViewTag);
        cell->addSubview(imageView);
    }
    auto imageView = std::dynamic_pointer_cast<ImageView>(cell->viewWithTag(kImageViewTag));
    // The index comes from the page view's own count, so it is checked against the current array
    // before use; out of range, the cell is returned without a new image.
    if (imageView && index >= 0 && index < static_cast<long>(imageUrlArray_.count())) {
        sd_setImageWithURL(imageView, imageUrlArray_[static_cast<std::size_t>(index)].stringValue(),
                           CommonUI::qxw_bundleImageNamed("tulvan_main_ad_default@2x"));
    }
    return cell;
}

double TulvanWalletAdScrollView::timeIntervalOfAutoScrollForPageScrollView(
    const std::shared_ptr<TulvanWalletPageScrollView>&) {
    // The page view starts its timer only for an interval above 0, so a single image stays still.
    return imageUrlArray_.count() > 1 ? kAutoScrollSeconds : 0;
}

void TulvanWalletAdScrollView::pageScrollViewDidEndDeceleratingAtIndex(
    const std::shared_ptr<TulvanWalletPageScrollView>&, long index) {
    // This arrives after a swipe and after a timed turn, so the dots follow both. The index is
    // already a position in the URL array, not a scroll position.
    pageControl_->setCurrentPage(index);
}

void TulvanWalletAdScrollView::pageScrollViewDidSelectPageAtIndex(const std::shared_ptr<TulvanWalletPageScrollView>&,
                                                                  long index) {
    if (clickImageViewBlock) clickImageViewBlock(index);
}

}  // namespace qxw
