/*
 * Puts two tab buttons over a single table and fills the table with the banks of the chosen tab.
 * The view model owns the lists and the chosen card type; this code draws them and forwards taps.
 * Loading the view starts the query, its answer chooses the first tab, and choosing a tab stores
 * the type and reloads the table. A tapped row goes to the view model, which reports the pick and
 * decides whether the page closes.
 */
#include "safepay/UI/Controllers/SupportBankList/QXWalletSupportBankListViewController.h"

#include <cmath>
#include <px/ui/ImageNamed.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Screen.h>

#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "safepay/UI/Views/QXWalletBankPickView/QXWalletBankItemCell.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {
// Tags by which chooseTab() finds a tab's underline again, so that it needs no field for the two
// lines.
constexpr long kCreditUnderlineTag = 1002;
constexpr long kSavingUnderlineTag = 1003;
constexpr double kTabHeight = 45;
const char* const kBankCellIdentifier = "bank_identifier";
const char* const kBankListFailedText = "银行列表数据获取失败，请重试";

// Scales a length from a 320-point-wide layout to the screen and rounds up: 44 stays 44 at width
// 320 and becomes 52 at width 375 (51.56 before rounding).
float s(float k) { return std::ceil(k * (static_cast<float>(Screen::mainScreen()->bounds().width()) / 320.0f)); }
}  // namespace

std::shared_ptr<QXWalletSupportBankListViewController> QXWalletSupportBankListViewController::create() {
    return ViewController::createAs<QXWalletSupportBankListViewController>();
}

void QXWalletSupportBankListViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletSupportBankListViewController>("QXWalletBaseViewController").registerClass();
}

// The view model exists from here on, and the later methods use it without a null check. A caller
// that wants pick mode sets selectBankBlock on it after this and before the view loads, since the
// title is chosen then.
void QXWalletSupportBankListViewController::init() {
    QXWalletBaseViewController::init();
    viewModel_ = QXWalletSupportBankListViewModel::create();
}

// Highlighted and selected share one colour, so a tab already looks chosen while the finger is
// down. Position, action and adding to the page are left to the caller.
ButtonRef QXWalletSupportBankListViewController::makeTab(const String& title, const Rect& frame) {
    auto tab = Button::buttonWithType(ButtonType::Custom);
    tab->setFrame(frame);
    tab->setBackgroundColor(Color::whiteColor());
    tab->setTitleForState(title, ControlStateNormal);
    tab->setTitleColorForState(CommonUI::colorWithStr("111111"), ControlStateNormal);
    tab->setTitleColorForState(CommonUI::colorWithStr("e94643"), ControlStateHighlighted);
    tab->setTitleColorForState(CommonUI::colorWithStr("e94643"), ControlStateSelected);
    tab->titleLabel()->setFont(Font::systemFontOfSize(16));
    return tab;
}

// Lays the page out from the view's size at this moment. At width 320 each tab is 160 wide; the
// table starts at y 60 (45 for the tabs plus a gap of 15) and takes the remaining height. No tab
// is selected yet: that waits for the bank list.
void QXWalletSupportBankListViewController::loadView() {
    QXWalletBaseViewController::loadView();
    auto v = view();
    const double w = v->frame().width();
    const double h = v->frame().height();
    auto me = self<QXWalletSupportBankListViewController>();

    creditButton_ = makeTab("信用卡", Rect(0, 0, w / 2, kTabHeight));
    creditButton_->addTargetActionForControlEvents(me, &QXWalletSupportBankListViewController::clickSwitchToCredit,
                                                   ControlEventTouchUpInside, "clickSwitchToCredit:");
    v->addSubview(creditButton_);
    // Starts where the credit tab ends. It is also added after that tab, so it lies on top when
    // queryBankList() widens it over the whole row.
    savingButton_ = makeTab("储蓄卡", Rect(creditButton_->frame().maxX(), 0, w / 2, kTabHeight));
    savingButton_->addTargetActionForControlEvents(me, &QXWalletSupportBankListViewController::clickSwitchToSavingCard,
                                                   ControlEventTouchUpInside, "clickSwitchToSavingCard:");
    v->addSubview(savingButton_);

    auto divider = View::createWithFrame(Rect(0, kTabHeight, w, 0.5));
    divider->setBackgroundColor(CommonUI::colorWithStr("d2d2d2"));
    divider->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    v->addSubview(divider);

    tableView_ =
        TableView::createWithFrameStyle(Rect(0, kTabHeight + 15, w, h - kTabHeight - 15), TableViewStyle::Plain);
    tableView_->setBackgroundColor(Color::clearColor());
    tableView_->setDataSource(me);
    tableView_->setTableDelegate(me);
    tableView_->setSeparatorColor(CommonUI::colorWithStr("d2d2d2"));
    tableView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    // A hairline as the table's header closes the list at its top edge; it scrolls with the rows.
    auto headerLine = View::createWithFrame(Rect(0, 0, w, 0.5));
    headerLine->setBackgroundColor(CommonUI::colorWithStr("d2d2d2"));
    headerLine->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    tableView_->setTableHeaderView(headerLine);
    v->addSubview(tableView_);

    v->setBackgroundColor(Color::colorWithRedGreenBlueAlpha(250 / 255.0, 250 / 255.0, 250 / 255.0, 1));
}

void QXWalletSupportBankListViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    // Whether a pick callback is set decides the title, once, at load time. A callback set later
    // would still be called for a tapped row, but under the browse title.
    if (auto title = myTitleLabel()) title->setText(viewModel_->selectBankBlock ? "所属银行" : "支持银行");
    queryBankList();
}

