#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewController.h"

#include <algorithm>
#include <cmath>
#include <px/base/Format.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Hooks.h>
#include <px/rt/Responds.h>
#include <px/ui/ActionSheet.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Screen.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletCreditPayInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Views/CompositeTableViewCell/QXWalletCompositeTableViewCell.h"
#include "safepay/Utils/Public/QXWalletNavigationBarLayout.h"
#include "safepay/Utils/Public/QXWalletPayAmount.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;
using px::String;
using Kind = QXWalletCompositeSectionKind;
using QXWalletPayAmount::centsOfText;
using QXWalletPayAmount::yuanTextOfCents;

namespace {

constexpr const char* kCellIdentifier = "QXWalletCompositeTableViewCell";
constexpr const char* kCalculatingText = "途万钱包正在计算金额，请稍等...";

// ceil(k × W / 320) in single precision, W the main screen's width.
float s(float k) { return std::ceil(k * (QXWalletScreenWidth() / 320.0f)); }
ColorRef hex(const char* rgb) { return CommonUI::colorWithStr(rgb); }

void toast(const String& text) {
    // Nothing to explain: no toast.
    if (text.isEmpty()) return;
    auto t = QXWalletToast::makeText(text);
    t->setGravity(QXWalletToastGravityCenter);
    t->show();
}

ViewRef line(double y, double width) {
    auto v = View::createWithFrame(Rect(0, y, width, 0.5));
    v->setBackgroundColor(hex("D9D9D9"));
    v->setAutoresizingMask(ViewAutoresizingFlexibleWidth);
    return v;
}

}  // namespace

std::shared_ptr<QXWalletCompositePayViewController> QXWalletCompositePayViewController::create() {
    return ViewController::createAs<QXWalletCompositePayViewController>();
}

void QXWalletCompositePayViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletCompositePayViewController>("QXWalletBaseViewController").registerClass();
}

void QXWalletCompositePayViewController::init() {
    QXWalletBaseViewController::init();
    viewModel_ = QXWalletCompositePayViewModel::create();
    viewModel_->setDelegate(self<QXWalletCompositePayViewController>());
}

// ---- views -----------------------------------------------------------------------------------------

void QXWalletCompositePayViewController::loadView() {
    QXWalletBaseViewController::loadView();
    viewModel_->resetBankSelectIndex();
    initView();
    createBottomView();
    layoutRowsBelowTheBar();
}

void QXWalletCompositePayViewController::layoutRowsBelowTheBar() {
    if (!selectTableView_ || !bottomView_) return;
    // A table from the view's top put the first rows under the navigation bar, which took their
    // touches.
    const double top = QXWalletTopBelowNavigationBar(self<QXWalletCompositePayViewController>());
    const Rect f = selectTableView_->frame();
    const double bottom = bottomView_->frame().y();
    selectTableView_->setFrame(Rect(f.x(), top, f.width(), std::max(0.0, bottom - top)));
}

void QXWalletCompositePayViewController::initView() {
    auto v = view();
    const double w = QXWalletScreenWidth();
    selectTableView_ =
        TableView::createWithFrameStyle(Rect(0, 0, w, v->frame().height() - s(100)), TableViewStyle::Plain);
    selectTableView_->setBackgroundColor(Color::clearColor());
    selectTableView_->setSeparatorColor(Color::clearColor());
    selectTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    selectTableView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleHeight);
    selectTableView_->setShowsVerticalScrollIndicator(false);
    auto me = self<QXWalletCompositePayViewController>();
    selectTableView_->setDataSource(me);
    selectTableView_->setTableDelegate(me);
    v->addSubview(selectTableView_);
}

