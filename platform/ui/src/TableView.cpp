/*
 * Lays out sections and rows as a vertical stack and keeps cells only for the rows that cross the
 * visible bounds. Setters mark a reload, layoutSubviews or a query runs it through ensureLoaded,
 * and reloadData then measures with computeLayout and fills the screen with updateVisibleCells.
 * The geometry in sections_ is the base for the rect, hit-test and scroll methods, while visible_
 * and pool_ pass cells between the screen and reuse. Batched inserts and deletes collect in
 * updates_ and are checked against the data source by applyUpdates. The loading_ flag must be set
 * while computeLayout runs, because data source and delegate callbacks may query the table.
 */
#include <px/ui/TableView.h>

#include <algorithm>

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/rt/Responds.h>

namespace px::ui {

// The style and the section heights are stored before initWithFrame, so a grouped table already
// has its 18 point headers and footers when the first frame is set.
TableViewRef TableView::createWithFrameStyle(const Rect& frame, TableViewStyle style) {
    auto t = make<TableView>();
    t->style_ = style;
    if (style == TableViewStyle::Grouped) t->headerHeight_ = t->footerHeight_ = 18;
    t->initWithFrame(frame);
    t->setClipsToBounds(true);
    return t;
}

void TableView::setDataSource(const std::weak_ptr<Object>& ds) {
    dataSource_ = ds;
    setNeedsReload();
}

// Heights and section views come from this delegate, so replacing it discards the present layout
// as well. The same object is also handed to setDelegate.
void TableView::setTableDelegate(const std::weak_ptr<Object>& d) {
    tableDelegate_ = d;
    setDelegate(d);
    setNeedsReload();
}

// Only marks the work. Several changes made before the next layout or query therefore cost a
// single reloadData.
void TableView::setNeedsReload() {
    needsReload_ = true;
    setNeedsLayout();
}

// The loading_ test stops recursion: a callback that asks for, say, numberOfSections during a
// reload gets the state built so far instead of starting another reload.
void TableView::ensureLoaded() {
    if (needsReload_ && !loading_) reloadData();
}

// Only the height of the view's frame matters, since computeLayout puts it at the top and
// stretches it to the table's width. Passing null removes the old view and closes the gap at the
// next reload.
void TableView::setTableHeaderView(const ViewRef& v) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = v;
    if (v) addSubview(v);
    setNeedsReload();
}

void TableView::setTableFooterView(const ViewRef& v) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = v;
    if (v) addSubview(v);
    setNeedsReload();
}

// Only cells on screen are told here. Rows that scroll in later are compared with editing_ in
// updateVisibleCells and catch up there.
void TableView::setEditingAnimated(bool editing, bool animated) {
    editing_ = editing;
    for (auto& [ip, c] : visible_) c->setEditingAnimated(editing, animated);
}

// computeLayout uses this too: when the delegate gives no height, a title that is not nil is
// enough to reserve headerHeight_ in a plain table.
String TableView::titleForHeaderInSection(long section) {
    if (auto ds = rt::responds<TableViewDataSourceTitleForHeader>(dataSource_))
        return ds->tableViewTitleForHeaderInSection(self<TableView>(), section);
    return String();
}

String TableView::titleForFooterInSection(long section) {
    if (auto ds = rt::responds<TableViewDataSourceTitleForFooter>(dataSource_))
        return ds->tableViewTitleForFooterInSection(self<TableView>(), section);
    return String();
}

