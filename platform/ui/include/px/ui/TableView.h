#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <px/ui/IndexPath.h>
#include <px/ui/ScrollView.h>
#include <px/ui/TableViewCell.h>

namespace px::ui {

class TableView;
using TableViewRef = std::shared_ptr<TableView>;

enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewScrollPosition { None = 0, Top = 1, Middle = 2, Bottom = 3 };
enum class TableViewRowAnimation { Fade = 0, Right, Left, Top, Bottom, None, Middle, Automatic = 100 };

// The data source: rows and cells are required, the rest are capabilities.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual long tableViewNumberOfRowsInSection(const TableViewRef& tv, long section) = 0;
    virtual TableViewCellRef tableViewCellForRowAtIndexPath(const TableViewRef& tv, const IndexPath& ip) = 0;
};
class TableViewDataSourceNumberOfSections {
public:
    virtual ~TableViewDataSourceNumberOfSections() = default;
    virtual long numberOfSectionsInTableView(const TableViewRef& tv) = 0;
};
class TableViewDataSourceTitleForHeader {
public:
    virtual ~TableViewDataSourceTitleForHeader() = default;
    virtual String tableViewTitleForHeaderInSection(const TableViewRef& tv, long section) = 0;
};
class TableViewDataSourceTitleForFooter {
public:
    virtual ~TableViewDataSourceTitleForFooter() = default;
    virtual String tableViewTitleForFooterInSection(const TableViewRef& tv, long section) = 0;
};

// The delegate's capabilities.
class TableViewDelegateHeightForRow {
public:
    virtual ~TableViewDelegateHeightForRow() = default;
    virtual double tableViewHeightForRowAtIndexPath(const TableViewRef& tv, const IndexPath& ip) = 0;
};
class TableViewDelegateHeightForHeader {
public:
    virtual ~TableViewDelegateHeightForHeader() = default;
    virtual double tableViewHeightForHeaderInSection(const TableViewRef& tv, long section) = 0;
};
class TableViewDelegateHeightForFooter {
public:
    virtual ~TableViewDelegateHeightForFooter() = default;
    virtual double tableViewHeightForFooterInSection(const TableViewRef& tv, long section) = 0;
};
class TableViewDelegateViewForHeader {
public:
    virtual ~TableViewDelegateViewForHeader() = default;
    virtual ViewRef tableViewViewForHeaderInSection(const TableViewRef& tv, long section) = 0;
};
class TableViewDelegateViewForFooter {
public:
    virtual ~TableViewDelegateViewForFooter() = default;
    virtual ViewRef tableViewViewForFooterInSection(const TableViewRef& tv, long section) = 0;
};
class TableViewDelegateWillDisplayCell {
public:
    virtual ~TableViewDelegateWillDisplayCell() = default;
    virtual void tableViewWillDisplayCellForRowAtIndexPath(const TableViewRef& tv, const TableViewCellRef& cell,
                                                           const IndexPath& ip) = 0;
};
class TableViewDelegateDidSelectRow {
public:
    virtual ~TableViewDelegateDidSelectRow() = default;
    virtual void tableViewDidSelectRowAtIndexPath(const TableViewRef& tv, const IndexPath& ip) = 0;
};
class TableViewDelegateDidDeselectRow {
public:
    virtual ~TableViewDelegateDidDeselectRow() = default;
    virtual void tableViewDidDeselectRowAtIndexPath(const TableViewRef& tv, const IndexPath& ip) = 0;
};

// A table of sections and rows (plain or grouped). Layout from the top: the
// table header view, then per section its header, rows and footer, then the
// table footer view. Heights: the delegate's answers, else rowHeight (44);
// plain headers and footers take sectionHeaderHeight/sectionFooterHeight
// (22) only when the section has a title or a view, grouped ones always
// (18 by default). Only rows that intersect the visible area have cells:
// cellForRowAtIndexPath answers nil for any other row. Cells leaving the
// visible area go to the reuse pool of their identifier and come back from
// dequeueReusableCellWithIdentifier as they were (after prepareForReuse).
// The data source is first asked at the first layout pass or query after it
// is set (or at reloadData).
class TableView : public ScrollView {
public:
    static TableViewRef createWithFrameStyle(const Rect& frame, TableViewStyle style);
    static TableViewRef create() { return createWithFrameStyle(Rect(), TableViewStyle::Plain); }

