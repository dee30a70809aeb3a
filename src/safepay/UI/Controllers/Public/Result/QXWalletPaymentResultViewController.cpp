/*
 * Shows the outcome of a payment or card binding and takes the user out of the wallet. Loading
 * builds the table, header and footer from the view model, then adds what applies: a fingerprint
 * offer or hint, a cash-back pop-up, and a timed completion for B-scan-C pays. The complete button
 * and that timer share one path, which notifies the host, acts on the fingerprint consent and ends
 * in goBack, where the entry kind and result type choose the exit. Flags on the page keep the
 * notification, the success report and the pop-up from repeating, and timed work holds the page
 * weakly so that it can be released meanwhile.
 */
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"

#include <algorithm>
#include <px/base/Format.h>
#include <px/device/DeviceInfo.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/Color.h>
#include <px/ui/ImageNamed.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Screen.h>
#include <qxwallet/QXWalletPayMainManagerDelegate.h>

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "commonui/UI/Controllers/WebVC/QXWalletWebViewController.h"
#include "commonui/UI/Views/QXWalletCopyrightView/QXWalletCopyrightView.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "commonui/Utils/UIView+TulvanWalletFrame.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/Logic/Models/QXWalletSchemeUserInfo.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Models/Result/QXWalletCashBackDialogDetailItem.h"
#include "safepay/UI/Views/Result/QXWalletPaymentAmountDetailCell.h"
#include "safepay/UI/Views/Result/QXWalletResultMetrics.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw {

using namespace px::ui;
using px::String;
using ResultMetrics::s;

namespace {

constexpr const char* kCellIdentifier = "paymentDetailCell";
constexpr const char* kAgreementPath = "content/mywallet/fingerprintPay/index.html";
constexpr const char* kHintMessage =
    "途万钱包已经推出更加安全便捷的指纹支付功能，您可以在iPhone系统设置中开启Touch ID功能进行使用";
constexpr double kBScanCAutoCompleteDelay = 3.0;
constexpr double kHintAutoDismissDelay = 5.0;

using QXWalletStringAdditions::nonEmpty;

// The header's title for a result type and entry kind.
String resultTitle(int32_t type, int32_t requestType) {
    if (type == kQXWTResultTypeSuccess) {
        switch (requestType) {
        case kQXWTResultRequestTypeTransfer:
            return "转账成功";
        case kQXWTResultRequestTypeRecharge:
            return "充值成功";
        case kQXWTResultRequestTypeWithdraw:
            return "提现申请已提交";
        case kQXWTResultRequestTypeBindCard:
            return "添卡成功";
        // Arrival, data recharge and unlisted entry kinds share the general title.
        default:
            return "支付成功";
        }
    }
    if (type == kQXWTResultTypeInProgress) return "支付进行中";
    // Reached by type 3, and also by type 0, which viewDidLoad passes when there is no view model.
    return "收款成功";
}

bool needPayPasswordWasUsed() {
    // The mark counts only as the string "1"; a missing value or a number 1 reads as not used.
    const px::Value v = QXWalletMemoryCache::defaultCache()->objectForKey("need_pay_password");
    return v.isString() && v.string() == String("1");
}

bool hostWantsBScanCCallback(const std::shared_ptr<QXWTResultViewModel>& vm) {
    // Asked once when the page loads, to start the timer, and again on completion, so a change in
    // the manager's flag between the two is respected.
    return vm && vm->isBSC && QXWalletPayMainManager::getInstance()->bscNeedCallback &&
           QXWalletPaySDKPublic::hostAnswersBScanCSuccess();
}

String documentsFile(const String& name) {
    // Only the file name is kept in the user defaults and the directory is looked up on each use,
    // because an app's absolute Documents path on iOS can change, for example after an update.
    return px::storage::FileManager::documentsPath().stringByAppendingPathComponent(name);
}

}  // namespace

std::shared_ptr<QXWalletPaymentResultViewController> QXWalletPaymentResultViewController::createWithVM(
    const std::shared_ptr<QXWTResultViewModel>& viewModel) {
    auto vc = px::ui::make<QXWalletPaymentResultViewController>();
    vc->initWithVM(viewModel);
    return vc;
}