// Rebuilds all geometry from the top down, with y as the running edge. With a header of 18, two
// rows of 44 and a footer of 18, the first section gets top 0, row tops 18 and 62, and height 124,
// so the next section starts at 124. It leaves cells alone, so callers must run updateVisibleCells
// afterwards.
void TableView::computeLayout() {
    auto me = self<TableView>();
    auto ds = rt::responds<TableViewDataSource>(dataSource_);
    long n = 0;
    // A data source that does not report a section count has one section. Without a data source n
    // stays 0, and that is why ds can be used unchecked in the section loop.
    if (ds) {
        n = 1;
        if (auto s = rt::responds<TableViewDataSourceNumberOfSections>(dataSource_))
            n = s->numberOfSectionsInTableView(me);
    }
    // Section views are asked for again on each pass, so the old ones must leave the view tree
    // first or they would stay on screen beside their replacements.
    for (auto& [s, v] : headerViews_) v->removeFromSuperview();
    for (auto& [s, v] : footerViews_) v->removeFromSuperview();
    headerViews_.clear();
    footerViews_.clear();
    double width = bounds().size.width;
    double y = 0;
    if (tableHeaderView_) {
        Rect f = tableHeaderView_->frame();
        tableHeaderView_->setFrame(Rect(0, 0, width, f.size.height));
        y = f.size.height;
    }
    // A negative count gives an empty table: the size is raised to 0 and the loop below does not
    // run.
    sections_.assign(static_cast<std::size_t>(std::max(0L, n)), Section());
    auto hRow = rt::responds<TableViewDelegateHeightForRow>(tableDelegate_);
    auto hHead = rt::responds<TableViewDelegateHeightForHeader>(tableDelegate_);
    auto hFoot = rt::responds<TableViewDelegateHeightForFooter>(tableDelegate_);
    auto vHead = rt::responds<TableViewDelegateViewForHeader>(tableDelegate_);
    auto vFoot = rt::responds<TableViewDelegateViewForFooter>(tableDelegate_);
    for (long s = 0; s < n; ++s) {
        Section& sec = sections_[static_cast<std::size_t>(s)];
        sec.top = y;
        ViewRef hv = vHead ? vHead->tableViewViewForHeaderInSection(me, s) : nullptr;
        ViewRef fv = vFoot ? vFoot->tableViewViewForFooterInSection(me, s) : nullptr;
        bool grouped = style_ == TableViewStyle::Grouped;
        // A height from the delegate wins even when there is no view or title. Otherwise the
        // default height is reserved for a grouped table, a supplied view or a title, and a plain
        // section with none of these gets 0.
        if (hHead) sec.header = hHead->tableViewHeightForHeaderInSection(me, s);
        else sec.header = (grouped || hv || !titleForHeaderInSection(s).isNil()) ? headerHeight_ : 0;
        if (hFoot) sec.footer = hFoot->tableViewHeightForFooterInSection(me, s);
        else sec.footer = (grouped || fv || !titleForFooterInSection(s).isNil()) ? footerHeight_ : 0;
        if (hv) {
            hv->setFrame(Rect(0, y, width, sec.header));
            addSubview(hv);
            headerViews_[s] = hv;
        }
        y += sec.header;
        // A negative row count is treated as 0, so rowTops and rowHeights stay the same length and
        // can be indexed together.
        long rows = std::max(0L, ds->tableViewNumberOfRowsInSection(me, s));
        for (long r = 0; r < rows; ++r) {
            double h = hRow ? hRow->tableViewHeightForRowAtIndexPath(me, IndexPath{s, r}) : rowHeight_;
            sec.rowTops.push_back(y);
            sec.rowHeights.push_back(h);
            y += h;
        }
        if (fv) {
            fv->setFrame(Rect(0, y, width, sec.footer));
            addSubview(fv);
            footerViews_[s] = fv;
        }
        y += sec.footer;
        // The height covers header, rows and footer. rectForFooterInSection depends on this when
        // it measures back from the end of the section.
        sec.height = y - sec.top;
    }
    if (tableFooterView_) {
        Rect f = tableFooterView_->frame();
        tableFooterView_->setFrame(Rect(0, y, width, f.size.height));
        y += f.size.height;
    }
    setContentSize(Size(width, y));
}

void TableView::reloadData() {
    loading_ = true;
    // Cleared before any callback runs, so a setNeedsReload made during the reload keeps its mark
    // for the next ensureLoaded.
    needsReload_ = false;
    // Cells go to the pool before new ones are requested, so the data source can dequeue them
    // again in updateVisibleCells.
    enqueueAllVisible();
    computeLayout();
    // Selections of rows that no longer exist go.
    for (auto it = selected_.begin(); it != selected_.end();)
        it = validIndexPath(*it) ? std::next(it) : selected_.erase(it);
    updateVisibleCells();
    loading_ = false;
}