void QXWalletSupportBankListViewController::viewDidDisappear(bool animated) {
    QXWalletBaseViewController::viewDidDisappear(animated);
    // The query is cancelled only when the page is no longer in the UI stack; one that is still
    // there keeps waiting for its answer.
    if (!isExistInUIStack()) viewModel_->cancelBankListQuery();
}

// Shows the progress view, asks the view model for the banks and opens the first tab when they
// arrive. The completion holds the page weakly, so a pending query does not keep a closed page
// alive.
void QXWalletSupportBankListViewController::queryBankList() {
    QXWalletProgressHUD::showHUDAddedToAnimated(view(), true);
    std::weak_ptr<QXWalletSupportBankListViewController> weak = self<QXWalletSupportBankListViewController>();
    viewModel_->queryBankList([weak](const px::ErrorRef& error) {
        auto me = weak.lock();
        if (!me) return;
        // Comes before the error test, so that the progress view goes away on both outcomes.
        QXWalletProgressHUD::hideAllHUDsForViewAnimated(me->view(), true);
        if (error) {
            auto toast = QXWalletToast::makeText(kBankListFailedText);
            toast->setGravity(QXWalletToastGravityCenter);
            toast->show();
            // After a failure no tab gets chosen and the table is not reloaded; the page stays
            // open with the toast.
            return;
        }
        // With debit cards only, the debit tab is stretched over the full row and covers the
        // credit tab: at width 320 its frame goes from x 160, width 160 to x 0, width 320. The
        // frame is set before the switch because chooseTab() makes the underline from the tab's
        // current width.
        if (me->viewModel_->shouldSwitchToSavingCard()) {
            const Rect f = me->savingButton_->frame();
            me->savingButton_->setFrame(Rect(0, 0, me->view()->frame().width(), f.height()));
            me->clickSwitchToSavingCard(me->savingButton_);
        } else {
            me->clickSwitchToCredit(me->creditButton_);
        }
    });
}

void QXWalletSupportBankListViewController::reloadAllViews() { tableView_->reloadData(); }

// Makes one tab the chosen one: 1 is credit, any other value debit, the same test the view model
// uses to pick its list. The type is stored before the reload at the end, because the table's row
// count and cells are read through it.
void QXWalletSupportBankListViewController::chooseTab(int32_t type) {
    viewModel_->selectedCardType = type;
    const bool credit = type == 1;
    auto chosen = credit ? creditButton_ : savingButton_;
    auto other = credit ? savingButton_ : creditButton_;
    other->setSelected(false);
    chosen->setSelected(true);
    // The other tab has no underline until it has been chosen once, hence the check.
    if (auto line = other->viewWithTag(credit ? kSavingUnderlineTag : kCreditUnderlineTag)) line->setHidden(true);
    const long tag = credit ? kCreditUnderlineTag : kSavingUnderlineTag;
    // Each underline is made at the first choice of its tab and afterwards only hidden and shown.
    // On a tab 45 high it sits at y 43 and is 2 high.
    auto line = chosen->viewWithTag(tag);
    if (!line) {
        const Rect f = chosen->frame();
        line = View::createWithFrame(Rect(0, f.height() - 2, f.width(), 2));
        line->setBackgroundColor(CommonUI::colorWithStr("e94643"));
        line->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
        line->setTag(tag);
        chosen->addSubview(line);
    }
    line->setHidden(false);
    reloadAllViews();
}

void QXWalletSupportBankListViewController::clickSwitchToCredit(const px::ObjectRef&) { chooseTab(1); }

void QXWalletSupportBankListViewController::clickSwitchToSavingCard(const px::ObjectRef&) { chooseTab(2); }

void QXWalletSupportBankListViewController::configCellAtIndexPath(const std::shared_ptr<TableViewCell>& c,
                                                                  const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QXWalletBankItemCell>(c);
    if (!cell) return;
    const String url = viewModel_->bankImageUrlAtIndexPath(ip);
    if (!url.isNil())
        sd_setImageWithURL(cell->bankIconView(), url,
                           CommonUI::qxw_bundleImageNamed(String("qxwallet_new_defaultbank_icon@3x")));
    const String name = viewModel_->banknameAtIndexPath(ip);
    if (!name.isNil()) cell->bankNameLabel()->setText(name);
}

// The section number plays no part: the rows are those of the chosen tab's list.
long QXWalletSupportBankListViewController::tableViewNumberOfRowsInSection(const TableViewRef&, long) {
    return viewModel_->numberOfRowsInSection();
}

TableViewCellRef QXWalletSupportBankListViewController::tableViewCellForRowAtIndexPath(const TableViewRef& tv,
                                                                                       const IndexPath& ip) {
    auto cell =
        std::dynamic_pointer_cast<QXWalletBankItemCell>(tv->dequeueReusableCellWithIdentifier(kBankCellIdentifier));
    // A new cell is made when the table has none to reuse, or one of another type. It carries the
    // same identifier, so the table can hand it out again later.
    if (!cell)
        cell = QXWalletBankItemCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default, kBankCellIdentifier);
    configCellAtIndexPath(cell, ip);
    return cell;
}

double QXWalletSupportBankListViewController::tableViewHeightForRowAtIndexPath(const TableViewRef&, const IndexPath&) {
    return s(44);
}

void QXWalletSupportBankListViewController::tableViewDidSelectRowAtIndexPath(const TableViewRef& tv,
                                                                             const IndexPath& ip) {
    // Clears the row's highlight first, so it does not stay on when the page remains open in
    // browse mode.
    tv->deselectRowAtIndexPathAnimated(ip, true);
    // More than a question: in pick mode this call runs the pick callback, so the bank code has
    // been delivered before the page starts to close. Call it once per tap.
    if (viewModel_->shouldPopViewController(ip))
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace qxw
