/*
 * Runs the cash-desk page of a payment: a money header, a single table row with the chosen way to
 * pay, and a footer that holds either a password pad or a confirm button. Texts, pay type and the
 * password sent with a request come from viewModel_, while the current user's flags decide which
 * footer is shown. A finished password, a tap on the confirm button and a matched fingerprint meet
 * in nextClick, which picks one route: scan-code pay, withdrawal, fingerprint, direct password pay
 * or the SMS page. The page for choosing another way to pay reports back through a delegate call
 * that refreshes the header and the row. Callbacks that finish later hold the page weakly, so they
 * do nothing once it is gone.
 */
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"

#include <cmath>

#include <px/base/Format.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Hooks.h>
#include <px/rt/Responds.h>
#include <px/ui/ActionSheet.h>
#include <px/ui/AlertController.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Label.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Screen.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"
#include "commonui/UI/Views/QXWalletCopyrightView/QXWalletCopyrightView.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "commonui/Utils/UIButton+CommonUI.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPasswordManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Models/QXWalletBScanCBigAmoutItem.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewController.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"
#include "safepay/UI/Views/CompositeTableViewCell/QXWalletCompositeTableViewCell.h"
#include "safepay/UI/Views/Public/QXWalletPayMoneyView.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

constexpr const char* kCellIdentifier = "QXWalletCompositeTableViewCell";
constexpr const char* kNoNetwork = "网络不给力，请稍后重试";
// Delay before lockButton enables a tapped button again; a quick second tap within it cannot start
// the same step twice.
constexpr double kButtonLock = 0.5;
// Delay between lowering the keypad and leaving the page in goBack.
constexpr double kLeaveDelay = 0.5;
// The card kind the SMS page is told for a cash-desk pay.
constexpr int32_t kCashDeskCardInfoType = 2;

double screenWidth() { return Screen::mainScreen()->bounds().width(); }
double screenHeight() { return Screen::mainScreen()->bounds().height(); }
// ceil(k × W / 320) in single precision.
double scaled(float k) { return std::ceil(k * (static_cast<float>(screenWidth()) / 320.0f)); }

// Asked anew on each call and not cached, since the account can be logged out from this page. The
// result may be null, so test it before use.
std::shared_ptr<QXWalletUserInfo> currentUser() {
    return QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo();
}

// A grey separator 0.5 high across the whole screen; y is its top edge, so a line flush with the
// bottom of a view needs its height minus 0.5.
ViewRef hairline(double y) {
    auto line = View::createWithFrame(Rect(0, y, screenWidth(), 0.5));
    line->setBackgroundColor(CommonUI::colorWithStr("#D9D9D9"));
    return line;
}

// Builds bank, kind and last digits: bankName "X", cardType 2 and card_no "6222001234" give "X 储蓄卡
// 1234". A null card or a cardType other than 1 or 2 gives an empty title.
String cardTitle(const std::shared_ptr<QXWalletCardInfo>& card) {
    if (!card) return String::empty();
    const char* kind = card->cardType == 1 ? "信用卡" : card->cardType == 2 ? "储蓄卡" : nullptr;
    if (!kind) return String::empty();
    // The length is unsigned, so the test for more than 4 also keeps n - 4 from wrapping round.
    // Ten characters cut at index 6 leave the last four; a number of three characters is shown
    // whole.
    const uint64_t n = card->card_no.length();
    String tail = n > 4 ? card->card_no.substringFromIndex(n - 4) : card->card_no;
    return px::format("%@ %@ %@%@", card->bankName, String(kind), String::empty(), tail);
}

}  // namespace

// Creation takes two steps because make is given no arguments. Both must be done before the view
// loads, since viewDidLoad uses viewModel_ without a null test.
std::shared_ptr<QXWalletCashDeskViewController> QXWalletCashDeskViewController::createWithViewModel(
    const std::shared_ptr<QXWTCashDeskViewModel>& viewModel) {
    auto vc = px::ui::make<QXWalletCashDeskViewController>();
    vc->initWithViewModel(viewModel);
    return vc;
}

// The page shares the model with its caller and does not copy it, so changes made on either side
// are seen by both.
void QXWalletCashDeskViewController::initWithViewModel(const std::shared_ptr<QXWTCashDeskViewModel>& viewModel) {
    init();
    viewModel_ = viewModel;
}

QXWalletCashDeskViewController::~QXWalletCashDeskViewController() {
    // The alert is held weakly, so it may be gone already. One still on screen is closed here, as
    // it would otherwise outlive the page it belongs to.
    if (auto alert = alertView_.lock(); alert && alert->isVisible())
        alert->dismissWithClickedButtonIndexAnimated(alert->cancelButtonIndex(), true);
    // The model is shared and can live longer than the page, so the password in it has to be
    // cleared explicitly.
    if (viewModel_) viewModel_->clearPassword();
}