// Checks against the last computed layout and does not load, which lets reloadData call it halfway
// through. An empty section has no valid row.
bool TableView::validIndexPath(const IndexPath& ip) const {
    return ip.section >= 0 && ip.section < static_cast<long>(sections_.size()) && ip.row >= 0 &&
           ip.row < static_cast<long>(sections_[static_cast<std::size_t>(ip.section)].rowTops.size());
}

// Takes the cell off screen and keeps it under its identifier. A cell with a nil identifier could
// not be found again, so the table just lets go of it.
void TableView::enqueue(const TableViewCellRef& cell) {
    cell->removeFromSuperview();
    if (cell->reuseIdentifier().isNil()) return;
    pool_[cell->reuseIdentifier().utf8()].push_back(cell);
}

// The map is moved out first, so visible_ is already empty while the cells are being removed from
// the view tree. The clear is needed because a moved-from map has no guaranteed content.
void TableView::enqueueAllVisible() {
    auto cells = std::move(visible_);
    visible_.clear();
    for (auto& [ip, c] : cells) enqueue(c);
}

// Brings the cells in line with the bounds in three steps: find the rows wanted, retire cells
// outside them, then create or reposition the rest. Retiring comes first so that a row scrolling
// in can reuse a cell that has just scrolled out.
void TableView::updateVisibleCells() {
    auto ds = rt::responds<TableViewDataSource>(dataSource_);
    Rect b = bounds();
    double top = b.origin.y, bottom = b.origin.y + b.size.height;
    std::vector<IndexPath> want;
    for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
        auto& sec = sections_[static_cast<std::size_t>(s)];
        for (std::size_t r = 0; r < sec.rowTops.size(); ++r) {
            double y0 = sec.rowTops[r], y1 = y0 + sec.rowHeights[r];
            // Touching an edge does not count as visible. With bounds from 100 to 580, a row from
            // 56 to 100 is left out and one from 99 to 143 is kept. Rows of zero height get no
            // cell.
            if (y1 > top && y0 < bottom && sec.rowHeights[r] > 0) want.push_back(IndexPath{s, static_cast<long>(r)});
        }
    }
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (std::find(want.begin(), want.end(), it->first) == want.end()) {
            // The cell is copied out before the erase, which would otherwise drop the reference
            // that enqueue needs.
            auto c = it->second;
            it = visible_.erase(it);
            enqueue(c);
        } else {
            ++it;
        }
    }
    if (!ds) return;
    auto me = self<TableView>();
    for (auto& ip : want) {
        // A cell that stays is not requested again, but its frame is refreshed because
        // computeLayout may have moved the row.
        if (visible_.count(ip)) {
            visible_[ip]->setFrame(rectForRowAtIndexPath(ip));
            continue;
        }
        auto cell = ds->tableViewCellForRowAtIndexPath(me, ip);
        if (!cell)
            throw Exception("NSInternalInconsistencyException",
                            "UITableView dataSource must return a cell from tableView:cellForRowAtIndexPath:");
        cell->setFrame(rectForRowAtIndexPath(ip));
        // A reused cell still carries the state of its former row, so selection is set from
        // selected_ either way, and editing is changed only where it differs.
        cell->setSelectedAnimated(selected_.count(ip) > 0, false);
        if (cell->isEditing() != editing_) cell->setEditingAnimated(editing_, false);
        visible_[ip] = cell;
        // Index 0 puts cells behind the section views and the table's header and footer, which
        // computeLayout and the setters add on top.
        insertSubviewAtIndex(cell, 0);
        if (auto d = rt::responds<TableViewDelegateWillDisplayCell>(tableDelegate_))
            d->tableViewWillDisplayCellForRowAtIndexPath(me, cell, ip);
    }
}

// Scrolling arrives here as a new bounds origin, so an unchanged width only needs a new set of
// visible cells. A new width affects each stored frame and marks a full reload. While a reload is
// pending or running nothing is done, since the reload ends with its own updateVisibleCells.
void TableView::setBounds(const Rect& b) {
    Size old = bounds().size;
    ScrollView::setBounds(b);
    if (old.width != b.size.width) setNeedsReload();
    else if (!needsReload_ && !loading_) updateVisibleCells();
}

