/*
 * Lays out the card list screen and turns table, button and alert events into calls on one view
 * model, which decides the rows, texts, colours and what a tap does. The view model has to be in
 * place before loadView, because the layout depends on its answers; viewDidLoad then fills in the
 * texts and, for a password reset, fetches the cards again. Results of taps come back as a text
 * callback in which a nil String means that there is nothing to show. Leaving goes through goBack,
 * which may ask first and otherwise tells the running flow before the screen is popped.
 */
#include "safepay/UI/Controllers/CardList/QXWalletCardListViewController.h"

#include <cmath>
#include <px/dispatch/Queue.h>
#include <px/storage/Bundle.h>
#include <px/ui/ActionSheet.h>
#include <px/ui/Button.h>
#include <px/ui/ImageNamed.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Screen.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewController.h"
#include "safepay/UI/Views/CompositeTableViewCell/QXWalletCompositeTableViewCell.h"
#include "safepay/UI/Views/ProgressBar/QXWalletPayProgressFactory.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"
#include "safepay/UI/Views/Public/QXWalletPayAmountHeadView.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

constexpr const char* kCellIdentifier = "QXWalletCompositeTableViewCell";
// Has to stay equal to the kFindPassword of the list view model, since both files compare
// cardInfoType with it.
constexpr int32_t kFindPassword = 4;

double screenWidth() { return Screen::mainScreen()->bounds().width(); }
// Scales a length designed for a 320-point-wide screen and rounds up to a whole point. On a
// 375-point screen s(44) is 44 * 1.171875 = 51.56, so 52; on a 320-point screen it stays 44.
float s(float k) { return std::ceil(k * (static_cast<float>(screenWidth()) / 320.0f)); }
ColorRef rgb(int r, int g, int b) { return Color::colorWithRedGreenBlueAlpha(r / 255.0, g / 255.0, b / 255.0, 1); }

// A PNG of the resource bundle, read from its file.
ImageRef bundleFile(const char* name) {
    auto bundle = px::storage::Bundle::resourceBundle(px::storage::kPortalResourceBundleName);
    // Without the bundle the image is null and the button is simply given no picture.
    return bundle ? imageWithContentsOfFile(bundle->pathForResource(name, "png")) : nullptr;
}

void toast(const String& text) {
    auto t = QXWalletToast::makeText(text);
    t->setGravity(QXWalletToastGravityCenter);
    t->show();
}

}  // namespace

std::shared_ptr<QXWalletCardListViewController> QXWalletCardListViewController::create() {
    return ViewController::createAs<QXWalletCardListViewController>();
}

std::shared_ptr<QXWalletCardListViewController> QXWalletCardListViewController::createWithViewModel(
    const std::shared_ptr<QXWalletPayCardListViewModel>& viewModel) {
    // The view model goes in through initWithViewModel, so it is already set when init looks for
    // one and no default model is made.
    auto vc = px::ui::make<QXWalletCardListViewController>();
    vc->initWithViewModel(viewModel);
    return vc;
}

void QXWalletCardListViewController::init() {
    QXWalletBaseViewController::init();
    // Fills in the plain pay list only when no model was given. After init viewModel_ is not null,
    // and the rest of the class dereferences it without a check.
    if (!viewModel_) viewModel_ = QXWalletPayCardListViewModel::create();
}

// Stores the model before calling init, because init would otherwise create the default one. A
// null argument therefore ends up as the plain pay list.
void QXWalletCardListViewController::initWithViewModel(const std::shared_ptr<QXWalletPayCardListViewModel>& viewModel) {
    viewModel_ = viewModel;
    init();
}

void QXWalletCardListViewController::registerClass() {
    using C = QXWalletCardListViewController;
    // Makes the handlers reachable by name; "handleClose:" has to match the string given to
    // addTarget in loadView. A call without arguments passes a null sender, which both handlers
    // ignore.
    px::rt::ClassBuilder<C>("QXWalletBaseViewController")
        .method("handleClose:",
                [](C& self, const px::rt::Arguments& a) { self.handleClose(a.empty() ? nullptr : a[0].object()); })
        .method("handleCoupon:",
                [](C& self, const px::rt::Arguments& a) { self.handleCoupon(a.empty() ? nullptr : a[0].object()); })
        .registerClass();
}