void QXWalletCompositePayViewController::createBottomView() {
    const double w = QXWalletScreenWidth();
    const double panel = s(100);
    // Right under the table: the screen height less the navigation bar on the phone.
    bottomView_ = View::createWithFrame(Rect(0, view()->frame().height() - panel, w, panel));
    bottomView_->setAutoresizingMask(ViewAutoresizingFlexibleWidth | ViewAutoresizingFlexibleTopMargin);
    bottomView_->setBackgroundColor(Color::clearColor());
    view()->addSubview(bottomView_);

    paymentAmountLabel_ = Label::createWithFrame(Rect(15, 15, w - 30, 18));
    paymentAmountLabel_->setFont(Font::systemFontOfSize(15));
    paymentAmountLabel_->setTextColor(hex("111111"));
    paymentAmountLabel_->setTextAlignment(TextAlignment::Right);
    paymentAmountLabel_->setBackgroundColor(Color::clearColor());
    bottomView_->addSubview(paymentAmountLabel_);
    setPaymentAmountLabelText();

    sureButton_ = CommonUI::createCommonButtonFrame(Rect(15, 0, w - 30, s(44)));
    const Rect f = sureButton_->frame();
    sureButton_->setFrame(Rect(f.x(), panel - s(44) - 15, f.width(), f.height()));
    sureButton_->setTitleForState("选定", ControlStateNormal);
    sureButton_->addTargetActionForControlEvents(self<QXWalletCompositePayViewController>(),
                                                 &QXWalletCompositePayViewController::sureHandle,
                                                 ControlEventTouchUpInside, "sureHandle:");
    bottomView_->addSubview(sureButton_);
    resetbottomButtonStatus();
}

void QXWalletCompositePayViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    view()->setBackgroundColor(hex("FAFAFA"));
    if (auto title = myTitleLabel()) title->setText(viewModel_->titleForCompositePayVC());
    if (QXWalletUserInfoManager::shareUserInfoManager()->isEmbeddedLogin())
        if (auto right = rightButton()) right->setHidden(false);
    reloadTable();
}

void QXWalletCompositePayViewController::viewWillAppear(bool animated) {
    QXWalletBaseViewController::viewWillAppear(animated);
    layoutRowsBelowTheBar();  // the bar may have been shown or hidden meanwhile
}

void QXWalletCompositePayViewController::viewDidAppear(bool animated) {
    QXWalletBaseViewController::viewDidAppear(animated);
    if (isLeaveTulVanWallet() || viewModel_->interfaceType() == kQXWalletCompositeInterfaceFromPayMain)
        setInteractivePopGestureRecognizer_enabled(false);
    if (selectTableView_ && bottomView_ &&
        selectTableView_->contentSize().height > selectTableView_->frame().height()) {
        if (overflowLine_) overflowLine_->removeFromSuperview();
        overflowLine_ = line(0, bottomView_->frame().width());
        bottomView_->addSubview(overflowLine_);
    }
}

void QXWalletCompositePayViewController::viewDidDisappear(bool animated) {
    QXWalletBaseViewController::viewDidDisappear(animated);
    // Dismissed in code, the alert runs none of its buttons' actions.
    if (auto alert = alert_.lock()) {
        alert->setDelegate(std::weak_ptr<px::Object>());
        alert->dismissWithClickedButtonIndexAnimated(alert->cancelButtonIndex(), false);
    }
    if (!isExistInUIStack()) TulvanWalletSafePayLogic::sharedLogic()->payManager()->cancelCaluatingMoneyRequest();
}

void QXWalletCompositePayViewController::reloadTable() {
    if (selectTableView_) selectTableView_->reloadData();
}

ViewRef QXWalletCompositePayViewController::hudHostView() {
    auto nav = navigationController();
    return nav ? nav->view() : view();
}

// ---- amount and button --------------------------------------------------------------------------

void QXWalletCompositePayViewController::setPaymentAmountLabelText() {
    if (!paymentAmountLabel_) return;
    paymentAmountLabel_->setText(px::format("%@%@", String("需付款 ¥"), yuanTextOfCents(viewModel_->needPayAmount())));
}

void QXWalletCompositePayViewController::resetbottomButtonStatus() {
    if (!sureButton_) return;
    sureButton_->setEnabled(viewModel_->shouldHiddenSureButton());
    sureButton_->setTitleForState(viewModel_->titleOfSureButton(), ControlStateNormal);
}

void QXWalletCompositePayViewController::sureHandle(const px::ObjectRef&) {
    PX_HOOK_POINT(this, "QXWalletCompositePayViewController", "sureHandle:", px::Value());
    if (viewModel_->canHandleSureButtonEvent()) goBack(px::Value());
}