    TableViewStyle style() const { return style_; }
    ObjectRef dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<Object>& ds);
    ObjectRef tableDelegate() const { return tableDelegate_.lock(); }
    // The delegate is also the scroll view's delegate.
    void setTableDelegate(const std::weak_ptr<Object>& d);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double h) {
        rowHeight_ = h;
        setNeedsReload();
    }
    double sectionHeaderHeight() const { return headerHeight_; }
    void setSectionHeaderHeight(double h) {
        headerHeight_ = h;
        setNeedsReload();
    }
    double sectionFooterHeight() const { return footerHeight_; }
    void setSectionFooterHeight(double h) {
        footerHeight_ = h;
        setNeedsReload();
    }
    ViewRef tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(const ViewRef& v);
    ViewRef tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(const ViewRef& v);
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle s) { separatorStyle_ = s; }
    ColorRef separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const ColorRef& c) { separatorColor_ = c; }
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& i) { separatorInset_ = i; }
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool a) { allowsSelection_ = a; }
    bool allowsMultipleSelection() const { return allowsMultiple_; }
    void setAllowsMultipleSelection(bool a) { allowsMultiple_ = a; }
    bool isEditing() const { return editing_; }
    void setEditing(bool e) { setEditingAnimated(e, false); }
    void setEditingAnimated(bool editing, bool animated);

    // Cells.
    TableViewCellRef dequeueReusableCellWithIdentifier(const String& identifier);
    // Uses a registered factory when the pool is empty.
    TableViewCellRef dequeueReusableCellWithIdentifierForIndexPath(const String& identifier, const IndexPath& ip);
    void registerCellFactoryForReuseIdentifier(std::function<TableViewCellRef(const String& identifier)> factory,
                                               const String& identifier);
    TableViewCellRef cellForRowAtIndexPath(const IndexPath& ip);
    std::vector<TableViewCellRef> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows();
    // Nothing when the cell is not visible, or no row is at the point.
    std::optional<IndexPath> indexPathForCell(const TableViewCellRef& cell);
    std::optional<IndexPath> indexPathForRowAtPoint(Point p);
    ViewRef headerViewForSection(long section);
    ViewRef footerViewForSection(long section);
    String titleForHeaderInSection(long section);
    String titleForFooterInSection(long section);

    // Geometry (content coordinates).
    long numberOfSections();
    long numberOfRowsInSection(long section);
    Rect rectForSection(long section);
    Rect rectForHeaderInSection(long section);
    Rect rectForFooterInSection(long section);
    Rect rectForRowAtIndexPath(const IndexPath& ip);

    // Reloading and updates. Inside beginUpdates/endUpdates the changes are
    // collected; endUpdates checks the new counts against the old ones and the
    // changes (NSInternalInconsistencyException when they disagree) and shows
    // the new rows. A change outside a block is a block of its own.
    void reloadData();
    void reloadRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& ips, TableViewRowAnimation a);
    void reloadSectionsWithRowAnimation(const std::vector<long>& sections, TableViewRowAnimation a);
    void beginUpdates();
    void endUpdates();
    void insertSectionsWithRowAnimation(const std::vector<long>& sections, TableViewRowAnimation a);
    void deleteSectionsWithRowAnimation(const std::vector<long>& sections, TableViewRowAnimation a);
    void insertRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& ips, TableViewRowAnimation a);
    void deleteRowsAtIndexPathsWithRowAnimation(const std::vector<IndexPath>& ips, TableViewRowAnimation a);

    // Selection. selectRow and deselectRow send no delegate message; a user's
    // tap (tapRowAtIndexPath, or a touch lifted on a cell) deselects the
    // previous row (didDeselect) unless multiple selection is on, then selects
    // and sends didSelectRow.
    void selectRowAtIndexPathAnimatedScrollPosition(const IndexPath& ip, bool animated, TableViewScrollPosition pos);
    void deselectRowAtIndexPathAnimated(const IndexPath& ip, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }
    bool tapRowAtIndexPath(const IndexPath& ip);

    void scrollToRowAtIndexPathAtScrollPositionAnimated(const IndexPath& ip, TableViewScrollPosition pos,
                                                        bool animated);

    void setBounds(const Rect& b) override;
    void setFrame(const Rect& f) override;
    void layoutSubviews() override;
    String className() const override { return "UITableView"; }

protected:
    TableView() = default;
    friend struct UiAccess;
    friend class TableViewCell;
    struct Section {
        double header = 0, footer = 0, top = 0;
        std::vector<double> rowTops, rowHeights;
        double height = 0;
    };
    void setNeedsReload();
    void ensureLoaded();
    void computeLayout();
    void updateVisibleCells();
    void enqueue(const TableViewCellRef& cell);
    void enqueueAllVisible();
    bool validIndexPath(const IndexPath& ip) const;
    void userSelected(const TableViewCell* cell);
    void applyUpdates();

    TableViewStyle style_ = TableViewStyle::Plain;
    std::weak_ptr<Object> dataSource_, tableDelegate_;
    double rowHeight_ = 44, headerHeight_ = 22, footerHeight_ = 22;
    ViewRef tableHeaderView_, tableFooterView_;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    ColorRef separatorColor_;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    bool allowsSelection_ = true, allowsMultiple_ = false, editing_ = false;
    bool needsReload_ = true, loading_ = false;
    std::vector<Section> sections_;
    std::map<IndexPath, TableViewCellRef> visible_;
    std::map<long, ViewRef> headerViews_, footerViews_;
    std::map<std::string, std::vector<TableViewCellRef>> pool_;
    std::map<std::string, std::function<TableViewCellRef(const String&)>> factories_;
    std::set<IndexPath> selected_;
    int updateDepth_ = 0;
    struct Updates {
        std::set<long> insertedSections, deletedSections;
        std::vector<IndexPath> insertedRows, deletedRows;
    } updates_;
};

using UITableView = TableView;

}  // namespace px::ui