// ---- views ----------------------------------------------------------------------------------------

void QXWalletCardListViewController::loadView() {
    QXWalletBaseViewController::loadView();
    auto v = view();
    const double w = screenWidth();
    auto& vm = *viewModel_;
    // y is the top edge left for the table and grows with each bar placed above it. With only the
    // 40-point prompt strip on a view 568 high, the table starts at 40 and is 528 high.
    double y = 0;
    if (vm.shouldShowProgress()) {
        progressBarView_ =
            QXWalletPayProgressFactory::shareInstance()->makeBarForRealNameAuthWithControllerProgressNeedAnimated(
                selfRef(), 2, true);
        // The factory's answer is checked, and without a bar the table keeps the space.
        if (progressBarView_) {
            v->addSubview(progressBarView_);
            y += progressBarView_->frame().maxY();
        }
    }
    // The real-name and verify-card lists have no prompt strip, so propmtView_ and propmtLabel_
    // stay null there and later code has to check them.
    if (!vm.isRealNameAuth() && !vm.isVerifyCardElement()) {
        propmtView_ = View::createWithFrame(Rect(0, 0, w, 40));
        propmtView_->setBackgroundColor(rgb(237, 237, 237));
        propmtLabel_ = Label::createWithFrame(Rect(15, 0, w - 30, 40));
        propmtLabel_->setBackgroundColor(Color::clearColor());
        propmtLabel_->setTextColor(rgb(170, 170, 170));
        propmtLabel_->setFont(Font::systemFontOfSize(12));
        propmtLabel_->setNumberOfLines(0);
        propmtView_->addSubview(propmtLabel_);
        if (vm.isShowCloseButton()) {
            // Narrows the label so that its text does not run under the close button: at width 320
            // it ends at 15 + 254 = 269 and the button starts at 284.
            propmtLabel_->setFrame(Rect(15, 0, w - 30 - 36, 40));
            auto close = Button::buttonWithType(ButtonType::Custom);
            close->setFrame(Rect(w - 36, 2, 36, 36));
            close->setImageForState(bundleFile("tulvan_wallet_pop_cancel_highlight@2x"), ControlStateNormal);
            // The controller holds the strip and the strip holds the button, so a strong reference
            // in the handler would form a cycle and keep the screen alive.
            std::weak_ptr<QXWalletCardListViewController> weak = selfRef();
            close->addTarget(
                weak, "handleClose:",
                [weak](const px::ObjectRef& sender, const EventRef&) {
                    if (auto self = weak.lock()) self->handleClose(sender);
                },
                ControlEventTouchUpInside);
            propmtView_->addSubview(close);
        }
        v->addSubview(propmtView_);
        y += propmtView_->frame().maxY();
    }
    selectTableView_ = TableView::createWithFrameStyle(Rect(0, y, w, v->frame().height() - y), TableViewStyle::Plain);
    selectTableView_->setDataSource(selfRef());
    selectTableView_->setTableDelegate(selfRef());
    selectTableView_->setBackgroundColor(Color::clearColor());
    selectTableView_->setSeparatorColor(Color::clearColor());
    selectTableView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    selectTableView_->setShowsVerticalScrollIndicator(false);
    selectTableView_->setTableHeaderView(vm.generateTableHeaderView());
    // The skip link is a table footer, so it scrolls with the rows and sits below the last one.
    if (vm.shouldShowSkip()) {
        const double tw = selectTableView_->frame().width();
        auto footer = View::createWithFrame(Rect(0, 0, tw, 30));
        footer->setBackgroundColor(Color::clearColor());
        auto skip = Button::buttonWithType(ButtonType::Custom);
        skip->setFrame(Rect(tw - 50, 8, 50, 14));
        skip->setTitleForState("跳过", ControlStateNormal);
        skip->setTitleColorForState(rgb(10, 85, 188), ControlStateNormal);
        skip->titleLabel()->setFont(Font::systemFontOfSize(12));
        // The skip button talks to the view model directly, not through the controller. The weak
        // pointer lets a tap do nothing once the model is gone.
        std::weak_ptr<QXWalletPayCardListViewModel> weakModel = viewModel_;
        skip->addTarget(
            viewModel_, "handleSkip:",
            [weakModel](const px::ObjectRef& sender, const EventRef&) {
                if (auto m = weakModel.lock()) m->handleSkip(sender);
            },
            ControlEventTouchUpInside);
        footer->addSubview(skip);
        selectTableView_->setTableFooterView(footer);
    }
    v->addSubview(selectTableView_);
}

void QXWalletCardListViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    auto& vm = *viewModel_;
    if (myTitleLabel()) myTitleLabel()->setText(vm.getTitleText());
    if (propmtLabel_) propmtLabel_->setText(vm.getPropmtText());
    // Only the password reset loads its cards here; the other flows show what their view model
    // already holds.
    if (vm.cardInfoType == kFindPassword) {
        if (vm.payItem) vm.payItem->bindCardArray = nullptr;  // no cards until the reload answers
        // Shown before the request because the callback can run at once, before the call below
        // returns, when there is no network. Shown afterwards, the HUD would stay up.
        QXWalletProgressHUD::showBlockHUDAddedToAnimated(view(), true);
        std::weak_ptr<QXWalletCardListViewController> weak = selfRef();
        vm.updateBankCardArrayForFindPwdWithCallBack([weak](const String& text) {
            auto self = weak.lock();
            if (!self) return;
            QXWalletProgressHUD::hideAllHUDsForViewAnimated(self->view(), true);
            // Nil means that the new cards are already in the pay item. Any other text is a
            // failure, after which the screen closes, since it has no fresh cards to offer.
            if (text.isNil()) {
                self->selectTableView_->reloadData();
                return;
            }
            toast(text);
            // Put off to the next turn of the main queue because this callback may still be
            // running inside viewDidLoad, and the screen should not be popped while it is loading.
            // The pointer is weak as the screen may be gone by then.
            px::dispatch::Queue::main()->async([weak] {
                if (auto me = weak.lock()) me->goBack(px::Value());
            });
        });
    }
    if (vm.isShowRightButton() && rightButton()) rightButton()->setHidden(false);
    selectTableView_->reloadData();  // the rows as the view model answers them now
}

void QXWalletCardListViewController::viewDidAppear(bool animated) {
    QXWalletBaseViewController::viewDidAppear(animated);
    // A swipe back would leave without the question that goBack asks, so the gesture is turned off
    // where that question is needed.
    if (viewModel_->isNeedTip()) setInteractivePopGestureRecognizer_enabled(false);
}

// Hides the strip and gives its space to the table: on a 320 by 568 view the table goes from y 40,
// height 528, to y 0, height 568. The strip is kept, only emptied and hidden.
void QXWalletCardListViewController::handleClose(const px::ObjectRef&) {
    if (propmtView_) {
        propmtView_->setFrame(Rect());
        propmtView_->setHidden(true);
    }
    selectTableView_->setFrame(Rect(0, 0, screenWidth(), view()->frame().height()));
}

// ---- table ------------------------------------------------------------------------------------------

long QXWalletCardListViewController::tableViewNumberOfRowsInSection(const TableViewRef&, long section) {
    return static_cast<long>(viewModel_->numberOfRowsInSection(section));
}

double QXWalletCardListViewController::tableViewHeightForRowAtIndexPath(const TableViewRef&, const IndexPath&) {
    return s(44);
}

double QXWalletCardListViewController::tableViewHeightForHeaderInSection(const TableViewRef&, long) {
    // Has to agree with tableViewViewForHeaderInSection, which tests the same flag and builds a
    // view of the same s(125) height.
    return viewModel_->isShowPayAmountView() ? s(125) : 0;
}