void QXWalletCompositePayViewController::compositePayViewControllerWithSelectMethods(
    const std::shared_ptr<QXWalletMethodsOfPayItem>& item) {
    if (auto d = px::rt::responds<QXWalletCompositePayViewControllerDelegate>(delegate()))
        d->compositePayViewControllerSelectMethods(self<QXWalletCompositePayViewController>(), item);
}

// ---- back and the account sheet -------------------------------------------------------------------

void QXWalletCompositePayViewController::goBack(const px::Value& sender) {
    if (!isLeaveTulVanWallet() && viewModel_->interfaceType() != kQXWalletCompositeInterfaceFromPayMain) {
        QXWalletBaseViewController::goBack(sender);
        return;
    }
    if (auto button = std::dynamic_pointer_cast<Button>(sender.object())) {
        button->setUserInteractionEnabled(false);
        std::weak_ptr<QXWalletCompositePayViewController> weak = self<QXWalletCompositePayViewController>();
        std::weak_ptr<Button> weakButton = button;
        px::dispatch::Queue::main()->after(0.5, [weak, weakButton] {
            auto me = weak.lock();
            auto b = weakButton.lock();
            if (me && b) me->btnSetUserInteractionEnabled(px::Value(std::static_pointer_cast<px::Object>(b)));
        });
    }
    auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        QXWalletPaySDKPublic::getCancelDoPayAlertTitle(), String(), self<QXWalletCompositePayViewController>(), "确定",
        {"取消"});
    alert->setTag(kGiveUpAlertTag);
    alert_ = alert;
    alert->show();
}

void QXWalletCompositePayViewController::alertViewClickedButtonAtIndex(const AlertViewRef& alertView,
                                                                       long buttonIndex) {
    if (alertView->tag() == kGiveUpAlertTag && buttonIndex == 0)
        QXWalletPayMainManager::getInstance()->cancelDoPay(px::Value());
}

void QXWalletCompositePayViewController::rightItemClick(const px::Value&) {
    auto sheet = ActionSheet::createWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
        String(), self<QXWalletCompositePayViewController>(), "取消", "退出账号", {});
    sheet->showInView(view());
}

void QXWalletCompositePayViewController::actionSheetClickedButtonAtIndex(const ActionSheetRef&, long buttonIndex) {
    if (buttonIndex != 0) return;
    QXWalletUserInfoManager::shareUserInfoManager()->logout(px::Value(self<QXWalletCompositePayViewController>()));
    QXWalletPayMainManager::getInstance()->cancelDoPay(px::Value());
}

// ---- table ------------------------------------------------------------------------------------------

long QXWalletCompositePayViewController::numberOfSectionsInTableView(const TableViewRef&) {
    return viewModel_->numberOfSectionsInTableView();
}

long QXWalletCompositePayViewController::tableViewNumberOfRowsInSection(const TableViewRef&, long section) {
    return viewModel_->numberOfRowsInSection(section);
}

double QXWalletCompositePayViewController::tableViewHeightForRowAtIndexPath(const TableViewRef&, const IndexPath&) {
    return s(44);
}

double QXWalletCompositePayViewController::tableViewHeightForHeaderInSection(const TableViewRef&, long section) {
    return viewModel_->heightForHeaderInSection(section);
}

ViewRef QXWalletCompositePayViewController::tableViewViewForHeaderInSection(const TableViewRef&, long section) {
    const double w = QXWalletScreenWidth();
    const Kind kind = viewModel_->sectionKindAtIndex(section);
    if (kind == Kind::BalanceAndCredit && section == 1) {
        auto header = View::createWithFrame(Rect(0, 0, w, 10));
        header->setBackgroundColor(hex("FAFAFA"));
        header->addSubview(line(0, w));
        header->addSubview(line(9.5, w));
        return header;
    }
    if (kind == Kind::Discounts && viewModel_->heightForHeaderInSection(section) > 0) {
        auto header = View::createWithFrame(Rect(0, 0, w, 43));
        header->setBackgroundColor(hex("FAFAFA"));
        header->addSubview(line(0, w));
        header->addSubview(line(42.5, w));
        auto label = Label::createWithFrame(Rect(15, 20, w - 30, 15));
        label->setFont(Font::systemFontOfSize(12));
        label->setTextColor(hex("AAAAAA"));
        label->setBackgroundColor(Color::clearColor());
        label->setText("可选优惠");
        header->addSubview(label);
        return header;
    }
    return nullptr;
}

