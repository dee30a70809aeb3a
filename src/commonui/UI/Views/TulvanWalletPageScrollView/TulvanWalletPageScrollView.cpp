/*
 * Pages through cells inside a horizontal scroll view, optionally in an endless loop and turned by
 * a timer. In the loop two extra pages frame the real ones, so there are two numberings: layout
 * indexes count positions in the scroll view and data indexes count the data source's pages. With
 * three pages, layout 0 to 4 show data 2, 0, 1, 2, 0. Scrolling places missing cells and moves
 * those out of sight into reusableCellDict_, where the data source can fetch them. Reaching an
 * extra page jumps to its real twin, and touches pause the timer.
 */
#include "commonui/UI/Views/TulvanWalletPageScrollView/TulvanWalletPageScrollView.h"

#include <algorithm>

#include <px/base/Date.h>
#include <px/rt/Responds.h>

namespace qxw {

using namespace px::ui;

TulvanWalletPageScrollViewRef TulvanWalletPageScrollView::createWithFrame(const Rect& frame) {
    auto view = make<TulvanWalletPageScrollView>();
    view->initWithFrame(frame);
    return view;
}

void TulvanWalletPageScrollView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    scrollView_ = ScrollView::createWithFrame(bounds());
    scrollView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setPagingEnabled(true);
    scrollView_->setScrollsToTop(false);
    scrollView_->setDelegate(self<TulvanWalletPageScrollView>());
    addSubview(scrollView_);
    pageWidth_ = scrollView_->bounds().size.width;
}

TulvanWalletPageScrollView::~TulvanWalletPageScrollView() {
    // The scroll view may outlive this object if something else holds it, so it is detached, and
    // the repeating timer is stopped.
    if (scrollView_) scrollView_->setDelegate(std::weak_ptr<px::Object>());
    if (timer_) timer_->invalidate();
}

void TulvanWalletPageScrollView::setCycleScrollEnabled(bool enabled) {
    if (cycleScrollEnabled_ == enabled) return;
    // Changed before the reload, because the index mapping and the page count both depend on it.
    cycleScrollEnabled_ = enabled;
    // Without the extra first page the same data page stands one page to the left.
    const Point offset = scrollView_->contentOffset();
    const double width = scrollView_->bounds().size.width;
    // With pages 320 wide, x = 640 is layout 2 and shows data 1; without the loop data 1 stands at
    // 320.
    if (!enabled && offset.x >= width) scrollView_->setContentOffset(Point(offset.x - width, offset.y));
    reloadData();
}

long TulvanWalletPageScrollView::layoutIndexAtOffset() const {
    const long w = static_cast<long>(scrollView_->bounds().size.width);
    if (w <= 0) return 0;
    // Whole-number division gives the page under the left edge: x = 500 with width 320 is page 1.
    // A pull of less than one page beyond the left end still gives 0, a longer one a negative
    // index.
    return static_cast<long>(scrollView_->contentOffset().x) / w;
}

bool TulvanWalletPageScrollView::offsetBetweenPages() const {
    const long w = static_cast<long>(scrollView_->bounds().size.width);
    // True when the next page also shows: 500 % 320 leaves 180.
    return w > 0 && static_cast<long>(scrollView_->contentOffset().x) % w > 0;
}

long TulvanWalletPageScrollView::dataIndexForLayoutIndex(long layoutIndex) const {
    if (!cycleScrollEnabled_) return layoutIndex;
    // Layout 0 is the copy of the last page and layout totalCount_ + 1 the copy of the first; the
    // real pages between them are shifted by one.
    if (layoutIndex == 0) return totalCount_ - 1;
    if (layoutIndex == totalCount_ + 1) return 0;
    return layoutIndex - 1;
}

// Only layout indexes that show a data page are ever asked for.
bool TulvanWalletPageScrollView::hasLayoutIndex(long layoutIndex) const {
    if (layoutIndex < 0 || totalCount_ < 1) return false;
    return layoutIndex < totalCount_ + (cycleScrollEnabled_ ? 2 : 0);
}