// The string "nextClick:" also appears in the PX_HOOK_POINT of nextClick and in the confirm
// button's target; change the three together.
void QXWalletCashDeskViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletCashDeskViewController>("QXWalletBaseViewController")
        .hookPoint("nextClick:")
        .registerClass();
}

// ---- lifecycle -----------------------------------------------------------------------------------

void QXWalletCashDeskViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    if (auto t = myTitleLabel()) t->setText(kQXWalletCashDeskTitle);
    // The table has to exist before the header and footer methods run, because they attach their
    // views to it.
    myTableView_ = TableView::createWithFrameStyle(view()->bounds(), TableViewStyle::Plain);
    myTableView_->setBackgroundColor(Color::clearColor());
    myTableView_->setScrollEnabled(false);
    myTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    myTableView_->setDataSource(me());
    myTableView_->setTableDelegate(me());
    view()->addSubview(myTableView_);

    headerMoneyView();
    auto user = currentUser();
    // The password footer is used when the user must type a password or when money is being
    // withdrawn; otherwise the confirm button comes first.
    if ((user && user->need_pay_password) || viewModel_->inDrawLogicProcessing()) {
        footPassView();
    } else {
        // An empty title makes the footer method fall back to the normal confirm text.
        footButtonViewWithButtonTitle(viewModel_->fingerPrintEnable() ? String(kQXWalletCashDeskFingerprintTitle)
                                                                      : String());
    }
    // A scan-code pay always takes a password, whatever was chosen above. footPassView replaces
    // the button footer and drops its members, so calling it second is enough.
    if (viewModel_->isInBSCanCLogicProcessing()) footPassView();

    auto logo = QXWalletCopyrightView::view();
    Rect f = logo->frame();
    // Keeps the logo's height, stretches it to the screen width and leaves 10 below it: in a view
    // 667 high, a logo 30 high starts at 627.
    logo->setFrame(Rect(0, view()->bounds().height() - f.height() - 10, screenWidth(), f.height()));
    view()->addSubview(logo);

    // Only an embedded login gets the log-out item; in other cases the right button stays as the
    // base class left it.
    if (QXWalletUserInfoManager::shareUserInfoManager()->isEmbeddedLogin() && rightButton()) {
        setRightButtonTitleWithFont("退出账号", Font::systemFontOfSize(14));
        rightButton()->setHidden(false);
    }
}

void QXWalletCashDeskViewController::viewDidAppear(bool animated) {
    QXWalletBaseViewController::viewDidAppear(animated);
    // This also runs when the user returns from a page pushed on top, so old input is wiped and
    // the keypad comes back up. With the button footer passView_ is null and nothing happens.
    if (passView_) {
        passView_->clearPassword();
        passView_->popKeyBoard();
    }
}

void QXWalletCashDeskViewController::viewWillDisappear(bool animated) {
    QXWalletBaseViewController::viewWillDisappear(animated);
    dismissKeyBoard();
    // Dismissed in code: none of its buttons' actions runs.
    if (auto alert = alertView_.lock(); alert && alert->isVisible())
        alert->dismissWithClickedButtonIndexAnimated(alert->cancelButtonIndex(), true);
}

void QXWalletCashDeskViewController::viewDidDisappear(bool animated) {
    QXWalletBaseViewController::viewDidDisappear(animated);
    // Left for good (not only covered): nothing typed stays with the page.
    if (!isExistInUIStack()) clearTypedPassword();
}

// The password lives in two places, the model and the input view, and both have to be emptied.
// Either pointer may be null; passView_ is while the button footer is shown.
void QXWalletCashDeskViewController::clearTypedPassword() {
    if (viewModel_) viewModel_->clearPassword();
    if (passView_) passView_->clearPassword();
}

// Leaves in two steps so that the keypad can go down first. The button lock and the delay are both
// 0.5, so the back button stays disabled for as long as the leave is pending.
void QXWalletCashDeskViewController::goBack(const px::Value& sender) {
    lockButton(sender);
    dismissKeyBoard();
    std::weak_ptr<QXWalletCashDeskViewController> weak = me();
    px::dispatch::Queue::main()->after(kLeaveDelay, [weak] {
        if (auto self = weak.lock()) self->leaveWithAlert(true);
    });
}