ViewRef QXWalletCardListViewController::tableViewViewForHeaderInSection(const TableViewRef&, long) {
    if (!viewModel_->isShowPayAmountView()) return nullptr;
    const double w = screenWidth();
    auto header = QXWalletPayAmountHeadView::createWithFrame(Rect(0, 0, w, s(125)));
    header->setBackgroundColor(rgb(250, 250, 250));
    std::weak_ptr<QXWalletCardListViewController> weak = selfRef();
    // Weak for the same reason as the close button: the controller keeps this header in
    // payAmountHeadView_.
    header->setCouponClickTargeHandle(weak, [weak](const px::ObjectRef& sender, const EventRef&) {
        if (auto self = weak.lock()) self->handleCoupon(sender);
    });
    auto item = viewModel_->payItem;
    QXWalletCardElementsViewController::reloadPayAmountHeadViewWithConsumptionInfoItem(
        header, item ? item->userConsumptionItem : nullptr);
    // A half-point line along the bottom edge inside the header: with s(125) = 125 it covers 124.5
    // to 125.
    auto line = View::createWithFrame(Rect(0, s(125) - 0.5, w, 0.5));
    line->setBackgroundColor(rgb(217, 217, 217));
    header->addSubview(line);
    // The table may ask again and get a new header, so the latest one is remembered; that is the
    // one to refresh after a discount is chosen.
    payAmountHeadView_ = header;
    return header;
}

TableViewCellRef QXWalletCardListViewController::tableViewCellForRowAtIndexPath(const TableViewRef& tv,
                                                                                const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QXWalletCompositeTableViewCell>(
        tv->dequeueReusableCellWithIdentifier(kCellIdentifier));
    // A cell may come back from another row. Everything that differs between rows is therefore set
    // again below, in both directions, or an old colour, image or line would remain.
    if (!cell) {
        cell = QXWalletCompositeTableViewCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default,
                                                                              kCellIdentifier);
        cell->setStyle(TableViewCellSelectionStyle::Default);
    }
    auto& vm = *viewModel_;
    const auto row = static_cast<unsigned long>(ip.row);
    cell->setTitleText(px::Value(vm.getCellTitleText(row)));
    cell->setSelectImage(vm.getTailImageName(row));
    cell->setHeadIsGray(vm.getHeadIsGray(row));
    cell->setTitleLableTextColor(vm.getTitleColor(row));
    cell->setDescriptionTextColor(vm.getDescriptionColor(row));
    cell->setDescriptionText(px::Value(vm.getDescriptionText(row)));
    // The amount header already draws a line along its bottom, so the first row drops its own top
    // line when that header is shown. Later rows have no top line, because the row above draws a
    // bottom one.
    if (row == 0) cell->setIsHiddenTopLineWithIsFullScreenLine(vm.isShowPayAmountView(), true);
    else cell->setIsHiddenTopLineWithIsFullScreenLine(true, true);
    if (vm.currentCellIsAddCardCell(row)) {
        // The row for a new card has no picture to download: the URL is nil and the local image is
        // passed as the placeholder.
        cell->setHeadImageWithURLWithPlaceholder(String(), vm.getHeaderImageName(row));
        cell->setIsHiddenBottomLineWithIsFullScreenLine(false, true);
    } else {
        cell->setHeadImageWithURLWithPlaceholder(vm.getHeaderImageUrl(row), "tulvan_wallet_new_default@3x");
        // The bottom line spans the full width only where showFullScreenLine says so, otherwise it
        // is the shorter separator between cards.
        cell->setIsHiddenBottomLineWithIsFullScreenLine(false, vm.showFullScreenLine(row));
    }
    return cell;
}

void QXWalletCardListViewController::tableViewDidSelectRowAtIndexPath(const TableViewRef& tv, const IndexPath& ip) {
    tv->deselectRowAtIndexPathAnimated(ip, true);
    // The row is not checked here; the view model decides whether it can be used and reports a
    // refusal through the callback. The callback captures nothing, so a late answer can still show
    // its toast after this screen is gone.
    viewModel_->didSelectCardRowWithCallBackWithVC(
        static_cast<unsigned long>(ip.row),
        [](const String& text) {
            // Only nil is silent. View models pass nil when there is nothing to say, so they have
            // to replace an empty text themselves if it should not appear as an empty toast.
            if (!text.isNil()) toast(text);
        },
        selfRef());
}

// ---- discounts and coupons --------------------------------------------------------------------------

void QXWalletCardListViewController::handleCoupon(const px::ObjectRef&) {
    // The chooser gets the same pay item as the list and reports the choice to
    // compositePayViewControllerSelectMethods. Without a navigation controller nothing opens.
    auto chooser = QXWalletCompositePayViewController::create();
    chooser->viewModel()->setInterfaceType(2);
    chooser->viewModel()->setPayItem(viewModel_->payItem);
    chooser->setDelegate(selfRef());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(chooser, true);
}