// The old size must be read before the base class changes it. A move without a size change does no
// table work, and a change of height alone only adds or retires cells.
void TableView::setFrame(const Rect& f) {
    Size old = bounds().size;
    ScrollView::setFrame(f);
    if (old.width != f.size.width) setNeedsReload();
    else if (!needsReload_ && !loading_ && old.height != f.size.height) updateVisibleCells();
}

void TableView::layoutSubviews() {
    ScrollView::layoutSubviews();
    ensureLoaded();
}

// Hands out the cell pooled last, after prepareForReuse. The result is null when nothing is pooled
// under the identifier, and the caller then has to make a cell.
TableViewCellRef TableView::dequeueReusableCellWithIdentifier(const String& identifier) {
    auto it = pool_.find(identifier.utf8());
    if (it == pool_.end() || it->second.empty()) return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

// Differs from the plain version in not returning null for a missing pool entry: it falls back on
// the registered factory, and throws if there is none. The factory receives the identifier so it
// can give it to the cell, as a cell without one is not pooled later.
TableViewCellRef TableView::dequeueReusableCellWithIdentifierForIndexPath(const String& identifier,
                                                                          const IndexPath& ip) {
    (void)ip;
    if (auto c = dequeueReusableCellWithIdentifier(identifier)) return c;
    auto f = factories_.find(identifier.utf8());
    if (f == factories_.end())
        throw Exception("NSInternalInconsistencyException",
                        format("unable to dequeue a cell with identifier %@ - must register a class", identifier));
    return f->second(identifier);
}

// An empty function removes the registration. Cells already pooled under that identifier remain
// available.
void TableView::registerCellFactoryForReuseIdentifier(std::function<TableViewCellRef(const String&)> factory,
                                                      const String& identifier) {
    if (factory) factories_[identifier.utf8()] = std::move(factory);
    else factories_.erase(identifier.utf8());
}

// Returns null for a valid row that is off screen, because only visible rows have cells.
TableViewCellRef TableView::cellForRowAtIndexPath(const IndexPath& ip) {
    ensureLoaded();
    auto it = visible_.find(ip);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<TableViewCellRef> TableView::visibleCells() {
    ensureLoaded();
    std::vector<TableViewCellRef> out;
    for (auto& [ip, c] : visible_) out.push_back(c);
    return out;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() {
    ensureLoaded();
    std::vector<IndexPath> out;
    for (auto& [ip, c] : visible_) out.push_back(ip);
    return out;
}

// Compares pointers among the visible cells and does not trigger a pending reload, which could
// move the cell to the pool before it is found.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCellRef& cell) {
    for (auto& [ip, c] : visible_)
        if (c == cell) return ip;
    return std::nullopt;
}

// The point is in content coordinates. Rows include their top edge but not their bottom one, so
// with rows at 18 to 62 and 62 to 106, a y of 62 belongs to the second. Headers, footers and
// points outside the width give no row.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) {
    ensureLoaded();
    if (p.x < 0 || p.x >= bounds().size.width) return std::nullopt;
    for (long s = 0; s < static_cast<long>(sections_.size()); ++s) {
        auto& sec = sections_[static_cast<std::size_t>(s)];
        for (std::size_t r = 0; r < sec.rowTops.size(); ++r)
            if (p.y >= sec.rowTops[r] && p.y < sec.rowTops[r] + sec.rowHeights[r])
                return IndexPath{s, static_cast<long>(r)};
    }
    return std::nullopt;
}

// Finds only views supplied by the delegate. A section that merely has a title gives null here,
// though space is reserved for it.
ViewRef TableView::headerViewForSection(long section) {
    ensureLoaded();
    auto it = headerViews_.find(section);
    return it == headerViews_.end() ? nullptr : it->second;
}

ViewRef TableView::footerViewForSection(long section) {
    ensureLoaded();
    auto it = footerViews_.find(section);
    return it == footerViews_.end() ? nullptr : it->second;
}

long TableView::numberOfSections() {
    ensureLoaded();
    return static_cast<long>(sections_.size());
}

long TableView::numberOfRowsInSection(long section) {
    ensureLoaded();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return 0;
    return static_cast<long>(sections_[static_cast<std::size_t>(section)].rowTops.size());
}

Rect TableView::rectForSection(long section) {
    ensureLoaded();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return Rect();
    auto& s = sections_[static_cast<std::size_t>(section)];
    return Rect(0, s.top, bounds().size.width, s.height);
}

Rect TableView::rectForHeaderInSection(long section) {
    ensureLoaded();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return Rect();
    auto& s = sections_[static_cast<std::size_t>(section)];
    return Rect(0, s.top, bounds().size.width, s.header);
}

// Measured back from the section's end: with top 0, height 124 and footer 18 it starts at 106,
// just below the last row.
Rect TableView::rectForFooterInSection(long section) {
    ensureLoaded();
    if (section < 0 || section >= static_cast<long>(sections_.size())) return Rect();
    auto& s = sections_[static_cast<std::size_t>(section)];
    return Rect(0, s.top + s.height - s.footer, bounds().size.width, s.footer);
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& ip) {
    ensureLoaded();
    if (!validIndexPath(ip)) return Rect();
    auto& s = sections_[static_cast<std::size_t>(ip.section)];
    auto r = static_cast<std::size_t>(ip.row);
    return Rect(0, s.rowTops[r], bounds().size.width, s.rowHeights[r]);
}

// The named cells are pooled so that updateVisibleCells has to request them again, while other
// visible cells are kept and only repositioned. Rows off screen have no cell to replace. A pending
// full reload already covers the request, so it is run instead.
void TableView::reloadRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& ips, TableViewRowAnimation) {
    if (needsReload_) return ensureLoaded();
    for (auto& ip : ips) {
        auto it = visible_.find(ip);
        if (it == visible_.end()) continue;
        auto c = it->second;
        visible_.erase(it);
        enqueue(c);
    }
    loading_ = true;
    // Counts and heights are asked for again for the whole table, since one row with a new height
    // shifts all that follow it.
    computeLayout();
    updateVisibleCells();
    loading_ = false;
}