void QXWalletPaymentResultViewController::initWithVM(const std::shared_ptr<QXWTResultViewModel>& viewModel) {
    init();
    // Has to be set before the view loads: viewDidLoad reads the model once to build the header
    // and footer, and a model set later would reach only the table rows.
    viewModel_ = viewModel;
    bscHasNotified_ = false;
}

void QXWalletPaymentResultViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    // The page is left only through the complete button.
    setInteractivePopGestureRecognizer_enabled(false);
    if (auto back = leftButton()) {
        back->setHidden(true);
        back->setEnabled(false);
    }
    view()->setBackgroundColor(CommonUI::colorWithStr("F2F2F2"));
    // The title follows the entry kind stored in the model; without a model it is 0 and the
    // general payment title is used.
    const int32_t orderInfoType = viewModel_ ? viewModel_->orderInfoType() : 0;
    if (auto title = myTitleLabel())
        title->setText(orderInfoType == kQXWTResultRequestTypeBindCard ? "添卡结果" : "支付结果");

    auto show = viewModel_ ? viewModel_->showInfoItem() : nullptr;
    const String cash = show ? show->cash_amount : String();
    const double W = ResultMetrics::screenWidth();
    mainTableView_ =
        TableView::createWithFrameStyle(Rect(0, 0, W, ResultMetrics::screenHeight() - 64), TableViewStyle::Plain);
    mainTableView_->setBackgroundColor(Color::clearColor());
    mainTableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    mainTableView_->setRowHeight(s(27));
    mainTableView_->setDataSource(self<QXWalletPaymentResultViewController>());
    mainTableView_->setTableDelegate(self<QXWalletPaymentResultViewController>());
    // Style 0 is for a result with a cash amount, 1 for one without. The frame height and setStyle
    // must get the same value, or the header's content and its space disagree.
    const unsigned long headerStyle = nonEmpty(cash) ? 0 : 1;
    headerView_ = QXWalletPaymentResultHeaderView::createWithFrame(
        Rect(0, 0, W, QXWalletPaymentResultHeaderView::defaultHeightWithStyle(headerStyle)));
    headerView_->setStyle(headerStyle);
    mainTableView_->setTableHeaderView(headerView_);
    // Making the footer also settles whether the fingerprint offer is shown, and it may put up the
    // hint alert during loading.
    footerView_ = makeFooterView();
    mainTableView_->setTableFooterView(footerView_);
    view()->addSubview(mainTableView_);

    // Without result details the header still gets its title and picture below, which depend only
    // on the type and entry kind.
    if (show) {
        headerView_->setAmount(px::Value(show->cash_amount));
        headerView_->setDetail(px::Value(show->pay_detail_info));
    }
    const int32_t type = viewModel_ ? viewModel_->payResultType() : 0;
    headerView_->setTitle(resultTitle(type, viewModel_ ? viewModel_->requestType() : 0));
    headerView_->setImage(CommonUI::qxw_bundleFileImageNamed(type == kQXWTResultTypeInProgress
                                                                 ? "tulvan_wallet_new_result_processing@3x"
                                                                 : "tulvan_wallet_result_right@3x"));

    mainTableView_->reloadData();
    mainTableView_->layoutIfNeeded();
    if (auto copyright = QXWalletCopyrightView::view()) {
        mainTableView_->addSubview(copyright);
        TulvanWalletFrame::setQxw_bottom(
            *copyright, std::max(mainTableView_->contentSize().height, mainTableView_->frame().height()));
    }

    auto main = QXWalletPayMainManager::getInstance();
    // For a payment started through a URL scheme the button names the app to return to; with no
    // app name the footer keeps its own button title.
    if (main->isSchemePaying) {
        auto app = std::dynamic_pointer_cast<QXWalletSchemeAppInfo>(main->originAppInfo);
        if (app && nonEmpty(app->originSchemeAppName))
            footerView_->setCompleteButtonTitle(px::format("返回%@", app->originSchemeAppName));
    }

    // These checks are the precondition of prepareCashBackDialog, which uses the model, its
    // details and the cash-back item without testing them again.
    if (show && show->cashBackDetailItem && show->cashBackDetailItem->showCashBackDialog) prepareCashBackDialog();

    // When the host expects the callback, the page completes itself after 3 seconds. A tap before
    // that sets bscHasNotified_, and the timer then does nothing. The null sender marks the timed
    // call, which has no button to disable.
    if (hostWantsBScanCCallback(viewModel_)) {
        std::weak_ptr<QXWalletPaymentResultViewController> weak = self<QXWalletPaymentResultViewController>();
        px::dispatch::Queue::main()->after(kBScanCAutoCompleteDelay, [weak] {
            auto me = weak.lock();
            if (me && !me->bscHasNotified_) me->didClickedCompleteButton(nullptr);
        });
    }
}