// Asks before logging out. Below system version 9.0 the answer arrives through the action-sheet
// delegate method, from 9.0 on through the alert action's handler; both end in exitAccount.
void QXWalletCashDeskViewController::rightItemClick(const px::Value& sender) {
    QXWalletBaseViewController::rightItemClick(sender);
    std::weak_ptr<QXWalletCashDeskViewController> weak = me();
    auto logout = [weak] {
        if (auto self = weak.lock()) self->exitAccount();
    };
    if (!QXWalletUIStackManager::systemVersionAtLeast(9.0)) {
        auto sheet = ActionSheet::createWithTitleDelegateCancelButtonTitleDestructiveButtonTitleOtherButtonTitles(
            String(), me(), "取消", "退出账号", {});
        sheet->showInView(view());
        return;
    }
    auto sheet = AlertController::alertControllerWithTitleMessagePreferredStyle(String(), String(),
                                                                                AlertControllerStyle::ActionSheet);
    sheet->addAction(AlertAction::actionWithTitleStyleHandler("取消", AlertActionStyle::Cancel, nullptr));
    sheet->addAction(AlertAction::actionWithTitleStyleHandler("退出账号", AlertActionStyle::Default,
                                                              [logout](const AlertActionRef&) { logout(); }));
    presentViewControllerAnimatedCompletion(sheet, true, nullptr);
}

void QXWalletCashDeskViewController::actionSheetClickedButtonAtIndex(const ActionSheetRef& sheet, long index) {
    // The index is compared with the one the sheet reports and not with a fixed number, so the
    // cancel button and a null sheet change nothing.
    if (sheet && index == sheet->destructiveButtonIndex()) exitAccount();
}

// The login is ended first, then the running payment is cancelled with an empty value.
void QXWalletCashDeskViewController::exitAccount() {
    QXWalletUserInfoManager::shareUserInfoManager()->logout(px::Value(std::static_pointer_cast<px::Object>(me())));
    QXWalletPayMainManager::getInstance()->cancelDoPay(px::Value());
}

// ---- the page --------------------------------------------------------------------------------------

void QXWalletCashDeskViewController::headerMoneyView() {
    // The view is built once and later calls only renew its texts. Without this test each change
    // of payment method would add another hairline.
    if (!payMoney_) {
        payMoney_ = QXWalletPayMoneyView::create();
        if (viewModel_->inDrawLogicProcessing()) {
            // A withdrawal gets extra space above in place of the line below: on a screen 375
            // wide, 20 × 375 / 320 is 23.4, rounded up to 24.
            payMoney_->setHeaderSpace(scaled(20));
        } else {
            payMoney_->addSubview(hairline(payMoney_->frame().height() - 0.5));
        }
    }
    payMoney_->setTitleDesc(viewModel_->titleDescText());
    payMoney_->setDesc(viewModel_->cashBackLabelText());
    payMoney_->setOriginalPrice(viewModel_->originalPriceText());
    payMoney_->setNeedToPayPrice(viewModel_->payMoneyDescText());
    payMoney_->setNeedsDisplay();
    myTableView_->setTableHeaderView(payMoney_);
}

// Makes a fresh password view on each call, so digits shown in an earlier one disappear. After it
// passView_ is set and the button members are null; footButtonViewWithButtonTitle leaves the
// reverse, and other methods test passView_ to learn which footer is up.
void QXWalletCashDeskViewController::footPassView() {
    const double w = screenWidth();
    passView_ = QXWalletPaymentPasswordView::createWithFrame(
        Rect(0, 150, w, QXWalletPaymentPasswordView::viewHeightWithStyleSmall()));
    passView_->setStyle(kQXWalletPaymentPasswordViewStyleSmall);
    passView_->setForgetPasswordButtonHidden(false);
    passView_->setDelegate(me());
    passView_->setTitle(kQXWalletCashDeskPasswordTitle);
    if (!viewModel_->inDrawLogicProcessing()) passView_->addSubview(hairline(0));
    // On screens shorter than 568 the bar above the keypad is hidden, which leaves more room for
    // the page.
    if (screenHeight() < 568) passView_->setKeyBordTopViewHidden(true);
    // Must follow the creation of passView_, since the method returns at once when it is null.
    // True means the tick is taken from the user's saved choice.
    upShowOpenPassFreeViewIsFirst(true);
    buttonFooter_.reset();
    confirmButton_.reset();
    switchPasswordButton_.reset();
    myTableView_->setTableFooterView(passView_);
    // Raised once the area is on the page: a field outside the window cannot take the keypad
    // (switching from the fingerprint button left the user without one).
    passView_->popKeyBoard();
}