void QXWalletCardListViewController::compositePayViewControllerSelectMethods(
    const std::shared_ptr<QXWalletCompositePayViewController>&,
    const std::shared_ptr<QXWalletMethodsOfPayItem>& methods) {
    // The model takes the choice first, so that a header built later by the table shows the new
    // amounts too.
    viewModel_->setDataPayItem(methods);
    // Refreshes the visible header in place without reloading the table. It is null if the table
    // has not asked for a header yet or the flow shows no amounts.
    if (payAmountHeadView_)
        QXWalletCardElementsViewController::reloadPayAmountHeadViewWithConsumptionInfoItem(
            payAmountHeadView_, methods ? methods->userConsumptionItem : nullptr);
}

// ---- leaving ------------------------------------------------------------------------------------------

void QXWalletCardListViewController::goBack(const px::Value& sender) {
    auto& vm = *viewModel_;
    // While a tip is needed this method only asks. The screen stays, and the way out continues in
    // alertViewDidDismissWithButtonIndex.
    if (vm.isNeedTip()) {
        if (auto button = std::dynamic_pointer_cast<Button>(sender.object())) {
            // Blocks the button for half a second so that a quick second tap does not put up a
            // second alert. A sender that is not a button skips this.
            button->setUserInteractionEnabled(false);
            std::weak_ptr<QXWalletCardListViewController> weak = selfRef();
            px::dispatch::Queue::main()->after(0.5, [weak, sender] {
                if (auto self = weak.lock()) self->btnSetUserInteractionEnabled(sender);
            });
        }
        auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
            QXWalletPaySDKPublic::getCancelDoPayAlertTitle(), String(), selfRef(), "确定", {"取消"});
        // The tag lets the dismiss handler tell this alert from others that report to the same
        // delegate.
        alert->setTag(kGiveUpAlertTag);
        alert->show();
        return;
    }
    // The flow managers are told before the base class takes the screen away. The 2 is the step
    // this list stands for, the same as in its progress bar.
    if (vm.isRealNameAuth())
        QXWalletRealNameAuthManager::getInstance()->leaveRealNameAuthErrorSenderIsExitNavPopAnimated(
            2, nullptr, px::Value(), false, true);
    if (vm.isBlockCancel()) {
        auto main = QXWalletPayMainManager::getInstance();
        // Copied before resetData, so it can still be called whatever the reset does to the
        // manager's own field. It runs after the reset and so finds the manager already reset.
        auto block = main->verifyCardElementBlock;
        main->resetData();
        if (block) block(2, px::Value());
    }
    // The reload started in viewDidLoad may still be pending, and its answer is of no use once the
    // screen has been left.
    if (vm.cardInfoType == kFindPassword) vm.cancelFindPwdBankListRequest();
    QXWalletBaseViewController::goBack(sender);
}

void QXWalletCardListViewController::alertViewDidDismissWithButtonIndex(const AlertViewRef& alertView,
                                                                        long buttonIndex) {
    // Index 0 is handled as 确定, the confirming choice, although it was passed as the alert's
    // cancel button. 取消 does nothing here, so the user stays on the list.
    if (alertView && alertView->tag() == kGiveUpAlertTag && buttonIndex == 0)
        QXWalletPayMainManager::getInstance()->cancelDoPay(px::Value());
}

void QXWalletCardListViewController::rightItemClick(const px::Value& sender) {
    QXWalletBaseViewController::rightItemClick(sender);
    // 退出账号 is the only action offered besides 取消 and is passed as the destructive button.
    auto sheet = ActionSheet::createWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
        String(), selfRef(), "取消", "退出账号", {});
    sheet->showInView(view());
}

void QXWalletCardListViewController::actionSheetClickedButtonAtIndex(const ActionSheetRef&, long buttonIndex) {
    // Index 0 is handled as 退出账号; any other index, such as the one for 取消, changes nothing.
    if (buttonIndex != 0) return;
    // Logging out also ends the running payment, since the list belongs to the user who has just
    // left.
    QXWalletUserInfoManager::shareUserInfoManager()->logout(px::Value(px::ObjectRef(selfRef())));
    QXWalletPayMainManager::getInstance()->cancelDoPay(px::Value());
}

}  // namespace qxw
