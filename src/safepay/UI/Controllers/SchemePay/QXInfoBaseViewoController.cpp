/*
 * Lays a page out from row layouts that have already measured themselves. reloadWithContentLayouts
 * stores the rows and sums their heights into contentHeight, and layoutContent turns that and the
 * other height fields into frames. The table callbacks read the same stored rows and section
 * heights, so what the table draws fills the frame it was given. loadView and viewDidLoad must
 * have run before rows are handed over, because the table and the section heights come from there.
 */
#include "safepay/UI/Controllers/SchemePay/QXInfoBaseViewoController.h"

#include <algorithm>
#include <px/ui/Color.h>
#include <px/ui/Screen.h>

#include "commonui/Utils/QXWRectFunctions.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "safepay/UI/Controllers/SchemePay/QXOrderInfoViewCell.h"

namespace qxw {

using namespace px::ui;

namespace {
constexpr const char* kCellIdentifier = "cellIdentifier";
constexpr const char* kPageTitle = "途万钱包";
}  // namespace

void QXInfoBaseViewoController::registerClass() {
    px::rt::ClassBuilder<QXInfoBaseViewoController>("QXWalletBaseViewController").registerClass();
}

// The scroll view is the controller's own view, so contentView_ is set before viewDidLoad adds
// anything to it.
void QXInfoBaseViewoController::loadView() {
    contentView_ = ScrollView::createWithFrame(Screen::mainScreen()->bounds());
    contentView_->setBackgroundColor(QXColorBakgroundGray());
    contentView_->setAlwaysBounceVertical(true);
    setView(contentView_);
}

void QXInfoBaseViewoController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    setInteractivePopGestureRecognizer_enabled(false);
    if (auto title = myTitleLabel()) title->setText(kPageTitle);
    // The label and the button are made before the hooks, so an override of customeViews can
    // already use them; the table and its line exist only once the base customeViews has run.
    productLabel_ = Label::create();
    productLabel_->setTextAlignment(TextAlignment::Center);
    productLabel_->setTextColor(QXColorTextContentGray());
    productLabel_->setBackgroundColor(Color::clearColor());
    actionButton_ = CommonUI::createCommonButtonFrame(Rect());
    customeViews();
    customLayoutValues();
    // Read after the hooks because a subclass sets its title block in customeViews. A block set
    // later than this is framed by layoutContent but not added to the page here.
    if (titleView_) contentView_->addSubview(titleView_);
    contentView_->addSubview(contentTable_);
    contentView_->addSubview(productLabel_);
    contentView_->addSubview(actionButton_);
    contentView_->addSubview(tableLine_);
}

void QXInfoBaseViewoController::customeViews() {
    contentTable_ = TableView::createWithFrameStyle(Rect(), TableViewStyle::Plain);
    contentTable_->setAllowsSelection(false);
    contentTable_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // The page scrolls, not the table, so the table's frame has to be as tall as all its rows,
    // header and footer together.
    contentTable_->setScrollEnabled(false);
    contentTable_->setDataSource(weak_from_this());
    contentTable_->setTableDelegate(weak_from_this());
    tableLine_ = View::create();
    tableLine_->setBackgroundColor(CommonUI::colorWithStr("#e5e5e5"));
}

// An override sets its own values after calling this, since titleHeight is put back to 0 here.
// bottomHeight is not touched and keeps what it had.
void QXInfoBaseViewoController::customLayoutValues() {
    contentHeight = 0;
    titleHeight = 0;
    buttonHeight = 44;
    sectionHeaderHeight = 20;
    sectionFooterHeight = 20;
}

// A null row stays in the list but adds no height, which matches the 0 that the row height
// callback returns for it. Rows of 30 and 25 with the two 20-point section bands give a
// contentHeight of 95. The table is used without a check, so this may run only after customeViews
// has made it.
void QXInfoBaseViewoController::reloadWithContentLayouts(const std::vector<QXInfoModelLayoutRef>& layouts) {
    allLayouts_ = layouts;
    double rows = 0;
    for (const auto& l : allLayouts_)
        if (l) rows += l->height();
    contentHeight = rows + sectionFooterHeight + sectionHeaderHeight;
    layoutContent();
    contentTable_->reloadData();
}