// Collects paths first because the reload erases from visible_. Even with no visible row in these
// sections the call still matters: computeLayout rebuilds the section views.
void TableView::reloadSectionsWithRowAnimation(const std::vector<long>& sections, TableViewRowAnimation a) {
    std::vector<IndexPath> ips;
    for (auto& [ip, c] : visible_)
        if (std::find(sections.begin(), sections.end(), ip.section) != sections.end()) ips.push_back(ip);
    reloadRowsAtIndexPathsWithRowAnimation(ips, a);
}

// Calls nest, and only the outermost one loads and resets the batch. That load fixes the old
// counts, so if a reload is still pending, the data source must report its state from before the
// change at this point.
void TableView::beginUpdates() {
    if (updateDepth_++ == 0) {
        ensureLoaded();
        updates_ = Updates();
    }
}

// Only the end that brings the depth back to 0 applies the batch. An end without a matching begin
// is ignored.
void TableView::endUpdates() {
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0) return;
    applyUpdates();
}

// The surrounding begin and end make a lone call apply at once, while a call inside an open batch
// is only recorded. The other insert and delete methods work the same way.
void TableView::insertSectionsWithRowAnimation(const std::vector<long>& sections, TableViewRowAnimation) {
    beginUpdates();
    updates_.insertedSections.insert(sections.begin(), sections.end());
    endUpdates();
}

void TableView::deleteSectionsWithRowAnimation(const std::vector<long>& sections, TableViewRowAnimation) {
    beginUpdates();
    updates_.deletedSections.insert(sections.begin(), sections.end());
    endUpdates();
}

void TableView::insertRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& ips, TableViewRowAnimation) {
    beginUpdates();
    updates_.insertedRows.insert(updates_.insertedRows.end(), ips.begin(), ips.end());
    endUpdates();
}

void TableView::deleteRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& ips, TableViewRowAnimation) {
    beginUpdates();
    updates_.deletedRows.insert(updates_.deletedRows.end(), ips.begin(), ips.end());
    endUpdates();
}