std::shared_ptr<QXWalletPaymentResultFooterView> QXWalletPaymentResultViewController::makeFooterView() {
    auto footer = QXWalletPaymentResultFooterView::createWithFrame(Rect());
    footer->setDelegate(self<QXWalletPaymentResultViewController>());
    // Must come before the style is chosen: it sets showFingerPrint, which is read a few lines
    // below.
    offerFingerprintOrHint();
    auto show = viewModel_ ? viewModel_->showInfoItem() : nullptr;
    const bool coupon = show && nonEmpty(show->coupon_msg);
    const bool offer = viewModel_ && viewModel_->showFingerPrint;
    // Coupon text and offer are independent, giving four footers. For example, a coupon with no
    // offer takes the coupon style, and an offer with an empty coupon_msg takes the fingerprint
    // style.
    const unsigned long style =
        coupon ? (offer ? kQXWalletResultFooterStyleAll : kQXWalletResultFooterStyleCoupon)
               : (offer ? kQXWalletResultFooterStyleFingerprint : kQXWalletResultFooterStyleButton);
    footer->setStyle(style);
    if (coupon) {
        footer->setRedEnvelopesTitle(show->coupon_msg);
        footer->setRedEnvelopesDetail(show->coupon_find_prompt);
    }
    if (viewModel_ && viewModel_->willHideTopHeaderLine()) footer->hideFooterViewTopLine();
    // The footer starts with an empty frame because its height is known only once the style is.
    // The table reads the frame when the footer is attached, so the size is set before returning.
    footer->setFrame(
        Rect(0, 0, ResultMetrics::screenWidth(), QXWalletPaymentResultFooterView::defaultHeightWithStyle(style) + 32));
    return footer;
}

// Ends in one of three ways: the offer in the footer, the hint alert, or neither. The hint is
// considered only if the offer was refused, so the user does not get both.
void QXWalletPaymentResultViewController::offerFingerprintOrHint() {
    if (!viewModel_) return;
    if (viewModel_->isOpenFingerprintPayForUser()) {
        // The offer is shown ticked; fingerprint payment is switched on only when the user leaves
        // with it still ticked (no token is asked for before that consent).
        viewModel_->showFingerPrint = true;
        return;
    }
    viewModel_->showFingerPrint = false;
    // From here each line rules the hint out. What remains is a user with no fingerprint info, on
    // system 8.0 or later, who has just paid by password, has fewer than 2 counted hints, and
    // whose device reports status 12 or 13.
    if (QXWalletFPSettingUtil::isFingerprintInfoExist()) return;
    const int64_t status = QXWalletFPSettingUtil::checkDeviceFingerprintContext()->fingerprintStatus();
    if (status == 1) return;
    if (!px::device::DeviceInfo().systemVersionAtLeast("8.0")) return;
    if (!needPayPasswordWasUsed()) return;
    if (QXWTResultUserCount(kQXWTFingerprintAlertCountKey) >= 2) return;
    if (QXWalletSystemInfo::shareSystemInfo()->isBreak()) return;
    if (status != 12 && status != 13) return;
    showFingerprintHint();
}

void QXWalletPaymentResultViewController::showFingerprintHint() {
    auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        "提示", kHintMessage, self<QXWalletPaymentResultViewController>(), "知道了", {});
    // The tag is how alertViewDidDismissWithButtonIndex recognises this alert among others sent to
    // the same delegate.
    alert->setTag(kQXWalletFingerprintHintAlertTag);
    // Remembered before the alert is shown, because countFingerprintHint counts only the alert
    // stored here. The reference is weak, so the page does not keep a dismissed alert alive.
    fingerprintAlert_ = alert;
    std::weak_ptr<QXWalletPaymentResultViewController> weak = self<QXWalletPaymentResultViewController>();
    // Fires once after 5 seconds and closes the hint if the user has not; a dismissal by hand
    // cancels it.
    fingerprintAlertTimer_ =
        px::dispatch::Timer::scheduled(kHintAutoDismissDelay, false, weak, [weak](const px::dispatch::TimerRef& t) {
            if (auto me = weak.lock()) me->autoDismissFingerprintAlert(t);
        });
    alert->show();
}