// Entries that are not row layouts are dropped, so they take up neither a row nor any height.
void QXInfoBaseViewoController::reloadWithContentLayouts(const px::Array& layouts) {
    std::vector<QXInfoModelLayoutRef> rows;
    for (std::size_t i = 0; i < layouts.count(); ++i)
        if (auto row = layouts.objectAtIndex(i).as<QXInfoModelLayout>()) rows.push_back(row);
    reloadWithContentLayouts(rows);
}

void QXInfoBaseViewoController::viewWillLayoutSubviews() {
    QXWalletBaseViewController::viewWillLayoutSubviews();
    layoutContent();
}

void QXInfoBaseViewoController::layoutContent() {
    // A layout pass that comes before the views are made has nothing to place. The button, the
    // label and the line need no test, as they are made no later than the hook that makes the
    // table.
    if (!contentView_ || !contentTable_) return;
    // With a title of 70, content of 130, no bottomHeight and a button of 44 the total is 304. In
    // a view 568 high the content size stays 568, the button starts at 70 + 130 + 20 = 220, and at
    // scroll offset 0 the product label takes 548 to 568.
    const double total = titleHeight + contentHeight + 10 + bottomHeight + 20 + buttonHeight + 10 + 20;
    Rect page(0, 0, contentView_->frame().width(), contentView_->frame().height());
    if (total > page.height()) page.size.height = total;
    contentView_->setContentSize(page.size);

    double top = 0;
    if (titleView_) titleView_->setFrame(Rect(0, top, page.width(), titleHeight));
    top += titleHeight;
    contentTable_->setFrame(Rect(0, top, page.width(), contentHeight));
    tableLine_->setFrame(Rect(0, top, contentView_->frame().width(), 1));
    contentView_->bringSubviewToFront(tableLine_);
    top += contentHeight + 20;
    const Rect slice(0, top, page.width(), buttonHeight);
    actionButton_->setFrame(Rect(slice.x() + 10, slice.y(), slice.width() - 20, slice.height()));
    const Rect button = actionButton_->frame();
    const double bottom = std::max(contentView_->contentOffset().y + page.height(), total);
    productLabel_->setFrame(Rect(button.x(), bottom - 20, button.width(), 20));
}

long QXInfoBaseViewoController::tableViewNumberOfRowsInSection(const TableViewRef&, long) {
    return long(allLayouts_.size());
}

TableViewCellRef QXInfoBaseViewoController::tableViewCellForRowAtIndexPath(const TableViewRef& tv,
                                                                           const IndexPath& ip) {
    // A reused cell may still hold another row; setInfoLayout below replaces its content.
    auto cell = std::dynamic_pointer_cast<QXOrderInfoViewCell>(tv->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) cell = QXOrderInfoViewCell::createWithStyleReuseIdentifier(TableViewCellStyle::Value1, kCellIdentifier);
    const long row = ip.row;
    // The sign is tested before the cast, as a negative row would turn into a huge index. A row
    // outside the list gives a cell without a layout.
    cell->setInfoLayout(row >= 0 && row < long(allLayouts_.size()) ? allLayouts_[std::size_t(row)] : nullptr);
    return cell;
}

double QXInfoBaseViewoController::tableViewHeightForRowAtIndexPath(const TableViewRef&, const IndexPath& ip) {
    const long row = ip.row;
    if (row < 0 || row >= long(allLayouts_.size()) || !allLayouts_[std::size_t(row)]) return 0;
    return allLayouts_[std::size_t(row)]->height();
}

double QXInfoBaseViewoController::tableViewHeightForHeaderInSection(const TableViewRef&, long) {
    return sectionHeaderHeight;
}

double QXInfoBaseViewoController::tableViewHeightForFooterInSection(const TableViewRef&, long) {
    return sectionFooterHeight;
}

ViewRef QXInfoBaseViewoController::tableViewViewForHeaderInSection(const TableViewRef& tv, long) {
    auto v = View::createWithFrame(Rect(0, 0, tv->frame().width(), sectionHeaderHeight));
    v->setBackgroundColor(Color::whiteColor());
    return v;
}

ViewRef QXInfoBaseViewoController::tableViewViewForFooterInSection(const TableViewRef& tv, long) {
    auto v = View::createWithFrame(Rect(0, 0, tv->frame().width(), sectionFooterHeight));
    v->setBackgroundColor(Color::whiteColor());
    return v;
}

}  // namespace qxw