// Measures the changed data, checks that the recorded edits explain the new counts, then carries
// the selection over. Deletions are given in old indexes and insertions in new ones.
void TableView::applyUpdates() {
    auto u = std::move(updates_);
    updates_ = Updates();
    // The old counts, before asking the data source again.
    std::vector<long> oldRows;
    for (auto& s : sections_) oldRows.push_back(static_cast<long>(s.rowTops.size()));
    long oldSections = static_cast<long>(oldRows.size());
    auto oldSelected = selected_;
    loading_ = true;
    enqueueAllVisible();
    computeLayout();
    loading_ = false;
    long newSections = static_cast<long>(sections_.size());
    // Before throwing, the cells are filled in for the new layout, so a caller that catches the
    // exception does not face a table emptied by enqueueAllVisible.
    auto fail = [&](const String& why) {
        needsReload_ = false;
        updateVisibleCells();
        throw Exception("NSInternalInconsistencyException", why);
    };
    if (newSections !=
        oldSections + static_cast<long>(u.insertedSections.size()) - static_cast<long>(u.deletedSections.size()))
        fail(
            format("Invalid update: invalid number of sections. The number of sections contained in the table view "
                   "after the update (%ld) must be equal to the number of sections contained in the table view "
                   "before the update (%ld), plus or minus the number of sections inserted or deleted (%lu "
                   "inserted, %lu deleted).",
                   newSections, oldSections, (unsigned long)u.insertedSections.size(),
                   (unsigned long)u.deletedSections.size()));
    // Rows of sections that survive: map old section -> new section.
    long ns = 0;
    // Walks the surviving old sections with ns as their new index. With three sections, 0 deleted
    // and one inserted at 1, old 1 becomes 0, and old 2 skips the inserted 1 and becomes 2.
    for (long os = 0; os < oldSections; ++os) {
        if (u.deletedSections.count(os)) continue;
        while (u.insertedSections.count(ns)) ++ns;
        long ins = 0, del = 0;
        // Insertions are matched by the new section index and deletions by the old one. A section
        // of 5 rows with 2 inserted and 1 deleted must now report 6.
        for (auto& ip : u.insertedRows)
            if (ip.section == ns) ++ins;
        for (auto& ip : u.deletedRows)
            if (ip.section == os) ++del;
        long now = numberOfRowsInSection(ns);
        if (now != oldRows[static_cast<std::size_t>(os)] + ins - del)
            fail(
                format("Invalid update: invalid number of rows in section %ld. The number of rows contained in an "
                       "existing section after the update (%ld) must be equal to the number of rows contained in "
                       "that section before the update (%ld), plus or minus the number of rows inserted or deleted "
                       "from that section (%ld inserted, %ld deleted).",
                       ns, now, oldRows[static_cast<std::size_t>(os)], ins, del));
        ++ns;
    }
    // Selections move with their rows; deleted ones go.
    selected_.clear();
    for (auto ip : oldSelected) {
        if (u.deletedSections.count(ip.section)) continue;
        if (std::find(u.deletedRows.begin(), u.deletedRows.end(), ip) != u.deletedRows.end()) continue;
        long s = ip.section;
        // Deleted sections are compared with the old index, not the shrinking one: a selection in
        // section 3 with 0 and 1 deleted moves to 1. Insertions then push it down in new indexes,
        // so one at 0 makes it 2.
        for (auto d : u.deletedSections)
            if (d < ip.section) --s;
        for (auto i : u.insertedSections)
            if (i <= s) ++s;
        long r = ip.row;
        for (auto& d : u.deletedRows)
            if (d.section == ip.section && d.row < ip.row) --r;
        for (auto& i : u.insertedRows)
            if (i.section == s && i.row <= r) ++r;
        IndexPath moved{s, r};
        if (validIndexPath(moved)) selected_.insert(moved);
    }
    updateVisibleCells();
}

