#pragma once
#include <map>
#include <memory>
#include <vector>

#include <px/base/String.h>
#include <px/dispatch/Timer.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/ScrollView.h>
#include <px/ui/View.h>

#include "commonui/UI/Views/TulvanWalletPageScrollView/TulvanWalletPageScrollViewCell.h"

namespace qxw {

class TulvanWalletPageScrollView;
using TulvanWalletPageScrollViewRef = std::shared_ptr<TulvanWalletPageScrollView>;

class TulvanWalletPageScrollViewDataSource {
public:
    virtual ~TulvanWalletPageScrollViewDataSource() = default;
    virtual long numberOfCellsInPageScrollView(const TulvanWalletPageScrollViewRef& view) = 0;
    virtual TulvanWalletPageScrollViewCellRef pageScrollViewCellForIndex(const TulvanWalletPageScrollViewRef& view,
                                                                         long index) = 0;
};
// Optional: seconds between automatic page turns (0 or less: none).
class TulvanWalletPageScrollViewDataSource_timeIntervalOfAutoScrollForPageScrollView {
public:
    virtual ~TulvanWalletPageScrollViewDataSource_timeIntervalOfAutoScrollForPageScrollView() = default;
    virtual double timeIntervalOfAutoScrollForPageScrollView(const TulvanWalletPageScrollViewRef& view) = 0;
};
class TulvanWalletPageScrollViewDelegate_pageScrollViewDidEndDeceleratingAtIndex {
public:
    virtual ~TulvanWalletPageScrollViewDelegate_pageScrollViewDidEndDeceleratingAtIndex() = default;
    virtual void pageScrollViewDidEndDeceleratingAtIndex(const TulvanWalletPageScrollViewRef& view, long index) = 0;
};
class TulvanWalletPageScrollViewDelegate_pageScrollViewDidSelectPageAtIndex {
public:
    virtual ~TulvanWalletPageScrollViewDelegate_pageScrollViewDidSelectPageAtIndex() = default;
    virtual void pageScrollViewDidSelectPageAtIndex(const TulvanWalletPageScrollViewRef& view, long index) = 0;
};

// A horizontal paging view over reusable page cells. Only the page under the
// offset and, between pages, its right neighbour are placed. With cycling the
// content holds two extra pages (layout index 0 shows the last data page,
// totalCount + 1 the first) and scrolling onto them jumps to the real page.
// An auto-scroll timer turns pages; drags and touches pause it.
class TulvanWalletPageScrollView : public px::ui::View,
                                   public px::ui::ScrollViewDelegateDidScroll,
                                   public px::ui::ScrollViewDelegateWillBeginDragging,
                                   public px::ui::ScrollViewDelegateDidEndDragging,
                                   public px::ui::ScrollViewDelegateDidEndDecelerating,
                                   public px::ui::ScrollViewDelegateDidEndScrollingAnimation {
    PX_CLASS("TulvanWalletPageScrollView")
    static TulvanWalletPageScrollViewRef createWithFrame(const px::ui::Rect& frame);
    void initWithFrame(const px::ui::Rect& frame) override;
    ~TulvanWalletPageScrollView() override;

    px::ui::ScrollViewRef scrollView() const { return scrollView_; }
    const std::vector<TulvanWalletPageScrollViewCellRef>& visibleCells() const { return visibleCells_; }
    long totalCount() const { return totalCount_; }
    bool cycleScrollEnabled() const { return cycleScrollEnabled_; }
    void setCycleScrollEnabled(bool enabled);
    bool timerShouldInvoke() const { return timerShouldInvoke_; }
    void setTimerShouldInvoke(bool invoke);
    double scrollTime() const { return scrollTime_; }
    px::dispatch::TimerRef timer() const { return timer_; }
    std::shared_ptr<px::Object> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<px::Object>& d) { dataSource_ = d; }
    std::shared_ptr<px::Object> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<px::Object>& d) { delegate_ = d; }

    void reloadData();
    // The last idle cell of the identifier (it stays in the pool until placed), or nil.
    TulvanWalletPageScrollViewCellRef dequeueReusableCellWithIdentifier(const px::String& identifier) const;
    // The data index of the page at the current offset.
    long getDataIndex() const;
    // The visible cell at the layout index, or nil.
    TulvanWalletPageScrollViewCellRef cellForIndex(long layoutIndex) const;

    void fireTimer(bool resume);
    void timerInvoke();
    void scrollToNextIndex();

    // Touches on a cell (sent by the cell).
    void cellTouchBegan(const TulvanWalletPageScrollViewCellRef& cell);
    void cellTouchEnded(const TulvanWalletPageScrollViewCellRef& cell);
    void cellTouchCancelled(const TulvanWalletPageScrollViewCellRef& cell);

    void layoutSubviews() override;
    void willMoveToSuperview(const px::ui::ViewRef& newSuperview) override;

    void scrollViewDidScroll(const px::ui::ScrollViewRef& sv) override;
    void scrollViewWillBeginDragging(const px::ui::ScrollViewRef& sv) override;
    void scrollViewDidEndDraggingWillDecelerate(const px::ui::ScrollViewRef& sv, bool decelerate) override;
    void scrollViewDidEndDecelerating(const px::ui::ScrollViewRef& sv) override;
    void scrollViewDidEndScrollingAnimation(const px::ui::ScrollViewRef& sv) override;

protected:
    TulvanWalletPageScrollView() = default;
    friend struct px::ui::UiAccess;

private:
    long layoutIndexAtOffset() const;
    long dataIndexForLayoutIndex(long layoutIndex) const;
    bool hasLayoutIndex(long layoutIndex) const;
    bool offsetBetweenPages() const;
    void placeCellAt(long layoutIndex);
    void addCellAtIndex(const TulvanWalletPageScrollViewCellRef& cell, long layoutIndex);
    void reusableCell(const TulvanWalletPageScrollViewCellRef& cell);
    void updateContentSize();
    void reportEndDecelerating();

    px::ui::ScrollViewRef scrollView_;
    std::map<px::String, std::vector<TulvanWalletPageScrollViewCellRef>> reusableCellDict_;
    std::vector<TulvanWalletPageScrollViewCellRef> visibleCells_;
    long totalCount_ = 0;
    bool cycleScrollEnabled_ = false;
    bool timerShouldInvoke_ = true;
    double scrollTime_ = 0;
    px::dispatch::TimerRef timer_;
    std::weak_ptr<px::Object> dataSource_, delegate_;
    double pageWidth_ = 0;
};

}  // namespace qxw