// Builds the footer for paying without typing: an optional note, the confirm button and, if
// fingerprint pay is in use, a link to the password pad.
void QXWalletCashDeskViewController::footButtonViewWithButtonTitle(const String& title) {
    const double w = screenWidth();
    buttonFooter_ = View::createWithFrame(Rect(0, 0, w, 150));
    if (!viewModel_->inDrawLogicProcessing()) buttonFooter_->addSubview(hairline(0));
    auto note = Label::createWithFrame(Rect(15, 0, w - 30, 40));
    note->setFont(Font::systemFontOfSize(12));
    note->setTextColor(CommonUI::colorWithStr("#999999"));
    note->setNumberOfLines(0);
    note->setBackgroundColor(Color::clearColor());
    auto misc = QXWalletPayMainManager::getInstance()->miscItem;
    // A missing misc item or a nil message leaves the note empty, but its 40 of height stay
    // reserved, so the button does not move.
    note->setText(misc && !misc->nopass_msg.isNil() ? misc->nopass_msg : String::empty());
    buttonFooter_->addSubview(note);

    // Starts below the note: on a screen 375 wide, scaled(15) is 18, so the button's top is at 40
    // + 18 = 58.
    confirmButton_ = CommonUI::createCommonButtonFrame(Rect(0, note->frame().maxY() + scaled(15), 0, 0));
    confirmButton_->setTitleForState(title.isEmpty() ? String(kQXWalletCashDeskConfirmTitle) : title,
                                     ControlStateNormal);
    // The page owns the button and the button keeps its handler; a strong reference in the handler
    // would close a cycle and the page would never be freed.
    std::weak_ptr<QXWalletCashDeskViewController> weak = me();
    confirmButton_->addTarget(
        weak, "nextClick:",
        [weak](const px::ObjectRef& sender, const EventRef&) {
            if (auto self = weak.lock()) self->nextClick(px::Value(sender));
        },
        ControlEventTouchUpInside);
    buttonFooter_->addSubview(confirmButton_);

    auto user = currentUser();
    // The link appears only if fingerprint pay is open on the device, the user has enabled it and
    // no password is demanded yet; otherwise there is nothing to switch from.
    if (QXWalletFPSettingUtil::isOpenFingerPay() && user && user->enable_fingerprint && !user->need_pay_password) {
        auto font = Font::systemFontOfSize(12);
        const double textWidth =
            TulvanWalletCommonUIConstant::getTextWidthFont(kQXWalletCashDeskUsePasswordTitle, font);
        const double b = w - 30;
        // Lines the text up near the button's right end. On a screen 375 wide, b is 345 and
        // scaled(290) is 340, so a text 60 wide starts at 345 - 2.5 - 60 + 10 = 292.5 and ends at
        // 352.5.
        const double x = b - (b - scaled(290)) / 2 - textWidth + 10;
        const double y = confirmButton_->frame().maxY() + (screenHeight() < 568 ? 7 : 10);
        switchPasswordButton_ = Button::buttonWithType(ButtonType::Custom);
        switchPasswordButton_->setFrame(Rect(x, y, textWidth, 15));
        switchPasswordButton_->titleLabel()->setFont(font);
        switchPasswordButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Right);
        switchPasswordButton_->setTitleForState(kQXWalletCashDeskUsePasswordTitle, ControlStateNormal);
        switchPasswordButton_->setTitleColorForState(CommonUI::colorWithStr("#0A55BC"), ControlStateNormal);
        switchPasswordButton_->addTarget(
            weak, "fingerPayToPassPay",
            [weak](const px::ObjectRef&, const EventRef&) {
                if (auto self = weak.lock()) self->fingerPayToPassPay();
            },
            ControlEventTouchUpInside);
        buttonFooter_->addSubview(switchPasswordButton_);
    }
    // From here on the keypad methods do nothing, and a payment is sent without the pass-free
    // option.
    passView_.reset();
    myTableView_->setTableFooterView(buttonFooter_);
}

// Shows the pass-free offer only when the user has a text for it and fromPCSettingPassword is
// false. The tick is set on the first call alone; later refreshes leave it, so a choice the user
// has just made is not overwritten.
void QXWalletCashDeskViewController::upShowOpenPassFreeViewIsFirst(bool first) {
    auto user = currentUser();
    if (!passView_ || !user || user->passfree_msg.isEmpty() || user->fromPCSettingPassword()) return;
    passView_->setOpenPassFreeViewHidden(false);
    passView_->setOpenPassfreeText(user->passfree_msg);
    if (first) passView_->setOpenPassfreeButtonChecked(user->passfree_selected);
}