TableViewCellRef QXWalletCompositePayViewController::tableViewCellForRowAtIndexPath(const TableViewRef& tv,
                                                                                    const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QXWalletCompositeTableViewCell>(
        tv->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell) {
        cell = QXWalletCompositeTableViewCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default,
                                                                              kCellIdentifier);
        cell->setStyle(TableViewCellSelectionStyle::Gray);
    }
    switch (viewModel_->sectionKindAtIndex(ip.section)) {
    case Kind::Cards:
        cell->setTailText(px::Value(String()));
        createCardTableViewCell(cell, ip);
        break;
    case Kind::BalanceAndCredit:
        cell->setTailText(px::Value(String()));
        createBalanceTableViewCell(cell, ip);
        break;
    case Kind::Discounts:
        cell->setDescriptionText(px::Value(String()));
        createDiscountTableViewCell(cell, ip);
        break;
    }
    return cell;
}

void QXWalletCompositePayViewController::createCardTableViewCell(
    const std::shared_ptr<QXWalletCompositeTableViewCell>& cell, const IndexPath& ip) {
    cell->setIsHiddenTopLineWithIsFullScreenLine(ip.row != 0, true);
    if (viewModel_->availableForIndexpath(ip)) {
        cell->setTitleText(px::Value(viewModel_->titleOfCellAtIndexpath(ip)));
        cell->setTitleLableTextColor(hex("111111"));
        cell->setSelectImage("tulvan_wallet_new_radio_default@3x");
        cell->setHeadImageWithURLWithPlaceholder(viewModel_->bankImageUrlOfCellAtIndexpath(ip),
                                                 "tulvan_wallet_new_default@3x");
        if (viewModel_->cardAvailableAtIndexpath(ip)) {
            cell->setHeadIsGray(false);
            if (ip.row == viewModel_->selectBankIndex) cell->setSelectImage("tulvan_wallet_new_radio_select@3x");
            if (viewModel_->needCompleteAtIndexpath(ip)) {
                cell->setDescriptionText(px::Value(viewModel_->bank_card_msgAtIndexpath(ip)));
                cell->setDescriptionTextColor(hex("AAAAAA"));
            } else {
                cell->setDescriptionText(px::Value(String()));
            }
        } else {
            cell->setDescriptionText(px::Value(viewModel_->getCardDisAvailableAtIndexpath(ip)));
            cell->setCellGrayColor(hex("BBBBBB"));
            cell->setHeadIsGray(true);
        }
        cell->setIsHiddenBottomLineWithIsFullScreenLine(false, false);
        return;
    }
    // The last row: a new card.
    cell->setTitleText(px::Value(String("使用新银行卡")));
    cell->setHeadImageWithURLWithPlaceholder(String(), "tulvan_wallet_new_addCard@3x");
    cell->setDescriptionText(px::Value(String()));
    cell->setSelectImage("tulvan_wallet_new_more@3x");
    if (viewModel_->addCardAvailable()) {
        cell->setTitleLableTextColor(Color::blackColor());
        cell->setHeadIsGray(false);
    } else {
        cell->setCellGrayColor(hex("BBBBBB"));
        cell->setHeadIsGray(true);
    }
    cell->setIsHiddenBottomLineWithIsFullScreenLine(true, false);
}