void QXWalletPaymentResultViewController::autoDismissFingerprintAlert(const px::dispatch::TimerRef& timer) {
    auto alert = fingerprintAlert_.lock();
    if (timer) timer->invalidate();
    fingerprintAlertTimer_ = nullptr;
    // The alert has already gone, so there is nothing to close or count.
    if (!alert) return;
    // Counting comes before dismissing because it clears fingerprintAlert_. If the dismissal then
    // reaches the delegate method, the alert no longer matches and is not counted a second time.
    countFingerprintHint(alert);
    alert->dismissWithClickedButtonIndexAnimated(0, false);
}

// The button index is ignored, since the hint has a single button and any dismissal counts as
// seen.
void QXWalletPaymentResultViewController::alertViewDidDismissWithButtonIndex(const AlertViewRef& alertView, long) {
    if (!alertView || alertView->tag() != kQXWalletFingerprintHintAlertTag) return;
    if (fingerprintAlertTimer_) fingerprintAlertTimer_->invalidate();
    fingerprintAlertTimer_ = nullptr;
    countFingerprintHint(alertView);
}

void QXWalletPaymentResultViewController::countFingerprintHint(const AlertViewRef& alert) {
    // One alert counts once, however it went away.
    if (fingerprintAlert_.lock() != alert) return;
    fingerprintAlert_.reset();
    // The stop of 2 pairs with the limit in offerFingerprintOrHint: after the second counted hint,
    // that check ends the series for this user.
    QXWTResultAdvanceUserCount(kQXWTFingerprintAlertCountKey, 2);
}

// The pop-up appears only with a picture already on disk. The first time, the picture is just
// downloaded and this result goes without a pop-up; a later result can then show it at once.
void QXWalletPaymentResultViewController::prepareCashBackDialog() {
    auto item = viewModel_->showInfoItem()->cashBackDetailItem;
    const String url = item->background_pic_url;
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    const String cached = defaults->objectForKey(kQXWalletCashBackImageNameKey).string();
    auto files = px::storage::FileManager::defaultManager();
    // Both the recorded name and the file must exist, since the file can be gone while the
    // defaults still name it.
    if (!nonEmpty(cached) || !files->fileExistsAtPath(documentsFile(cached))) {
        downloadCashBackImage(url);
        return;
    }
    auto nav = navigationController();
    // Placed on the navigation controller's view where there is one, so the pop-up covers the
    // navigation bar as well as the page.
    ViewRef host = nav ? nav->view() : view();
    cashBackDialogView_ = TulvanWalletCashBackDialogView::createWithFrame(Screen::mainScreen()->bounds());
    cashBackDialogView_->setDelegate(self<QXWalletPaymentResultViewController>());
    cashBackDialogView_->setCashBackTitle(item->title_desc);
    cashBackDialogView_->setCashBackAmountDes(item->amount_desc);
    cashBackDialogView_->setCashBackTotalAmountDes(item->total_amount_desc);
    cashBackDialogView_->setCashBackHeaderImage(Image::imageWithData(files->contentsAtPath(documentsFile(cached))));
    host->addSubview(cashBackDialogView_);
    // Pictures are named by the MD5 of their address, so a different name means the server now
    // points to another picture. The old one is still used for this pop-up and the new one is
    // fetched for the next.
    const String current = QXWalletPaySDKPublic::safePayMD5(nonEmpty(url) ? url : String::empty());
    if (cached != current) downloadCashBackImage(url);
}

void QXWalletPaymentResultViewController::downloadCashBackImage(const String& url) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    // An empty address drops the recorded name, so later results find no picture and skip the
    // pop-up until an address arrives again.
    if (!nonEmpty(url)) {
        defaults->setObjectForKey(String::empty(), kQXWalletCashBackImageNameKey);
        return;
    }
    // The callback captures only the address and not the page, so the download can finish after
    // the page has closed.
    ImageDownloader::shared()->downloadImageDataWithURL(
        url, [url](const ImageRef& image, const px::Data& data, const px::ErrorRef& error) {
            if (!image || error) return;
            const String name = QXWalletPaySDKPublic::safePayMD5(url);
            // The name is recorded only after the file has been written. A failed download or
            // write leaves the earlier name in place, and the earlier picture stays usable.
            if (px::storage::FileManager::defaultManager()->writeData(data, documentsFile(name), true))
                px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(name, kQXWalletCashBackImageNameKey);
        });
}