// Selects from code, without telling the delegate; tapRowAtIndexPath is the path that does.
// Loading first matters because reloadData edits selected_, which the loop below walks. An invalid
// path or disabled selection is ignored.
void TableView::selectRowAtIndexPathAnimatedScrollPosition(const IndexPath& ip, bool animated,
                                                           TableViewScrollPosition pos) {
    ensureLoaded();
    if (!validIndexPath(ip) || !allowsSelection_) return;
    if (!allowsMultiple_) {
        for (auto& old : selected_)
            if (auto c = cellForRowAtIndexPath(old); c && !(old == ip)) c->setSelectedAnimated(false, animated);
        selected_.clear();
    }
    selected_.insert(ip);
    if (auto c = cellForRowAtIndexPath(ip)) c->setSelectedAnimated(true, animated);
    if (pos != TableViewScrollPosition::None) scrollToRowAtIndexPathAtScrollPositionAnimated(ip, pos, animated);
}

// Also works for a row off screen, whose next cell reads its state from selected_. The delegate is
// not called.
void TableView::deselectRowAtIndexPathAnimated(const IndexPath& ip, bool animated) {
    selected_.erase(ip);
    if (auto c = cellForRowAtIndexPath(ip)) c->setSelectedAnimated(false, animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (selected_.empty()) return std::nullopt;
    return *selected_.begin();
}

// Handles a tap and returns whether it was accepted. With single selection other rows are
// deselected first, and tapping the selected row reports it as selected again. With multiple
// selection a second tap toggles the row off. Each delegate call follows the state change it
// reports.
bool TableView::tapRowAtIndexPath(const IndexPath& ip) {
    ensureLoaded();
    if (!validIndexPath(ip) || !allowsSelection_) return false;
    auto me = self<TableView>();
    if (!allowsMultiple_) {
        // Works on a copy because deselectRowAtIndexPathAnimated erases from selected_.
        auto old = selected_;
        for (auto& o : old) {
            if (o == ip) continue;
            deselectRowAtIndexPathAnimated(o, false);
            if (auto d = rt::responds<TableViewDelegateDidDeselectRow>(tableDelegate_))
                d->tableViewDidDeselectRowAtIndexPath(me, o);
        }
    } else if (selected_.count(ip)) {
        deselectRowAtIndexPathAnimated(ip, false);
        if (auto d = rt::responds<TableViewDelegateDidDeselectRow>(tableDelegate_))
            d->tableViewDidDeselectRowAtIndexPath(me, ip);
        return true;
    }
    selected_.insert(ip);
    if (auto c = cellForRowAtIndexPath(ip)) c->setSelectedAnimated(true, false);
    if (auto d = rt::responds<TableViewDelegateDidSelectRow>(tableDelegate_))
        d->tableViewDidSelectRowAtIndexPath(me, ip);
    return true;
}

void TableView::userSelected(const TableViewCell* cell) {
    for (auto& [ip, c] : visible_)
        if (c.get() == cell) {
            // The path is copied and the loop left right after the tap, because a delegate
            // callback may reload the table and destroy the map entry that ip refers to.
            auto at = ip;
            tapRowAtIndexPath(at);
            return;
        }
}

// With a view height of 480 and a row at 500 of height 44, Top gives 500, Middle 282 and Bottom
// 64. None moves only as far as needed: from offset 0 it also gives 64, and a row already in full
// view leaves the offset alone.
void TableView::scrollToRowAtIndexPathAtScrollPositionAnimated(const IndexPath& ip, TableViewScrollPosition pos,
                                                               bool animated) {
    ensureLoaded();
    if (!validIndexPath(ip)) return;
    Rect r = rectForRowAtIndexPath(ip);
    double h = bounds().size.height;
    Point o = contentOffset();
    switch (pos) {
    case TableViewScrollPosition::Top:
        o.y = r.origin.y;
        break;
    case TableViewScrollPosition::Middle:
        o.y = r.origin.y + r.size.height / 2 - h / 2;
        break;
    case TableViewScrollPosition::Bottom:
        o.y = r.origin.y + r.size.height - h;
        break;
    case TableViewScrollPosition::None:
        if (r.origin.y < o.y) o.y = r.origin.y;
        else if (r.origin.y + r.size.height > o.y + h) o.y = r.origin.y + r.size.height - h;
        break;
    }
    // The positions above can fall outside the content: centring a 44 point row at the top in a
    // 480 point view gives -218.
    o = clamp(o);
    setContentOffsetAnimated(o, animated);
}

}  // namespace px::ui