void QXWalletCashDeskViewController::refreshPassFreeRow() { upShowOpenPassFreeViewIsFirst(false); }

// Refreshes the header and the row after the payment method changed. The footer is left alone, so
// the password view stays in place.
void QXWalletCashDeskViewController::updateDataLogic() {
    headerMoneyView();
    myTableView_->reloadData();
}

void QXWalletCashDeskViewController::popKeyBoard() {
    if (passView_) passView_->popKeyBoard();
}

void QXWalletCashDeskViewController::dismissKeyBoard() {
    if (passView_) passView_->dismissKeyBoard();
}

// One row is enough: it shows the current method, and the others are offered on the page it opens.
long QXWalletCashDeskViewController::tableViewNumberOfRowsInSection(const TableViewRef&, long) { return 1; }

double QXWalletCashDeskViewController::tableViewHeightForRowAtIndexPath(const TableViewRef&, const IndexPath&) {
    // A row is 44 high on a screen 320 wide and 52 on one 375 wide, where 51.6 is rounded up.
    return scaled(44);
}

TableViewCellRef QXWalletCashDeskViewController::tableViewCellForRowAtIndexPath(const TableViewRef& tv,
                                                                                const IndexPath&) {
    // The cast gives null both when there is no cell to reuse and when it has another type; a new
    // cell is made in either case.
    auto cell = std::dynamic_pointer_cast<QXWalletCompositeTableViewCell>(
        tv->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = QXWalletCompositeTableViewCell::createWithStyleReuseIdentifier(TableViewCellStyle::Default,
                                                                              kCellIdentifier);
    cell->setStyle(TableViewCellSelectionStyle::Gray);
    // A withdrawal has no method to show. The row is hidden but still counted, so it keeps its
    // height between header and footer.
    if (viewModel_->inDrawLogicProcessing()) {
        cell->setHidden(true);
        return cell;
    }
    cell->setHidden(false);
    cell->setTitleLableTextColor(CommonUI::colorWithStr("#111111"));
    cell->setSelectImage("tulvan_wallet_new_more@3x");
    cell->setSelectImageHidden(false);
    cell->setTailTextColor(CommonUI::colorWithStr("#AAAAAA"));
    cell->setTailText(px::Value(viewModel_->cellTailText()));
    auto item = viewModel_->payItem();
    // A scan-code pay shows the goods text and takes back the arrow set above, as the row cannot
    // be tapped then. bscItem must be set in this mode.
    if (viewModel_->isInBSCanCLogicProcessing()) {
        cell->setHeadImageHidden(true);
        cell->setTitleText(px::Value(viewModel_->bscItem()->goodValue));
        cell->setSelectImage(String());
        cell->setSelectImageHidden(true);
        return cell;
    }
    switch (viewModel_->payType()) {
    case kQXWalletPayTypeEasyPay:
    case kQXWalletPayTypeComposite: {
        viewModel_->updateSelectCard();
        // Without a pay item or a chosen card the row still draws, with the placeholder image and
        // an empty title.
        auto card = item ? item->selectedBandCard : nullptr;
        cell->setHeadImageHidden(false);
        cell->setHeadImageWithURLWithPlaceholder(card ? card->bankImageUrl : String(), "tulvan_wallet_new_default@3x");
        cell->setTitleText(px::Value(cardTitle(card)));
        break;
    }
    case kQXWalletPayTypeCredit:
        cell->setHeadImageHidden(false);
        cell->setHeadImageWithURLWithPlaceholder(String(), "tulvan_wallet_new_lunaro2@3x");
        cell->setTitleText(px::Value(String("澄月付信用支付")));
        break;
    case kQXWalletPayTypeBalance:
        cell->setHeadImageHidden(false);
        cell->setHeadImageWithURLWithPlaceholder(String(), "tulvan_wallet_new_balance2@3x");
        cell->setTitleText(px::Value(String("余额支付")));
        break;
    case kQXWalletPayTypeBalanceAndCard:
        viewModel_->updateSelectCard();
        cell->setHeadImageHidden(true);
        cell->setTitleText(px::Value(viewModel_->payTypeDescText()));
        break;
    default:
        cell->setHeadImageHidden(true);
        break;
    }
    return cell;
}

void QXWalletCashDeskViewController::tableViewDidSelectRowAtIndexPath(const TableViewRef& tv, const IndexPath& ip) {
    tv->deselectRowAtIndexPathAnimated(ip, true);
    // For a scan-code pay or a withdrawal the method is fixed, so a tap only removes the
    // highlight.
    if (viewModel_->isInBSCanCLogicProcessing() || viewModel_->inDrawLogicProcessing()) return;
    enterCompositePayVC();
}

// ---- password entry ------------------------------------------------------------------------------

void QXWalletCashDeskViewController::didStartEnterPassword(const px::ObjectRef&) {
    forgetPasswordHiddenWithMessage(true, String());
    // Refreshes the text of the pass-free row but not its tick.
    refreshPassFreeRow();
}

// Completing the password starts the payment without a further tap. It must be stored in the model
// first, because the routes in nextClick read it there. The empty sender tells nextClick that no
// button was pressed.
void QXWalletCashDeskViewController::didFinishedEnterPassword(const String& password) {
    viewModel_->setMPass(password);
    nextClick(px::Value());
}

void QXWalletCashDeskViewController::didClickedForgetPasswordButton(const px::ObjectRef& button) {
    lockButton(px::Value(button));
    forgotPassword();
}

void QXWalletCashDeskViewController::forgotPassword() {
    QXWalletPayMainManager::getInstance()->forgotPasswordWithVC(me());
    forgetPasswordHiddenWithMessage(true, String());
    refreshPassFreeRow();
}

// Writes the tick back to the user object, from which footPassView restores it when it builds a
// new password view.
void QXWalletCashDeskViewController::didClickedOpenPassFreeButton(const px::ObjectRef&) {
    if (auto user = currentUser(); user && passView_)
        user->passfree_selected = passView_->getOpenPassFreeButtonChecked();
}

// The tapped text is ignored: the same agreement page opens whatever it says.
void QXWalletCashDeskViewController::didClickedOpenPassFreeAgreementText(const String&) {
    auto web = QXWalletWebViewController::create();
    web->setUrlStr(TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() +
                   String(kQXWalletCashDeskPassFreeAgreementPath));
    if (auto t = web->myTitleLabel()) t->setText("免密支付协议");
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(web, true);
}

// ---- starting a pay ------------------------------------------------------------------------------

void QXWalletCashDeskViewController::nextClick(const px::Value& sender) {
    // The routes below are tried in order and the first that fits returns, so the special modes
    // must stay ahead of the normal payment checks.
    PX_HOOK_POINT(this, kClassName, "nextClick:", sender);
    // Only a real button counts as a tap. Calls from the password view and from the fingerprint
    // callback pass an empty value and so skip both fingerprint routes.
    const bool fromButton = std::dynamic_pointer_cast<Button>(sender.object()) != nullptr;
    if (fromButton) lockButton(sender);
    auto user = currentUser();
    if (viewModel_->isInBSCanCLogicProcessing()) {
        showBlockingHUD();
        // Set before the request starts, so that the model has the page at hand while it runs. The
        // callback here only removes the progress view and does not read the result.
        viewModel_->setEnvViewController(me());
        std::weak_ptr<QXWalletCashDeskViewController> weak = me();
        viewModel_->doBSCPasswordPayRequest([weak](const std::shared_ptr<QXWalletPayResultInfo>&) {
            if (auto self = weak.lock()) self->hideHUDs();
        });
        return;
    }
    if (viewModel_->inDrawLogicProcessing()) {
        if (!QXWalletCheckNetwork::checkNetWorkIsOk()) {
            showNetworkToast();
            return;
        }
        showBlockingHUD();
        dismissKeyBoard();
        std::weak_ptr<QXWalletCashDeskViewController> weak = me();
        // doWithdraw runs off the main thread, so anything it does to the interface has to be sent
        // back to the main queue.
        px::dispatch::Queue::global()->async([weak] {
            if (auto self = weak.lock()) self->doWithdraw();
        });
        return;
    }
    // The fingerprint is asked for on a tap only. Once it matches, nextClick runs again with an
    // empty sender; without the fromButton test that second call would ask for the finger again,
    // without end.
    if (viewModel_->fingerPrintEnable() && fromButton) {
        doFingerprintPay();
        return;
    }
    // The user enabled fingerprint pay, but the device reports a status other than 0 although
    // fingerprint info exists: the page changes to the password footer and nothing is paid yet.
    if (user && user->enable_fingerprint && fromButton &&
        QXWalletFPSettingUtil::checkDeviceFingerprintContext()->fingerprintStatus() != 0 &&
        QXWalletFPSettingUtil::isFingerprintInfoExist()) {
        fingerPayToPassPay();
        return;
    }
    if (!viewModel_->needCheckVCode()) {
        doPay(sender);
        return;
    }
    // When a code is needed too, a typed password is checked first, so a wrong one is reported
    // here and not after the SMS step. With no password to check the SMS page opens directly.
    if (user && user->need_pay_password && !viewModel_->mPass().isEmpty()) {
        verificationPasswordPort();
        return;
    }
    enterVcodeVCWithIsSMSPay(false);
}

// The network is tested before anything changes, so without one the keypad stays up and the user
// can try again.
void QXWalletCashDeskViewController::doPay(const px::Value&) {
    if (!QXWalletCheckNetwork::checkNetWorkIsOk()) {
        showNetworkToast();
        return;
    }
    dismissKeyBoard();
    doPasswordPayRequest();
}

void QXWalletCashDeskViewController::doPasswordPayRequest() {
    showBlockingHUD();
    std::weak_ptr<QXWalletCashDeskViewController> weak = me();
    // With the button footer there is no tick to read, so the option counts as not chosen.
    const bool passFree = passView_ ? passView_->getOpenPassFreeButtonChecked() : false;
    viewModel_->doPasswordPayRequestWithOpenPassFreeResult(
        passFree,
        [weak](const std::shared_ptr<QXWalletPayResultInfo>& result, const std::shared_ptr<QXWalletPayInfo>& pay) {
            auto self = weak.lock();
            if (!self) return;
            self->hideHUDs();
            // A missing result is treated as a failure. Any code other than 0 empties the input,
            // so the user starts again with a blank field.
            const int32_t code = result ? result->resultCode : kTulvanWalletResultFailure;
            if (code != 0 && self->passView_) self->passView_->clearPassword();
            if (code == 0) {
                self->paySuccessWithResutPayInfo(result, pay);
            } else if (code == kTulvanWalletPayResultStillUnknown) {
                // The outcome is not known yet, so neither the success nor the failure handler
                // runs. The result page opens with code 1 and a text holding the order number, if
                // there is an order.
                auto order = QXWalletPayMainManager::getInstance()->orderInfo;
                self->gotoResultVCWithCodeReturnMsgResultInfoPayInfo(
                    1, px::format(kQXWalletPayResultDescFormat, 1, order ? order->order_no : String(), String::empty()),
                    result, pay);
            } else {
                self->payFailWithResultInfo(result);
            }
        });
}

// Any status other than 0 means the sensor cannot be used now, so the page goes to the password at
// once and shows no fingerprint prompt.
void QXWalletCashDeskViewController::doFingerprintPay() {
    if (QXWalletFPSettingUtil::checkDeviceFingerprintContext()->fingerprintStatus() != 0) {
        fingerPayToPassPay();
        return;
    }
    std::weak_ptr<QXWalletCashDeskViewController> weak = me();
    QXWalletFPSettingUtil::verifyCallback(px::Dictionary{{"reasonTitle", "请使用已有指纹，用于支付"}},
                                          [weak](const QXWalletFPStatusInfoRef& info) {
                                              auto self = weak.lock();
                                              if (!self || !info) return;
                                              switch (info->fingerprintStatus()) {
                                              case 2:
                                                  // Status 2 goes on with the payment. If an SMS code
                                                  // is still needed, nextClick leads to that step and
                                                  // the network is not tested here; otherwise it is
                                                  // tested before going on.
                                                  if (self->viewModel_->needCheckVCode()) {
                                                      self->nextClick(px::Value());
                                                  } else if (!QXWalletCheckNetwork::checkNetWorkIsOk()) {
                                                      showNetworkToast();
                                                  } else {
                                                      self->viewModel_->fingerprintInfoIsExist();
                                                      self->nextClick(px::Value());
                                                  }
                                                  break;
                                              // These three statuses end the fingerprint attempt
                                              // and bring up the password footer.
                                              case 3:
                                              case 10:
                                              case 14:
                                                  self->fingerPayToPassPay();
                                                  break;
                                              default:
                                                  break;  // no sensor, old system, cancelled: the page stays
                                              }
                                          });
}

void QXWalletCashDeskViewController::fingerPayToPassPay() {
    // The flag outlasts the footer change: nextClick reads it to decide whether to check the
    // password before the SMS step, and a cash desk opened later for the same user object starts
    // with the password footer.
    if (auto user = currentUser()) user->need_pay_password = true;
    footPassView();
}

void QXWalletCashDeskViewController::enterCompositePayVC() {
    QXWalletPayMainManager::getInstance()->orgAoumtItem = nullptr;
    auto composite = QXWalletCompositePayViewController::create();
    // The other page works on a copy, so choices made there do not touch this page until the
    // delegate method hands them back.
    composite->viewModel()->setPayItem(viewModel_->payItem() ? viewModel_->payItem()->copy() : nullptr);
    composite->viewModel()->setInterfaceType(kQXWalletCompositeInterfaceFromCashDesk);
    composite->setDelegate(me());
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(composite, true);
}

void QXWalletCashDeskViewController::compositePayViewControllerSelectMethods(
    const std::shared_ptr<QXWalletCompositePayViewController>&,
    const std::shared_ptr<QXWalletMethodsOfPayItem>& methods) {
    // Copied again, so the two pages never share one pay item. The model must be updated before
    // updateDataLogic, which reads it for the header and the row.
    viewModel_->setPayItem(methods ? methods->copy() : nullptr);
    updateDataLogic();
}

void QXWalletCashDeskViewController::changePaymentMethod() {
    // Returns to this page first, without animation, so that the selection page lands directly on
    // top of it and not above pages opened later.
    if (auto nav = navigationController()) nav->popToViewControllerAnimated(me(), false);
    enterCompositePayVC();
}

void QXWalletCashDeskViewController::enterVcodeVCWithIsSMSPay(bool smsPay) {
    dismissKeyBoard();
    auto sms = QXWalletSMSVerificationCodeViewController::create();
    sms->setDelegate(me());
    auto vm = sms->verficationCodeViewModel();
    vm->payItem = viewModel_->payItem() ? viewModel_->payItem()->copy() : nullptr;
    // Must be read before clearTypedPassword below; in the reverse order the SMS page would
    // receive an empty password.
    vm->mobilePwd = viewModel_->mPass();
    vm->cardInfoType = kCashDeskCardInfoType;
    vm->verifyicationVCIntoType = kQXWalletSMSIntoTypeCashDesk;
    vm->use_vcode_to_pay = smsPay;
    // The SMS page pays with the password from here on; this page keeps no copy.
    clearTypedPassword();
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(sms, true);
}

// Has the password checked without paying. No error means it is right and the SMS page follows; an
// error goes to the failure handler and this page stays.
void QXWalletCashDeskViewController::verificationPasswordPort() {
    dismissKeyBoard();
    auto info = ModifyMobilePasswordInfo::create();
    info->mobile_pass = viewModel_->mPass();
    showBlockingHUD();
    std::weak_ptr<QXWalletCashDeskViewController> weak = me();
    TulvanWalletSafePayLogic::sharedLogic()->passwordManager()->verifyMobilePasswordBlock(
        info, [weak, info](const px::ErrorRef& error, const px::Value&) {
            // Wiped before the page is looked up, so the password is cleared from the request
            // object even if the page has gone meanwhile.
            info->mobile_pass = String();
            auto self = weak.lock();
            if (!self) return;
            self->hideHUDs();
            if (error) {
                self->passwordCheckFailedWithError(error);
            } else {
                self->passwordVerSuccessed();
            }
        });
}

void QXWalletCashDeskViewController::passwordVerSuccessed() { enterVcodeVCWithIsSMSPay(false); }

// ---- helpers -------------------------------------------------------------------------------------

ViewRef QXWalletCashDeskViewController::hudHost() {
    // The navigation controller's view also covers its bar, so the back button is blocked while a
    // request runs. Showing and hiding both ask here, as they have to reach the same view.
    if (auto nav = navigationController()) return nav->view();
    return view();
}

void QXWalletCashDeskViewController::showBlockingHUD() {
    if (auto host = hudHost()) QXWalletProgressHUD::showBlockHUDAddedToAnimated(host, true);
}

// Removes all progress views on the host, including any that another page put on the same
// navigation view.
void QXWalletCashDeskViewController::hideHUDs() {
    if (auto host = hudHost()) QXWalletProgressHUD::hideAllHUDsForViewAnimated(host, true);
}

void QXWalletCashDeskViewController::showNetworkToast() {
    auto toast = QXWalletToast::makeText(kNoNetwork);
    toast->setGravity(QXWalletToastGravityCenter);
    toast->show();
}

// Disables a tapped button for a short time. An empty sender or one that is not a button is
// ignored, so callers can pass on whatever they received. Page and button are held weakly, and if
// either is gone nothing is re-enabled.
void QXWalletCashDeskViewController::lockButton(const px::Value& sender) {
    auto button = std::dynamic_pointer_cast<Button>(sender.object());
    if (!button) return;
    button->setUserInteractionEnabled(false);
    std::weak_ptr<QXWalletCashDeskViewController> weak = me();
    std::weak_ptr<Button> weakButton = button;
    px::dispatch::Queue::main()->after(kButtonLock, [weak, weakButton] {
        auto self = weak.lock();
        auto b = weakButton.lock();
        if (self && b) self->btnSetUserInteractionEnabled(px::Value(std::static_pointer_cast<px::Object>(b)));
    });
}

}  // namespace qxw