void QXWalletPaymentResultViewController::viewWillAppear(bool animated) {
    QXWalletBaseViewController::viewWillAppear(animated);
    // Once per result: a pop-up that was slid away (or already shown) does not come back.
    auto show = viewModel_ ? viewModel_->showInfoItem() : nullptr;
    // The dialog was prepared in viewDidLoad, which runs before the first appearance; it is null
    // when the picture was not yet on disk. cashBackShown_ matters because this method runs again
    // when the user returns from the agreement page.
    if (cashBackDialogView_ && !cashBackShown_ && show && show->cashBackDetailItem &&
        show->cashBackDetailItem->showCashBackDialog) {
        cashBackShown_ = true;
        cashBackDialogView_->showCashBackDialog();
    }
}

void QXWalletPaymentResultViewController::didSaveBalance(const px::ObjectRef&) {
    auto toast = QXWalletToast::makeText("存入成功");
    toast->setGravity(QXWalletToastGravityCenter);
    toast->show();
}

long QXWalletPaymentResultViewController::numberOfSectionsInTableView(const TableViewRef&) {
    return viewModel_ ? viewModel_->numberOfSections() : 0;
}

long QXWalletPaymentResultViewController::tableViewNumberOfRowsInSection(const TableViewRef&, long section) {
    return viewModel_ ? viewModel_->numberOfRowsAtSection(section) : 0;
}

TableViewCellRef QXWalletPaymentResultViewController::tableViewCellForRowAtIndexPath(const TableViewRef& tv,
                                                                                     const IndexPath& ip) {
    auto cell = std::dynamic_pointer_cast<QXWalletPaymentAmountDetailCell>(
        tv->dequeueReusableCellWithIdentifier(kCellIdentifier));
    // Settings shared by the rows are made once, when a cell is created. Text and colour are set
    // below for reused cells too, and a blank row overwrites them with empty values, so nothing
    // from an earlier row stays visible.
    if (!cell) {
        cell = QXWalletPaymentAmountDetailCell::createWithStyleReuseIdentifier(TableViewCellStyle::Value1,
                                                                               kCellIdentifier);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        cell->contentView()->setBackgroundColor(Color::whiteColor());
    }
    if (auto data = viewModel_ ? viewModel_->cellDataAtIndexPath(ip) : nullptr) {
        cell->setTitleLabelText(data->title);
        cell->setDetailLabelTextTextColor(data->detail, data->textColor);
    }
    return cell;
}

double QXWalletPaymentResultViewController::tableViewHeightForRowAtIndexPath(const TableViewRef&, const IndexPath&) {
    // Repeats the row height given to the table in viewDidLoad; change both together.
    return s(27);
}

double QXWalletPaymentResultViewController::tableViewHeightForHeaderInSection(const TableViewRef&, long) {
    return s(15);
}

ViewRef QXWalletPaymentResultViewController::tableViewViewForHeaderInSection(const TableViewRef& tv, long section) {
    auto header = View::createWithFrame(Rect(0, 0, tv->frame().width(), s(15)));
    header->setBackgroundColor(Color::whiteColor());
    // The line is inset by s(15) on both sides: with s(15) equal to 15 and a table 375 wide, it
    // starts at 15 and is 345 wide.
    auto line = View::createWithFrame(Rect(s(15), 0, tv->frame().width() - 2 * s(15), ResultMetrics::hairline()));
    line->setBackgroundColor(CommonUI::colorWithStr("E5E5E5"));
    auto show = viewModel_ ? viewModel_->showInfoItem() : nullptr;
    // With no cash amount above the first section there is nothing to divide, so the line is
    // hidden while the white gap stays.
    if (section == 0 && (!show || !nonEmpty(show->cash_amount))) line->setHidden(true);
    header->addSubview(line);
    return header;
}

void QXWalletPaymentResultViewController::didClickedOpenFingerPrintOpenButton(const px::Value&) {
    if (viewModel_) viewModel_->logOpenFingerPrint();
}

