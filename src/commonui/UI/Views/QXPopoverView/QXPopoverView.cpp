/*
 * Runs a small drop-down menu whose rows come from a delegate through optional questions. A reload
 * copies the delegate's answers into items_, sizes the view to them and then reloads the table,
 * whose callbacks read that copy and not the delegate. Showing reloads first and animates in;
 * hiding animates out and then leaves the superview, so the caller must add the view again before
 * the next show. The isHidden_ flag changes as soon as an animation starts and lets a late hide
 * completion see that the menu was shown again.
 */
#include "commonui/UI/Views/QXPopoverView/QXPopoverView.h"

#include <algorithm>

#include <px/rt/Responds.h>
#include <px/ui/ImageNamed.h>

#include "commonui/UI/Views/QXPopoverView/QXPopoverCell.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/UIImage+QXWCommon.h"

namespace qxw {

using namespace px::ui;

namespace {
constexpr double kRowHeight = 45;
constexpr long kMaxShownRows = 4;
// The top and bottom insets also enter the height set in reloadData, so a change here moves both
// the table and the size of the bubble.
constexpr double kTableTop = 2, kTableBottom = 6, kTableSide = 4;
constexpr const char* kCellIdentifier = "identifier";
}  // namespace

QXPopoverViewRef QXPopoverView::createWithFrameStyle(const Rect& frame, unsigned long style) {
    auto view = make<QXPopoverView>();
    view->initWithFrameStyle(frame, style);
    return view;
}

QXPopoverViewRef QXPopoverView::createWithFrame(const Rect& frame) { return createWithFrameStyle(frame, 0); }

QXPopoverViewRef QXPopoverView::createWithStyle(unsigned long style) { return createWithFrameStyle(Rect(), style); }

void QXPopoverView::initWithFrameStyle(const Rect& frame, unsigned long style) {
    View::initWithFrame(frame);
    isHidden_ = true;
    viewStyle_ = style;
    initView();
}

// The table can outlive the popover when someone holds it through tableView(), so it is cut off
// from its data source and delegate here.
QXPopoverView::~QXPopoverView() {
    if (tableView_) {
        tableView_->setDataSource(std::weak_ptr<px::Object>());
        tableView_->setTableDelegate(std::weak_ptr<px::Object>());
    }
}

void QXPopoverView::initView() {
    // Scaling grows out of the top-right corner.
    const Rect f = frame();
    layer()->setAnchorPoint(Point(1, 0));
    // The position is where the anchor sits in the superview, so it has to move to the same corner
    // or the view would jump. For a frame at (200, 64) that is 120 wide, it becomes (320, 64).
    layer()->setPosition(Point(f.maxX(), f.minY()));

    backgroundImage_ = CommonUI::qxw_bundleImageNamed(px::String("tulvan_wallet_home_navigation_icon_droplist@3x"));
    // The insets are the edges that keep their size while the middle stretches, so the bubble's
    // border holds its shape at different heights.
    if (backgroundImage_) backgroundImage_ = backgroundImage_->resizableImageWithCapInsets(EdgeInsets(4, 10, 16, 10));
    backgroundImageView_ = ImageView::createWithFrame(Rect(0, 0, f.size.width, f.size.height));
    backgroundImageView_->setImage(backgroundImage_);
    backgroundImageView_->setBackgroundColor(Color::clearColor());
    backgroundImageView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    addSubview(backgroundImageView_);

    tableView_ = TableView::createWithFrameStyle(
        Rect(kTableSide, kTableTop, f.size.width - 2 * kTableSide, f.size.height - kTableTop - kTableBottom),
        TableViewStyle::Plain);
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    tableView_->setSeparatorColor(Color::colorWithRedGreenBlueAlpha(234 / 255.0, 234 / 255.0, 234 / 255.0, 1));
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setDataSource(self<QXPopoverView>());
    tableView_->setTableDelegate(self<QXPopoverView>());
    tableView_->setShowsVerticalScrollIndicator(false);
    // The table has to follow the view's size, because reloadData changes only the popover's
    // bounds and never sets the table's frame.
    tableView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    addSubview(tableView_);
}

void QXPopoverView::reloadData() {
    auto me = self<QXPopoverView>();
    auto d = delegate();
    long n = 0;
    if (auto q = px::rt::responds<QXPopoverViewDelegate_numberOfRowsInPopoverView>(d))
        n = q->numberOfRowsInPopoverView(me);
    // A negative count would turn into a huge number in the cast to size_t below.
    if (n < 0) n = 0;
    items_.clear();
    items_.reserve(static_cast<std::size_t>(n));
    if (auto q = px::rt::responds<QXPopoverViewDelegate_popoverViewCellInfoForRowAtIndex>(d)) {
        for (long i = 0; i < n; ++i) {
            // A missing answer leaves an empty row rather than shifting the later ones.
            auto info = q->popoverViewCellInfoForRowAtIndex(me, i);
            items_.push_back(info ? info : QXPopoverCellInfo::create());
        }
    }
    tableView_->setScrollEnabled(n > kMaxShownRows);
    // Through the bounds: the top-right corner (the anchor) stays, and a scale still applied
    // by a running hide does not leak into the size.
    Rect b = bounds();
    // Three rows give 3 * 45 + 2 + 6 = 143 points; six rows are cut to four and give 188; no rows
    // leave just the 8 points of insets.
    b.size.height = static_cast<double>(std::min(n, kMaxShownRows)) * kRowHeight + kTableTop + kTableBottom;
    setBounds(b);
    // Comes last, since the row callbacks count and index items_, which must be complete by then.
    tableView_->reloadData();
}

// The rows are refreshed even when the menu is already showing; only the animation is skipped
// then.
void QXPopoverView::showWithAnimationDuartion(double seconds) {
    reloadData();
    if (!isHidden_) return;
    // Cleared before the animation starts, so the completion of a hide that is still running finds
    // the menu shown and does not remove it.
    isHidden_ = false;
    if (auto parent = superview()) parent->bringSubviewToFront(self<QXPopoverView>());
    setAlpha(0);
    setTransform(AffineTransform::makeScale(0.1, 0.1));
    // The animation blocks hold the view weakly, so a running animation does not keep a released
    // popover alive.
    std::weak_ptr<QXPopoverView> weak = self<QXPopoverView>();
    View::animateWithDurationAnimations(seconds, [weak] {
        if (auto me = weak.lock()) {
            me->setAlpha(1);
            me->setTransform(AffineTransform::identity());
        }
    });
}

void QXPopoverView::hideWithAnimationDuartion(double seconds) {
    if (isHidden_) return;
    isHidden_ = true;
    setAlpha(1);
    std::weak_ptr<QXPopoverView> weak = self<QXPopoverView>();
    View::animateWithDurationAnimationsCompletion(
        seconds,
        [weak] {
            if (auto me = weak.lock()) {
                me->setAlpha(0);
                me->setTransform(AffineTransform::makeScale(0.1, 0.1));
            }
        },
        [weak](bool) {
            // A show that came before the end keeps the view.
            auto me = weak.lock();
            if (!me || !me->isHidden_) return;
            // The scale is undone before the view leaves, so it is back at full size while
            // detached. Alpha stays 0 until the next show animates it up.
            me->setTransform(AffineTransform::identity());
            me->removeFromSuperview();
        });
}

long QXPopoverView::tableViewNumberOfRowsInSection(const TableViewRef&, long) {
    return static_cast<long>(items_.size());
}

double QXPopoverView::tableViewHeightForRowAtIndexPath(const TableViewRef&, const IndexPath&) { return kRowHeight; }

TableViewCellRef QXPopoverView::tableViewCellForRowAtIndexPath(const TableViewRef& tv, const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QXPopoverCell>(tv->dequeueReusableCellWithIdentifier(kCellIdentifier));
    // The cast gives null both when there is nothing to reuse and when the cell is of another
    // class; either way a new cell is made.
    if (!cell) {
        cell = QXPopoverCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(Color::clearColor());
    }
    const auto row = static_cast<std::size_t>(ip.row);
    if (row >= items_.size()) return cell;
    const auto& info = items_[row];
    cell->titleLabel()->setText(info->titleName);
    // The style is read for each cell as it is filled, so setViewStyle affects rows the table asks
    // for afterwards. Values outside the enum fall to the row without an icon. Each case sets the
    // icon flag, because a reused cell may come from another style.
    switch (viewStyle_) {
    case QXPopoverViewStyleBundleIcon: {
        cell->setIsStyleNoIcon(false);
        auto icon = CommonUI::qxw_bundleImageNamed(info->iconName);
        cell->iconImageView()->setImage(icon);
        // The half-transparent copy is what the row shows while pressed, as the cell passes its
        // highlight state on to the icon view.
        cell->iconImageView()->setHighlightedImage(QXWCommon::imageByApplyingAlpha(icon, 0.5));
        break;
    }
    case QXPopoverViewStyleUrlIcon:
        cell->setIsStyleNoIcon(false);
        // The downloader fetches http and https addresses only; anything else leaves no icon.
        sd_setImageWithURL(cell->iconImageView(), info->iconUrl, nullptr);
        break;
    case QXPopoverViewStyleNoIcon:
    default:
        cell->setIsStyleNoIcon(true);
        break;
    }
    return cell;
}

// The tap is only reported; the menu stays open until someone calls hideWithAnimationDuartion.
void QXPopoverView::tableViewDidSelectRowAtIndexPath(const TableViewRef&, const IndexPath& ip) {
    if (auto d = px::rt::responds<QXPopoverViewDelegate_popoverViewDidSelectRowAtIndex>(delegate()))
        d->popoverViewDidSelectRowAtIndex(self<QXPopoverView>(), ip.row);
}

void QXPopoverView::tableViewWillDisplayCellForRowAtIndexPath(const TableViewRef&, const TableViewCellRef& cell,
                                                              const IndexPath&) {
    // The platform's cells have a separator inset but no layout margins.
    if (cell) cell->setSeparatorInset(EdgeInsets());
}

}  // namespace qxw
