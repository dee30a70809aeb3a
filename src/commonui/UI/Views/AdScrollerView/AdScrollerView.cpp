#include "commonui/UI/Views/AdScrollerView/AdScrollerView.h"

#include <px/rt/Responds.h>
#include <px/ui/GestureRecognizer.h>
#include <px/ui/ImageNamed.h>

#include "commonui/Utils/UIImage+CommonUI.h"

namespace qxw {

using namespace px::ui;

namespace {
constexpr double kAutoScrollSeconds = 5.0;
constexpr double kDotStripHeight = 14;
}  // namespace

AdScrollerViewRef AdScrollerView::createWithFrameImageUrlArrayTitleArray(const Rect& frame, const px::Array& urls,
                                                                         const px::Array& titles) {
    auto view = make<AdScrollerView>();
    view->initWithFrameImageUrlArrayTitleArray(frame, urls, titles);
    return view;
}

AdScrollerViewRef AdScrollerView::createWithFrameImageUrlArrayTitleArrayWithClose(const Rect& frame,
                                                                                  const px::Array& urls,
                                                                                  const px::Array& titles,
                                                                                  bool withClose) {
    auto view = make<AdScrollerView>();
    view->initWithFrameImageUrlArrayTitleArrayWithClose(frame, urls, titles, withClose);
    return view;
}

void AdScrollerView::initWithFrameImageUrlArrayTitleArray(const Rect& frame, const px::Array& urls,
                                                          const px::Array& titles) {
    initWithFrame(frame);
    initDataWithImageUrlArrayTitleArray(urls, titles);
    fillImageViewArrayWithimgArrayWithTitle(imageViewArray_, urls, titles);
    if (urls.count() == 2) fillImageViewArrayWithimgArrayWithTitle(tempImageViewArray_, urls, titles);
    initControl();
    reloadData();
}

void AdScrollerView::initWithFrameImageUrlArrayTitleArrayWithClose(const Rect& frame, const px::Array& urls,
                                                                   const px::Array& titles, bool withClose) {
    initWithFrameImageUrlArrayTitleArray(frame, urls, titles);
    if (!withClose) return;
    closeBtn_ = Button::buttonWithType(ButtonType::Custom);
    closeBtn_->setFrame(Rect(frame.size.width - 30, 0, 30, bounds().size.height));
    auto image = CommonUI::qxw_bundleFileImageNamed("tulvan_wallet_icon_clear@2x");
    closeBtn_->setImageForState(image, ControlStateNormal);
    closeBtn_->setImageForState(image, ControlStateHighlighted | ControlStateSelected);
    closeBtn_->addTargetActionForControlEvents(self<AdScrollerView>(), &AdScrollerView::handleCloseBanner,
                                               ControlEventTouchUpInside, "handleCloseBanner:");
    addSubview(closeBtn_);
}

AdScrollerView::~AdScrollerView() {
    if (timer_) timer_->invalidate();
    if (scrollView_) scrollView_->setDelegate(std::weak_ptr<px::Object>());
}

void AdScrollerView::initDataWithImageUrlArrayTitleArray(const px::Array&, const px::Array& titles) {
    titleArray_ = titles;
}

void AdScrollerView::fillImageViewArrayWithimgArrayWithTitle(std::vector<ImageViewRef>& views, const px::Array& urls,
                                                             const px::Array&) {
    const Size size = bounds().size;
    auto placeholder = CommonUI::qxw_bundleFileImageNamed("tulvan_main_ad_default@2x");
    std::weak_ptr<AdScrollerView> weak = self<AdScrollerView>();
    for (std::size_t i = 0; i < urls.count(); ++i) {
        auto imageView = ImageView::createWithFrame(Rect(i * size.width, 0, size.width, size.height));
        sd_setImageWithURL(imageView, urls[i].stringValue(), placeholder);
        imageView->setTag(static_cast<long>(i));
        imageView->setUserInteractionEnabled(true);
        auto tap = TapGestureRecognizer::create([weak](const GestureRecognizerRef& g) {
            if (auto me = weak.lock()) me->imagePressed(g->view());
        });
        tap->setNumberOfTapsRequired(1);
        tap->setNumberOfTouchesRequired(1);
        imageView->addGestureRecognizer(tap);
        views.push_back(imageView);
    }
}

void AdScrollerView::initControl() {
    const Size size = bounds().size;
    const long n = count();
    contents_.assign(n == 1 ? 1 : 3, nullptr);
    scrollView_ = ScrollView::createWithFrame(Rect(0, 0, size.width, size.height));
    scrollView_->setAutoresizingMask(ViewAutoresizingFlexibleHeight);
    scrollView_->setContentSize(Size(3 * size.width, size.height));
    scrollView_->setBackgroundColor(Color::clearColor());
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setDelegate(self<AdScrollerView>());
    scrollView_->setScrollEnabled(n > 1);
    addSubview(scrollView_);

    auto strip = View::createWithFrame(Rect(0, size.height - kDotStripHeight, size.width, kDotStripHeight));
    strip->setBackgroundColor(Color::clearColor());
    const double dotsWidth = 40 + 20 * (n - 2);
    pageControl_ = PageControl::createWithFrame(Rect((size.width - dotsWidth) / 2, 0, dotsWidth, kDotStripHeight));
    pageControl_->setCurrentPage(0);
    pageControl_->setNumberOfPages(n);
    pageControl_->setPageIndicatorImage(imageNamed("page_dot_normal.png"));
    pageControl_->setCurrentPageIndicatorImage(imageNamed("page_dot_selected.png"));
    pageControl_->setIndicatorMargin(5);
    pageControl_->setIndicatorDiameter(10);
    strip->addSubview(pageControl_);
    if (n >= 2) {
        addSubview(strip);
        startTimer();
    }
}

void AdScrollerView::startTimer() {
    if (timer_) timer_->invalidate();
    std::weak_ptr<AdScrollerView> weak = self<AdScrollerView>();
    timer_ = px::dispatch::Timer::scheduled(kAutoScrollSeconds, true, weak, [weak](const px::dispatch::TimerRef&) {
        if (auto me = weak.lock()) me->autoChangeScrollView();
    });
}

long AdScrollerView::validIndexValue(long i) const {
    if (i == -1) return count() - 1;
    if (i == count()) return 0;
    return i;
}

void AdScrollerView::reloadData() {
    for (const auto& v : std::vector<ViewRef>(scrollView_->subviews())) v->removeFromSuperview();
    const Size size = scrollView_->bounds().size;
    const long n = count();
    if (n > 1) {
        for (long k = 0; k < 3; ++k) {
            ViewRef slot = imageViewArray_[static_cast<std::size_t>(validIndexValue(activeIndex_ + k - 1))];
            if (n == 2 && k == 2) slot = tempImageViewArray_[activeIndex_ == 0 ? 1 : 0];
            contents_[static_cast<std::size_t>(k)] = slot;
            slot->setFrame(Rect(k * size.width, 0, size.width, size.height));
            scrollView_->addSubview(slot);
        }
    } else if (n == 1) {
        contents_[0] = imageViewArray_[0];
        imageViewArray_[0]->setFrame(Rect(0, 0, size.width, size.height));
        scrollView_->addSubview(imageViewArray_[0]);
    }
    if (n >= 2) scrollView_->setContentOffset(Point(size.width + offsetRadio_ * size.width, 0));
}

void AdScrollerView::scrollViewDidScroll(const ScrollViewRef& sv) {
    const double w = sv->bounds().size.width;
    if (w <= 0) return;
    setOffsetRadio(sv->contentOffset().x / w - 1);
}

void AdScrollerView::setOffsetRadio(double r) {
    if (r == offsetRadio_) return;
    offsetRadio_ = r;
    const double w = scrollView_->bounds().size.width;
    scrollView_->setContentOffset(Point(w + r * w, 0));
    if (r > 0.5) {
        offsetRadio_ = r - 1;
        setActiveIndex(validIndexValue(activeIndex_ + 1));
    } else if (r < -0.5) {
        offsetRadio_ = r + 1;
        setActiveIndex(validIndexValue(activeIndex_ - 1));
    }
}

void AdScrollerView::setActiveIndex(long i) {
    // Only the index of a picture: any other would make the slots read past the pictures.
    if (i < 0 || i >= count()) return;
    if (i == activeIndex_) return;
    activeIndex_ = i;
    pageControl_->setCurrentPage(i);
    reloadData();
}

void AdScrollerView::autoChangeScrollView() {
    const double w = scrollView_->bounds().size.width;
    scrollView_->setContentOffsetAnimated(Point(2 * w, 0), true);
}

void AdScrollerView::scrollViewWillBeginDragging(const ScrollViewRef&) {
    if (timer_) timer_->invalidate();
}

void AdScrollerView::scrollViewDidEndDecelerating(const ScrollViewRef&) {
    if (count() >= 2) startTimer();
}

void AdScrollerView::imagePressed(const ViewRef& view) {
    if (!view) return;
    if (auto d = px::rt::responds<AdScrollerViewDelegate_AdScrollerViewDidClickedAtSender>(delegate_.lock())) {
        d->AdScrollerViewDidClickedAtSender(view->tag(), self<AdScrollerView>());
    }
}

void AdScrollerView::handleCloseBanner(const px::ObjectRef&) {
    if (auto d = px::rt::responds<AdScrollerViewDelegate_AdScrollerViewDidClose>(delegate_.lock())) {
        d->AdScrollerViewDidClose(self<AdScrollerView>());
    }
}

}  // namespace qxw