void QXWalletPaymentResultViewController::didClickedOpenFingerPrintAgreement(const px::Value&) {
    auto web = QXWalletWebViewController::create();
    const String host = TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost();
    // Adds a slash only when the host does not end in one, so the path joins correctly either way.
    web->setUrlStr(host.hasSuffix("/") ? host + kAgreementPath : host + "/" + kAgreementPath);
    web->view();  // its navigation bar, with the title label, is made with the view
    if (auto t = web->myTitleLabel()) t->setText("指纹支付");
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(web, true);
    web->view()->setFrame(view()->bounds());
}

// Shared by the button and the B-scan-C timer. The order matters: host notification first, then
// the fingerprint consent, and goBack last because it may take the page down.
void QXWalletPaymentResultViewController::didClickedCompleteButton(const px::ObjectRef& sender) {
    if (hostWantsBScanCCallback(viewModel_) && !bscHasNotified_) {
        // Set before the host is called, so a further tap, the pending timer or a call made from
        // within the host's handler cannot notify twice.
        bscHasNotified_ = true;
        QXWalletPaySDKPublic::sendHostBScanCSuccess(viewModel_->desc());
    }
    if (auto button = std::dynamic_pointer_cast<View>(sender)) {
        // Blocks double taps for half a second. The button is enabled again because some exits,
        // such as the withdraw one, do not close the page themselves.
        button->setUserInteractionEnabled(false);
        std::weak_ptr<View> weak = button;
        px::dispatch::Queue::main()->after(0.5, [weak] {
            if (auto b = weak.lock()) b->setUserInteractionEnabled(true);
        });
    }
    if (viewModel_) viewModel_->checkFingerprintVailed();
    goBack(px::Value());
}

void QXWalletPaymentResultViewController::goBack(const px::Value&) {
    if (isLeaveTulVanWallet() && px::device::DeviceInfo().systemVersionAtLeast("7.0"))
        if (auto nav = navigationController()) nav->setDelegate(navDelegate());
    auto main = QXWalletPayMainManager::getInstance();
    const int32_t requestType = viewModel_ ? viewModel_->requestType() : 0;
    const int32_t type = viewModel_ ? viewModel_->payResultType() : 0;
    const String desc = viewModel_ ? viewModel_->desc() : String();
    // The manager's current entry kind separates card binding from the rest, while the withdraw
    // test uses the kind copied when the result was made.
    if (main->intoType != kQXWalletIntoTypeBindCard) {
        if (requestType == kQXWTResultRequestTypeWithdraw) {
            // The withdraw exit only posts the notification; closing the page is left to whoever
            // observes it.
            px::dispatch::NotificationCenter::defaultCenter()->postNotification(kQXWalletWithdrawCodeNotification);
            return;
        }
        if (type == kQXWTResultTypeOpenTrades) {
            // The delegate is asked only if it implements the jump, and the page goes back either
            // way.
            if (auto d = px::rt::responds<QXWalletPayMainManagerDelegate_jumpToMyTrade>(main->delegate()))
                d->jumpToMyTrade(px::Value(true));
            QXWalletBaseViewController::goBack(px::Value(false));
            return;
        }
        // The host hears of this result once, however often the button is tapped.
        if (reportedPaySuccess_) return;
        reportedPaySuccess_ = true;
        // The pay code is 1 for a payment in progress (type 2) and 0 for the other types that get
        // here, such as 1.
        QXWalletPayLogicPulic::doPaySuccessLogicWithPayCodePayDescDismissViewController(
            type == kQXWTResultTypeInProgress ? 1 : 0, desc, navigationController());
        return;
    }
    // The binder hears of the bound card once: the block is taken before it is called.
    if (auto done = std::move(main->externBindResultBlock)) {
        // Moving from a standard function object leaves its state unspecified, so the explicit
        // null is what makes a repeated call skip the block.
        main->externBindResultBlock = nullptr;
        const String notify = nonEmpty(desc) ? desc : String::empty();
        // The null error signals success. A nil description is sent as an empty string, so the
        // notify key is present in either case.
        done(nullptr, px::Value(px::Dictionary{{"content", px::Dictionary{{"stateCode", 0}, {"notify", notify}}}}));
    }
    // Runs even if no bind block was set, so the card-binding exit still closes the SDK.
    main->leaveQXWalletPaySDKWithSDKRootController(main->sdkRootController());
}

void QXWalletPaymentResultViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletPaymentResultViewController>("QXWalletBaseViewController").registerClass();
}

}  // namespace qxw