long TulvanWalletPageScrollView::getDataIndex() const { return dataIndexForLayoutIndex(layoutIndexAtOffset()); }

TulvanWalletPageScrollViewCellRef TulvanWalletPageScrollView::cellForIndex(long layoutIndex) const {
    for (const auto& cell : visibleCells_) {
        if (static_cast<long>(cell->index()) == layoutIndex) return cell;
    }
    return nullptr;
}

TulvanWalletPageScrollViewCellRef TulvanWalletPageScrollView::dequeueReusableCellWithIdentifier(
    const px::String& identifier) const {
    auto it = reusableCellDict_.find(identifier);
    if (it == reusableCellDict_.end() || it->second.empty()) return nullptr;
    // The cell stays in the pool until addCellAtIndex takes it out. Asking twice without placing
    // the first cell therefore returns the same one.
    return it->second.back();
}

void TulvanWalletPageScrollView::placeCellAt(long layoutIndex) {
    auto ds = std::dynamic_pointer_cast<TulvanWalletPageScrollViewDataSource>(dataSource_.lock());
    if (!ds || !hasLayoutIndex(layoutIndex)) return;
    auto cell =
        ds->pageScrollViewCellForIndex(self<TulvanWalletPageScrollView>(), dataIndexForLayoutIndex(layoutIndex));
    if (cell) addCellAtIndex(cell, layoutIndex);
}

void TulvanWalletPageScrollView::addCellAtIndex(const TulvanWalletPageScrollViewCellRef& cell, long layoutIndex) {
    const Size page = scrollView_->bounds().size;
    cell->setPageScrollView(self<TulvanWalletPageScrollView>());
    // The layout index is stored, not the data index, because layoutSubviews and cellForIndex work
    // with positions in the scroll view.
    cell->setIndex(static_cast<unsigned long>(layoutIndex));
    cell->setFrame(Rect(layoutIndex * page.width, 0, page.width, page.height));
    scrollView_->addSubview(cell);
    auto& pool = reusableCellDict_[cell->reuseIdentifie()];
    // Now that the cell is shown it must leave the pool, or the next request could hand it out
    // again and pull it off this page.
    pool.erase(std::remove(pool.begin(), pool.end(), cell), pool.end());
    if (std::find(visibleCells_.begin(), visibleCells_.end(), cell) == visibleCells_.end())
        visibleCells_.push_back(cell);
}

void TulvanWalletPageScrollView::reusableCell(const TulvanWalletPageScrollViewCellRef& cell) {
    auto& pool = reusableCellDict_[cell->reuseIdentifie()];
    if (std::find(pool.begin(), pool.end(), cell) == pool.end()) pool.push_back(cell);
    // This changes visibleCells_ and the subview list, so callers loop over copies of them.
    visibleCells_.erase(std::remove(visibleCells_.begin(), visibleCells_.end(), cell), visibleCells_.end());
    cell->removeFromSuperview();
}

void TulvanWalletPageScrollView::updateContentSize() {
    const Size page = scrollView_->bounds().size;
    // Three looping pages of width 320 need 5 * 320 = 1600.
    const long pages = totalCount_ + (cycleScrollEnabled_ ? 2 : 0);
    scrollView_->setContentSize(Size(pages * page.width, page.height));
}