void QXWalletCompositePayViewController::createBalanceTableViewCell(
    const std::shared_ptr<QXWalletCompositeTableViewCell>& cell, const IndexPath& ip) {
    auto item = viewModel_->payItem();
    auto consumption = item ? item->userConsumptionItem : nullptr;
    auto credit = item && item->payPostInfoItem ? item->payPostInfoItem->credit_pay : nullptr;
    const bool hasCoupons = viewModel_->isHasCoupon();
    if (ip.row == 0) {
        cell->setIsHiddenTopLineWithIsFullScreenLine(true, false);
        const int64_t balance = consumption ? centsOfText(consumption->balance_amount) : 0;
        cell->setTitleText(
            px::Value(balance > 0 ? px::format("%@ %@%@ ", String("余额"), yuanTextOfCents(balance), String("元"))
                                  : px::format("%@ %@%@ ", String("余额"), String("0.00"), String("元"))));
        const int64_t usable =
            item && !item->isSelectLunaro && consumption ? centsOfText(consumption->balance_trans_amount) : 0;
        const String description = px::format("%@ %@%@", String("本单可用"), yuanTextOfCents(usable), String("元"));
        cell->setSelectImage(item && item->isSelectBalance ? "tulvan_wallet_new_chect_select@3x"
                                                           : "tulvan_wallet_new_check_default@3x");
        cell->setHeadImageWithURLWithPlaceholder(String(), "tulvan_wallet_new_balance@3x");
        if (QXWalletPayLogicPulic::isBalanceCanUse(item)) {
            cell->setDescriptionText(px::Value(description));
            cell->setTitleLableTextColor(Color::blackColor());
            cell->setDescriptionTextColor(hex("666666"));
            cell->setHeadIsGray(false);
        } else {
            // The view model has already moved an unusable balance's share to the card.
            cell->setDescriptionText(px::Value(viewModel_->getBalanceErrorText()));
            cell->setCellGrayColor(hex("BBBBBB"));
            cell->setSelectImage("tulvan_wallet_new_check_default@3x");
            cell->setHeadIsGray(true);
        }
        if (credit && credit->status == "1") cell->setIsHiddenBottomLineWithIsFullScreenLine(false, false);
        else cell->setIsHiddenBottomLineWithIsFullScreenLine(hasCoupons, true);
        return;
    }
    // Row 1: the credit product.
    cell->setIsHiddenTopLineWithIsFullScreenLine(true, false);
    cell->setTitleText(px::Value(credit ? credit->display_name : String()));
    cell->setHeadImageWithURLWithPlaceholder(String(), "tulvan_wallet_new_lunaro@3x");
    if (viewModel_->lunaroAvailable()) {
        cell->setHeadIsGray(false);
        cell->setTitleLableTextColor(Color::blackColor());
        const String available = credit && credit->credit_info ? credit->credit_info->available_credit : String();
        if (!available.isEmpty()) {
            cell->setDescriptionText(px::Value(px::format("可用额度%@元", yuanTextOfCents(centsOfText(available)))));
            cell->setDescriptionTextColor(hex("666666"));
        } else {
            cell->setDescriptionText(px::Value(String()));
        }
        cell->setSelectImage(item && item->isSelectLunaro ? "tulvan_wallet_new_chect_select@3x"
                                                          : "tulvan_wallet_new_check_default@3x");
    } else {
        cell->setHeadIsGray(true);
        cell->setDescriptionText(px::Value(viewModel_->getLunaroText()));
        cell->setCellGrayColor(hex("BBBBBB"));
        cell->setSelectImage("tulvan_wallet_new_check_default@3x");
    }
    cell->setIsHiddenBottomLineWithIsFullScreenLine(hasCoupons, true);
}

void QXWalletCompositePayViewController::createDiscountTableViewCell(
    const std::shared_ptr<QXWalletCompositeTableViewCell>& cell, const IndexPath& ip) {
    auto coupon = viewModel_->couponItemAtIndexpath(ip);
    if (!coupon) return;
    // No top separator (row 0 as specified; the others so that a reused card row's line goes).
    cell->setIsHiddenTopLineWithIsFullScreenLine(true, false);
    cell->setTitleText(px::Value(coupon->description_));
    cell->setTailTextWithHasSpace(px::format("-¥%@", yuanTextOfCents(centsOfText(coupon->discount_amount))), true);
    cell->setSelectImage(coupon->selected ? "tulvan_wallet_new_chect_select@3x" : "tulvan_wallet_new_check_default@3x");
    cell->setTailTextColor(coupon->selected ? hex("E94643") : hex("666666"));
    cell->setHeadImageWithURLWithPlaceholder(coupon->icon_url, "tulvan_wallet_new_coupon@3x");
    if (viewModel_->couponsAvailableAtIndexpath(ip)) {
        cell->setTitleLableTextColor(Color::blackColor());
        cell->setDescriptionTextColor(hex("666666"));
        cell->setHeadIsGray(false);
    } else {
        cell->setDescriptionText(px::Value(coupon->select_state_desc));
        cell->setCellGrayColor(hex("BBBBBB"));
        cell->setSelectImage("tulvan_wallet_new_check_default@3x");
        cell->setHeadIsGray(true);
        cell->setTailTextColor(hex("BBBBBB"));
    }
    const bool last = ip.row == viewModel_->numberOfRowsInSection(ip.section) - 1;
    cell->setIsHiddenBottomLineWithIsFullScreenLine(false, last);
}

