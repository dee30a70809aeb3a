#pragma once
#include <memory>
#include <vector>

#include <px/base/Value.h>
#include <px/dispatch/Timer.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/ImageView.h>
#include <px/ui/PageControl.h>
#include <px/ui/ScrollView.h>
#include <px/ui/View.h>

namespace qxw {

class AdScrollerView;
using AdScrollerViewRef = std::shared_ptr<AdScrollerView>;

// Sent only when the delegate answers them.
class AdScrollerViewDelegate_AdScrollerViewDidClickedAtSender {
public:
    virtual ~AdScrollerViewDelegate_AdScrollerViewDidClickedAtSender() = default;
    virtual void AdScrollerViewDidClickedAtSender(long index, const AdScrollerViewRef& sender) = 0;
};
class AdScrollerViewDelegate_AdScrollerViewDidClose {
public:
    virtual ~AdScrollerViewDelegate_AdScrollerViewDidClose() = default;
    virtual void AdScrollerViewDidClose(const AdScrollerViewRef& sender) = 0;
};

// A self-contained banner: three slots (previous, current, next picture) in a
// three-page scroll view that recentres after each turn, with dots, a 5 s
// auto-scroll and an optional close button. With exactly two pictures a
// second set of image views fills the right slot.
class AdScrollerView : public px::ui::View,
                       public px::ui::ScrollViewDelegateDidScroll,
                       public px::ui::ScrollViewDelegateWillBeginDragging,
                       public px::ui::ScrollViewDelegateDidEndDecelerating {
    PX_CLASS("AdScrollerView")
    static AdScrollerViewRef createWithFrameImageUrlArrayTitleArray(const px::ui::Rect& frame, const px::Array& urls,
                                                                    const px::Array& titles);
    static AdScrollerViewRef createWithFrameImageUrlArrayTitleArrayWithClose(const px::ui::Rect& frame,
                                                                             const px::Array& urls,
                                                                             const px::Array& titles, bool withClose);
    virtual void initWithFrameImageUrlArrayTitleArray(const px::ui::Rect& frame, const px::Array& urls,
                                                      const px::Array& titles);
    virtual void initWithFrameImageUrlArrayTitleArrayWithClose(const px::ui::Rect& frame, const px::Array& urls,
                                                               const px::Array& titles, bool withClose);
    ~AdScrollerView() override;

    const px::Array& titleArray() const { return titleArray_; }
    const std::vector<px::ui::ImageViewRef>& imageViewArray() const { return imageViewArray_; }
    const std::vector<px::ui::ImageViewRef>& tempImageViewArray() const { return tempImageViewArray_; }
    px::ui::ScrollViewRef scrollView() const { return scrollView_; }
    const std::vector<px::ui::ViewRef>& contents() const { return contents_; }
    double offsetRadio() const { return offsetRadio_; }
    void setOffsetRadio(double r);
    long activeIndex() const { return activeIndex_; }
    void setActiveIndex(long i);
    px::ui::PageControlRef pageControl() const { return pageControl_; }
    px::dispatch::TimerRef timer() const { return timer_; }
    px::ui::ButtonRef closeBtn() const { return closeBtn_; }
    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }

    void initDataWithImageUrlArrayTitleArray(const px::Array& urls, const px::Array& titles);
    void fillImageViewArrayWithimgArrayWithTitle(std::vector<px::ui::ImageViewRef>& views, const px::Array& urls,
                                                 const px::Array& titles);
    void initControl();
    long validIndexValue(long i) const;
    void reloadData();
    void autoChangeScrollView();
    void imagePressed(const px::ui::ViewRef& view);
    void handleCloseBanner(const px::ObjectRef& sender);

    void scrollViewDidScroll(const px::ui::ScrollViewRef& sv) override;
    void scrollViewWillBeginDragging(const px::ui::ScrollViewRef& sv) override;
    void scrollViewDidEndDecelerating(const px::ui::ScrollViewRef& sv) override;

protected:
    AdScrollerView() = default;
    friend struct px::ui::UiAccess;

private:
    long count() const { return static_cast<long>(imageViewArray_.size()); }
    void startTimer();

    px::Array titleArray_;
    std::vector<px::ui::ImageViewRef> imageViewArray_, tempImageViewArray_;
    px::ui::ScrollViewRef scrollView_;
    std::vector<px::ui::ViewRef> contents_;
    double offsetRadio_ = 0;
    long activeIndex_ = 0;
    px::ui::PageControlRef pageControl_;
    px::dispatch::TimerRef timer_;
    px::ui::ButtonRef closeBtn_;
    std::weak_ptr<px::Object> delegate_;
};

}  // namespace qxw