void TulvanWalletPageScrollView::reloadData() {
    auto ds = std::dynamic_pointer_cast<TulvanWalletPageScrollViewDataSource>(dataSource_.lock());
    if (!ds) return;
    auto me = self<TulvanWalletPageScrollView>();
    const double width = scrollView_->bounds().size.width;
    // At offset 0 the loop would start on the copy of the last page; one width further stands data
    // page 0.
    if (cycleScrollEnabled_ && scrollView_->contentOffset().x == 0) {
        scrollView_->setContentOffset(Point(width, scrollView_->contentOffset().y));
    }
    if (auto t = px::rt::responds<TulvanWalletPageScrollViewDataSource_timeIntervalOfAutoScrollForPageScrollView>(
            dataSource_.lock())) {
        scrollTime_ = t->timeIntervalOfAutoScrollForPageScrollView(me);
        // Also restarts the wait, so freshly loaded pages get a full interval before the first
        // turn.
        if (scrollTime_ > 0) fireTimer(true);
    }
    for (const auto& v : std::vector<ViewRef>(scrollView_->subviews())) {
        if (auto cell = std::dynamic_pointer_cast<TulvanWalletPageScrollViewCell>(v)) reusableCell(cell);
    }
    totalCount_ = ds->numberOfCellsInPageScrollView(me);
    // The old cells are already in the pool by now, so an empty data source leaves no page on
    // screen.
    if (totalCount_ < 1) return;
    updateContentSize();
    const long i = layoutIndexAtOffset();
    placeCellAt(i);
    if (offsetBetweenPages()) placeCellAt(i + 1);
}

void TulvanWalletPageScrollView::scrollViewDidScroll(const ScrollViewRef& sv) {
    const double x = sv->contentOffset().x;
    const double w = sv->bounds().size.width;
    if (cycleScrollEnabled_ && totalCount_ > 0 && w > 0) {
        if (x <= 0) {
            // From the leading copy to the real last page: with three pages of 320, x = 0 becomes
            // 960. Both show the same data, so the jump can't be seen.
            sv->setContentOffset(Point(x + totalCount_ * w, sv->contentOffset().y));
            return;
        }
        if (x >= (totalCount_ + 1) * w) {
            const long iw = static_cast<long>(w);
            // From the trailing copy back to the real first page, keeping the part already
            // scrolled: x = 1290 becomes 320 + 1290 % 320 = 330.
            sv->setContentOffset(Point(w + static_cast<double>(static_cast<long>(x) % iw), sv->contentOffset().y));
            return;
        }
    }
    for (const auto& cell : std::vector<TulvanWalletPageScrollViewCellRef>(visibleCells_)) {
        const Rect f = cell->frame();
        // A cell that merely touches the edge is kept: at x = 320 the pages at 0 and 640 both
        // stay, which spares recycling them on the next small move.
        if (f.origin.x + f.size.width < x || f.origin.x > x + w) reusableCell(cell);
    }
    const long i = layoutIndexAtOffset();
    if (i < 0) return;
    if (!cellForIndex(i)) placeCellAt(i);
    if (offsetBetweenPages() && !cellForIndex(i + 1)) placeCellAt(i + 1);
}

// Creates the repeating timer on first use and afterwards only moves its fire date: one full
// interval ahead to run, the distant future to pause.
void TulvanWalletPageScrollView::fireTimer(bool resume) {
    if (!timer_) {
        // The timer repeats without end, so it refers to the view weakly and can't keep it alive.
        std::weak_ptr<TulvanWalletPageScrollView> weak = self<TulvanWalletPageScrollView>();
        timer_ = px::dispatch::Timer::scheduled(scrollTime_, true, weak, [weak](const px::dispatch::TimerRef&) {
            if (auto me = weak.lock()) me->timerInvoke();
        });
    }
    timer_->setFireDate(resume ? px::Date::now().dateByAddingTimeInterval(scrollTime_) : px::Date::distantFuture());
}

void TulvanWalletPageScrollView::timerInvoke() { scrollToNextIndex(); }

void TulvanWalletPageScrollView::scrollToNextIndex() {
    const long i = layoutIndexAtOffset();
    long next = i + 1;
    // Without the loop the last page is followed by page 0. With it, the step onto the trailing
    // copy is right, since scrollViewDidScroll then jumps to the first page.
    if (!cycleScrollEnabled_ && next >= totalCount_) next = 0;
    scrollView_->setContentOffsetAnimated(Point(next * scrollView_->bounds().size.width, 0), true);
}