// ---- taps -------------------------------------------------------------------------------------------

void QXWalletCompositePayViewController::tableViewDidSelectRowAtIndexPath(const TableViewRef& tv, const IndexPath& ip) {
    tv->deselectRowAtIndexPathAnimated(ip, false);
    switch (viewModel_->sectionKindAtIndex(ip.section)) {
    case Kind::Cards:
        cardTableViewDidSelectRowAtIndexPath(ip);
        break;
    case Kind::BalanceAndCredit:
        balanceAndLunaroTableViewDidSelectRowAtIndexPath(ip);
        break;
    case Kind::Discounts:
        couponTableViewDidSelectRowAtIndexPath(ip);
        break;
    }
    resetbottomButtonStatus();
}

void QXWalletCompositePayViewController::cardTableViewDidSelectRowAtIndexPath(const IndexPath& ip) {
    auto vm = viewModel_;
    if (vm->availableForIndexpath(ip)) {
        if (ip.row == vm->selectBankIndex) return;
        if (!vm->cardAvailableAtIndexpath(ip)) return toast(vm->getCardDisAvailableAtIndexpath(ip));
        if (vm->isLoadData) return toast(kCalculatingText);
        vm->selectBankIndex = vm->tempSelectBankIndex = ip.row;
        vm->setBankCardItemSelectStatus();
        reloadTable();
        return;
    }
    if (!vm->addCardAvailable()) return toast(vm->getAddCardText());
    if (vm->isLoadData) return toast(kCalculatingText);
    QXWalletPayMainManager::getInstance()->addCardPayFromVCWithPayItem(
        self<QXWalletCompositePayViewController>(), QXWalletCompositePayViewModel::deepCopy(vm->payItem()));
}

void QXWalletCompositePayViewController::balanceAndLunaroTableViewDidSelectRowAtIndexPath(const IndexPath& ip) {
    auto vm = viewModel_;
    auto item = vm->payItem();
    if (!item) return;
    if (ip.row == 0) {
        const bool usable = QXWalletPayLogicPulic::isBalanceCanUse(item);
        if (!usable) return toast(vm->getBalanceErrorText());
        if (vm->isLoadData) return toast(kCalculatingText);
        item->isSelectBalance = !item->isSelectBalance;
        vm->localCalculation();
        reloadTable();
        return;
    }
    // Credit taps have no calculating guard.
    if (!vm->lunaroAvailable()) return toast(vm->getLunaroText());
    item->isSelectLunaro = !item->isSelectLunaro;
    if (!item->isSelectLunaro) vm->localCalculation();
    reloadTable();
}

void QXWalletCompositePayViewController::couponTableViewDidSelectRowAtIndexPath(const IndexPath& ip) {
    auto vm = viewModel_;
    if (!vm->couponsAvailableAtIndexpath(ip)) return toast(vm->getCouponTextAtIndexpath(ip));
    if (vm->isLoadData) return toast(kCalculatingText);
    vm->resetUseCompositeItemAtIndexpath(ip);
    vm->isLoadData = true;
    if (auto coupon = vm->useCompositeItem) coupon->selected = !coupon->selected;
    doCalMoneyRequest();
}

void QXWalletCompositePayViewController::doCalMoneyRequest() {
    QXWalletProgressHUD::showBlockHUDAddedToAnimated(hudHostView(), true);
    std::weak_ptr<QXWalletCompositePayViewController> weak = self<QXWalletCompositePayViewController>();
    viewModel_->calculatingMoney([weak](const px::ErrorRef& error) {
        auto me = weak.lock();
        if (!me) return;
        QXWalletProgressHUD::hideAllHUDsForViewAnimated(me->hudHostView(), true);
        if (error) {
            toast(error->domain().isEmpty() ? String("网络不给力，请稍后重试") : error->domain());
            me->reloadTable();
            me->resetbottomButtonStatus();
            return;
        }
        me->reloadTable();
        me->setPaymentAmountLabelText();
        me->resetbottomButtonStatus();
    });
}

}  // namespace qxw