void TulvanWalletPageScrollView::setTimerShouldInvoke(bool invoke) {
    // A cell touch and the drag that grows out of it both ask for a pause, and only the first has
    // an effect. Without an interval there is nothing to pause, and the flag stays as it was.
    if (invoke == timerShouldInvoke_ || scrollTime_ <= 0) return;
    timerShouldInvoke_ = invoke;
    fireTimer(invoke);
}

void TulvanWalletPageScrollView::scrollViewWillBeginDragging(const ScrollViewRef&) { setTimerShouldInvoke(false); }

void TulvanWalletPageScrollView::scrollViewDidEndDraggingWillDecelerate(const ScrollViewRef&, bool) {
    setTimerShouldInvoke(true);
}

void TulvanWalletPageScrollView::reportEndDecelerating() {
    if (auto d = px::rt::responds<TulvanWalletPageScrollViewDelegate_pageScrollViewDidEndDeceleratingAtIndex>(
            delegate_.lock())) {
        // Shared by swipes and animated turns, so the delegate hears of both. The index is
        // translated first: offset 320 in the loop is layout 1 and is reported as 0.
        d->pageScrollViewDidEndDeceleratingAtIndex(self<TulvanWalletPageScrollView>(), getDataIndex());
    }
}

void TulvanWalletPageScrollView::scrollViewDidEndDecelerating(const ScrollViewRef&) { reportEndDecelerating(); }

void TulvanWalletPageScrollView::scrollViewDidEndScrollingAnimation(const ScrollViewRef&) { reportEndDecelerating(); }

void TulvanWalletPageScrollView::cellTouchBegan(const TulvanWalletPageScrollViewCellRef&) {
    setTimerShouldInvoke(false);
}

void TulvanWalletPageScrollView::cellTouchEnded(const TulvanWalletPageScrollViewCellRef&) {
    if (auto d =
            px::rt::responds<TulvanWalletPageScrollViewDelegate_pageScrollViewDidSelectPageAtIndex>(delegate_.lock())) {
        d->pageScrollViewDidSelectPageAtIndex(self<TulvanWalletPageScrollView>(), getDataIndex());
    }
    // Resumed after the delegate has handled the tap, so the full interval counts from then. A
    // cancelled touch resumes too, but selects nothing.
    setTimerShouldInvoke(true);
}

void TulvanWalletPageScrollView::cellTouchCancelled(const TulvanWalletPageScrollViewCellRef&) {
    setTimerShouldInvoke(true);
}

void TulvanWalletPageScrollView::layoutSubviews() {
    View::layoutSubviews();
    const Size page = scrollView_->bounds().size;
    for (const auto& v : scrollView_->subviews()) {
        if (auto cell = std::dynamic_pointer_cast<TulvanWalletPageScrollViewCell>(v)) {
            cell->setFrame(Rect(cell->index() * page.width, 0, page.width, page.height));
        }
    }
    if (pageWidth_ > 0 && pageWidth_ != page.width) {
        const Point offset = scrollView_->contentOffset();
        // Keeps the same page in view when the width changes: going from 320 to 400, x = 640
        // becomes 800, still layout page 2. The check above also avoids dividing by a width of 0.
        scrollView_->setContentOffset(Point(offset.x / pageWidth_ * page.width, offset.y));
    }
    pageWidth_ = page.width;
    updateContentSize();
}

void TulvanWalletPageScrollView::willMoveToSuperview(const ViewRef& newSuperview) {
    View::willMoveToSuperview(newSuperview);
    // A null superview means the view is being taken off the screen. The timer is dropped rather
    // than paused, and a later fireTimer call creates a new one.
    if (newSuperview) return;
    if (timer_ && timer_->isValid()) timer_->invalidate();
    timer_ = nullptr;
}

}  // namespace qxw
