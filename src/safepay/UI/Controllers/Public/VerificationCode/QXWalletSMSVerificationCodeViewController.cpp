/*
 * Runs the page where a payer types an SMS code: it obtains a code, counts down to the next
 * resend, formats the typing and submits the result. Loading builds the view and starts the
 * countdown, and the first appearance normally requests the code, either through the view model or
 * through the opener when the view model reports that it did not send. Both routes end by hiding
 * the progress HUD and then showing the keyboard, a toast or an alert. The field delegate and the
 * text-change notification feed the same formatter, which also decides when the complete button is
 * enabled. The countdown value drives the resend button, so failed requests stop the timer to
 * allow another try at once. Callbacks hold the page weakly and give up if it is gone.
 */
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"

#include <cmath>
#include <px/base/Format.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/ui/Color.h>
#include <px/ui/NavigationController.h>
#include <px/ui/PopupPresenter.h>
#include <px/ui/Screen.h>

#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletTextField/QXWalletTextField.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeboardTextField.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+CommonUI.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/UI/Views/ProgressBar/QXWalletPayProgressFactory.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"

namespace qxw {

using namespace px::ui;
using px::String;

namespace {

constexpr double kButtonLock = 0.5;
// Length limit used when sms_length is below 4 and so gives no usable limit.
constexpr uint64_t kLongestCodeWhenUnknown = 10;
constexpr long kToastMilliseconds = 3000;
// Marks the alerts whose dismissal must empty the field; the delegate method ignores alerts with
// another tag.
constexpr long kSMSErrorAlertTag = 10091;

}  // namespace

std::shared_ptr<QXWalletSMSVerificationCodeViewController> QXWalletSMSVerificationCodeViewController::create() {
    return ViewController::createAs<QXWalletSMSVerificationCodeViewController>();
}

void QXWalletSMSVerificationCodeViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletSMSVerificationCodeViewController>("QXWalletBaseViewController").registerClass();
}

// The view model must exist before the view loads, because createSubviews and setViewStatus read
// it. Its requests, such as changing the payment method, come back to the page through the
// delegate set here.
void QXWalletSMSVerificationCodeViewController::init() {
    QXWalletBaseViewController::init();
    isFirstIn_ = true;
    currentCountdownSeconds_ = kQXWalletSMSCountdownSeconds;
    viewModel_ = QXWalletSMSVerificationCodeViewModel::create();
    viewModel_->setDelegate(self<QXWalletSMSVerificationCodeViewController>());
}

// The timer and observer blocks hold weak pointers, so they don't keep the page alive. If it goes
// while either is still registered, the registration is withdrawn here.
QXWalletSMSVerificationCodeViewController::~QXWalletSMSVerificationCodeViewController() {
    if (timer_) timer_->invalidate();
    if (textObserver_) px::dispatch::NotificationCenter::defaultCenter()->removeObserver(textObserver_);
}

// ---- loading ---------------------------------------------------------------------------------

void QXWalletSMSVerificationCodeViewController::viewDidLoad() {
    QXWalletBaseViewController::viewDidLoad();
    // A page under the top hears nothing when the SDK's screens go: the stack's notice tells it.
    std::weak_ptr<QXWalletSMSVerificationCodeViewController> weak = self<QXWalletSMSVerificationCodeViewController>();
    px::dispatch::NotificationCenter::defaultCenter()->addObserver(weak, kQXWalletUIStackDidExitNotification, nullptr,
                                                                   [weak](const px::dispatch::Notification&) {
                                                                       if (auto me = weak.lock()) me->leftTheUIStack();
                                                                   });
    if (auto title = myTitleLabel()) title->setText(kQXWalletSMSPageTitle);
    // The order matters: the button targets and the initial status need mainView_, which
    // createSubviews makes. The countdown therefore already runs before viewDidAppear asks for the
    // first code.
    createSubviews();
    addButtonTarget();
    setViewStatus();
    mainView_->layoutIfNeeded();
}

void QXWalletSMSVerificationCodeViewController::createSubviews() {
    const Rect screen = Screen::mainScreen()->bounds();
    mainView_ = QXWalletSMSVerificationCodeView::createWithFrame(Rect(0, 0, screen.size.width, screen.size.height));
    // The cash desk gets no progress bar. Real-name entry has its own bar, and the other entries
    // choose one by card info type; the factory's result is checked for null before it is added.
    if (viewModel_->verifyicationVCIntoType != kQXWalletSMSIntoTypeCashDesk) {
        auto factory = QXWalletPayProgressFactory::shareInstance();
        auto me = self<QXWalletSMSVerificationCodeViewController>();
        progressBar_ = viewModel_->verifyicationVCIntoType == kQXWalletSMSIntoTypeRealName
                           ? factory->makeBarForRealNameAuthWithControllerProgressNeedAnimated(me, 1, false)
                           : factory->makeWithControllerCurrentCarInfoRequestType(me, viewModel_->cardInfoType);
        if (progressBar_) mainView_->addSubview(progressBar_);
    }
    mainView_->verificationCodeField()->setDelegate(self<QXWalletSMSVerificationCodeViewController>());
    view()->addSubview(mainView_);
}

void QXWalletSMSVerificationCodeViewController::addButtonTarget() {
    auto me = self<QXWalletSMSVerificationCodeViewController>();
    mainView_->resendButton()->addTargetActionForControlEvents(
        me, &QXWalletSMSVerificationCodeViewController::clickResendButton, ControlEventTouchUpInside,
        "clickResendButton:");
    mainView_->completeButton()->addTargetActionForControlEvents(
        me, &QXWalletSMSVerificationCodeViewController::clickCompleteButton, ControlEventTouchUpInside,
        "clickCompleteButton:");
    mainView_->verificationCodeCannotReceiveButton()->addTargetActionForControlEvents(
        me, &QXWalletSMSVerificationCodeViewController::clickCannotReceiveButton, ControlEventTouchUpInside,
        "clickCannotReceiveButton:");
}

// Typing switches the button between enabled and disabled, so both states get the same title and
// the text doesn't change with them.
void QXWalletSMSVerificationCodeViewController::setCompleteButtonTitles() {
    const String title = viewModel_->getButtonTitle();
    mainView_->completeButton()->setTitleForState(title, ControlStateNormal);
    mainView_->completeButton()->setTitleForState(title, ControlStateDisabled);
}

void QXWalletSMSVerificationCodeViewController::setViewStatus() {
    mainView_->vcodePayPromptLabel()->setHidden(!viewModel_->use_vcode_to_pay);
    mainView_->phoneNumberLabel()->setText(viewModel_->getPhoneNumber());
    setKeyboardType();
    // Stays disabled until the formatted text has more than three characters.
    mainView_->completeButton()->setEnabled(false);
    setCompleteButtonTitles();
    startTimer();
}

// ---- appearing and leaving ----------------------------------------------------------------------

void QXWalletSMSVerificationCodeViewController::viewWillAppear(bool animated) {
    QXWalletBaseViewController::viewWillAppear(animated);
    mainView_->layoutIfNeeded();
    // An observer that is still registered is kept, so two appearances without a disappearance
    // between them don't format each change twice.
    if (textObserver_) return;
    // Only the page's own code field is formatted here (the field may be replaced later).
    std::weak_ptr<QXWalletSMSVerificationCodeViewController> weak = self<QXWalletSMSVerificationCodeViewController>();
    // Registered without an object filter, so changes in other text fields arrive too. The block
    // looks up the current field on each notice instead of capturing it, which keeps it working
    // after setKeyboardType swaps the field.
    textObserver_ = px::dispatch::NotificationCenter::defaultCenter()->addObserver(
        kTextFieldTextDidChangeNotification, nullptr, nullptr, [weak](const px::dispatch::Notification& n) {
            auto me = weak.lock();
            if (!me || !me->mainView_) return;
            auto field = me->mainView_->verificationCodeField();
            if (!field || n.object != std::static_pointer_cast<px::Object>(field)) return;
            me->textFieldTextDidChangeNotif(field);
        });
}

void QXWalletSMSVerificationCodeViewController::viewWillDisappear(bool animated) {
    QXWalletBaseViewController::viewWillDisappear(animated);
    if (textObserver_) {
        px::dispatch::NotificationCenter::defaultCenter()->removeObserver(textObserver_);
        // Clearing the pointer is what lets the next viewWillAppear register again.
        textObserver_ = nullptr;
    }
}

void QXWalletSMSVerificationCodeViewController::viewDidAppear(bool animated) {
    QXWalletBaseViewController::viewDidAppear(animated);
    // Real-name entry that needs no first send goes straight to typing. The first visit counts as
    // used, so a later appearance doesn't request a code either.
    if (viewModel_->verifyicationVCIntoType == kQXWalletSMSIntoTypeRealName && !viewModel_->firstInNeedSendSMS) {
        isFirstIn_ = false;
        popKeyBoard();
        return;
    }
    // Only the first appearance asks for a code. Returning from a page on top merely brings the
    // keyboard back, without sending another SMS.
    if (isFirstIn_) {
        isFirstIn_ = false;
        getVerifiedCodeWithIsFirst(true);
        return;
    }
    popKeyBoard();
}

void QXWalletSMSVerificationCodeViewController::viewDidDisappear(bool animated) {
    QXWalletBaseViewController::viewDidDisappear(animated);
    // A page that is merely covered is still in the stack and keeps its countdown, typed text and
    // view model data.
    if (isExistInUIStack()) return;
    leftTheUIStack();
}

void QXWalletSMSVerificationCodeViewController::leftTheUIStack() {
    // Left for good: the pre-discount amounts, the countdown and what was typed go.
    QXWalletPayMainManager::getInstance()->orgAoumtItem = nullptr;
    // Both the stack's exit notice and viewDidDisappear can lead here; a second call finds no
    // running timer and returns from stopTimer early.
    stopTimer();
    if (auto field = mainView_ ? mainView_->verificationCodeField() : nullptr) field->setText(String::empty());
    viewModel_->clearSecrets();
}

void QXWalletSMSVerificationCodeViewController::goBack(const px::Value& sender) {
    QXWalletBaseViewController::goBack(sender);
    hideProgressHUDWithAnimated(true);
    TulvanWalletSafePayLogic::sharedLogic()->bankCardManager()->cancelCardSignRequest();
}

// Blocks repeated taps by switching off touches for kButtonLock. It leaves the enabled flag alone,
// because the countdown and the typing control that one separately. The delayed block holds the
// page and the button weakly, so it prolongs neither.
void QXWalletSMSVerificationCodeViewController::lockButton(const px::ObjectRef& sender) {
    auto view = std::dynamic_pointer_cast<View>(sender);
    if (!view) return;
    view->setUserInteractionEnabled(false);
    std::weak_ptr<QXWalletSMSVerificationCodeViewController> weak = self<QXWalletSMSVerificationCodeViewController>();
    std::weak_ptr<View> weakView = view;
    px::dispatch::Queue::main()->after(kButtonLock, [weak, weakView] {
        auto me = weak.lock();
        auto v = weakView.lock();
        if (me && v) me->btnSetUserInteractionEnabled(px::Value(std::static_pointer_cast<px::Object>(v)));
    });
}

// Undoes lockButton for Control objects only, so pass controls to lockButton; a plain view would
// stay locked.
void QXWalletSMSVerificationCodeViewController::btnSetUserInteractionEnabled(const px::Value& sender) {
    if (auto control = std::dynamic_pointer_cast<Control>(sender.object())) control->setUserInteractionEnabled(true);
}

// ---- keyboard and progress --------------------------------------------------------------------

void QXWalletSMSVerificationCodeViewController::popKeyBoard() {
    if (auto field = mainView_ ? mainView_->verificationCodeField() : nullptr) field->becomeFirstResponder();
}

void QXWalletSMSVerificationCodeViewController::dismissKeyBoard() {
    if (auto field = mainView_ ? mainView_->verificationCodeField() : nullptr) field->resignFirstResponder();
}

// Prefers the navigation controller's view, so the HUD covers the whole navigation area and not
// just this page. Showing and hiding both find their host here and must keep agreeing on it.
ViewRef QXWalletSMSVerificationCodeViewController::hudHost() {
    if (auto nav = navigationController()) return nav->view();
    return view();
}

// The keyboard goes down before the wait begins; the handlers that return the user to typing call
// popKeyBoard themselves.
void QXWalletSMSVerificationCodeViewController::showProgressHUDWithAnimated(bool animated) {
    dismissKeyBoard();
    if (auto host = hudHost()) QXWalletProgressHUD::showBlockHUDAddedToAnimated(host, animated);
}

void QXWalletSMSVerificationCodeViewController::hideProgressHUDWithAnimated(bool animated) {
    if (auto host = hudHost()) QXWalletProgressHUD::hideAllHUDsForViewAnimated(host, animated);
}

// The text is shown as the alert's title. The page is the delegate and the tag is set, so
// dismissing the alert empties the field and reopens the keyboard.
void QXWalletSMSVerificationCodeViewController::showErrorAlert(const String& text) {
    auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        text, String(), self<QXWalletSMSVerificationCodeViewController>(), "我知道了", {});
    alert->setTag(kSMSErrorAlertTag);
    alert->show();
}

// ---- asking for a code ------------------------------------------------------------------------

void QXWalletSMSVerificationCodeViewController::getVerifiedCodeWithIsFirst(bool first) {
    // Only the first request is skipped here; a resend passes false and goes on to ask for a new
    // code.
    if (viewModel_->verifyicationVCIntoType == kQXWalletSMSIntoTypeCardForm && first) {
        popKeyBoard();  // the card form sent the code with its card check
        return;
    }
    showProgressHUDWithAnimated(true);
    std::weak_ptr<QXWalletSMSVerificationCodeViewController> weak = self<QXWalletSMSVerificationCodeViewController>();
    // The callback's sentHere flag splits two routes. When true, the view model has handled the
    // request and error tells the outcome; when false, the opener is asked to send and its int
    // result goes to getVerifiedCodeResult.
    viewModel_->reloadVerifyicationCodeIsFirstReload(
        [weak](const px::ErrorRef& error, bool sentHere) {
            auto me = weak.lock();
            if (!me) return;
            if (sentHere) {
                me->hideProgressHUDWithAnimated(true);
                if (error) {
                    // Ending the countdown enables the resend button at once, so a failed send
                    // doesn't cost the user the full wait.
                    me->stopTimer();
                    // A server error carries its user-readable text in the domain, and dismissing
                    // its alert reopens the keyboard. A handled error needs nothing more here,
                    // while the remaining codes just return the user to typing.
                    if (error->code() == kQXWalletSMSErrorServer) {
                        me->showErrorAlert(error->domain());
                    } else if (error->code() != kQXWalletSMSErrorHandled) {
                        me->popKeyBoard();
                    }
                    return;
                }
                // Done again after the reply, so that the field follows the view model's current
                // sms_type before the keyboard opens.
                me->setKeyboardType();
                me->popKeyBoard();
                me->mainView_->phoneNumberLabel()->setText(me->viewModel_->getPhoneNumber());
                return;
            }
            auto opener =
                px::rt::responds<QXWalletSMSVerificationCodeDelegate_sendMessageFromCardDetail>(me->delegate());
            if (!opener) {
                // Nobody sends for this page: end the wait as a failed send.
                px::dispatch::Queue::main()->async([weak] {
                    if (auto me = weak.lock()) me->getVerifiedCodeResult(-1);
                });
                return;
            }
            const int result = opener->sendMessageFromCardDetail();
            // The result is delivered in a later main queue pass, as in the branch without an
            // opener, so both end in getVerifiedCodeResult the same way.
            px::dispatch::Queue::main()->async([weak, result] {
                if (auto me = weak.lock()) me->getVerifiedCodeResult(result);
            });
        },
        first);
}

// Ends the opener's route, with the result values defined by sendMessageFromCardDetail: 0 prepares
// typing, 1 shows the no-network toast, and others, including the -1 used when no opener answers,
// show the failure alert.
void QXWalletSMSVerificationCodeViewController::getVerifiedCodeResult(int result) {
    hideProgressHUDWithAnimated(true);
    if (result == 0) {
        setKeyboardType();
        popKeyBoard();
        // While pre-discount amounts are held, the button title is fetched again from the view
        // model, since it may differ from the one set at loading.
        if (QXWalletPayMainManager::getInstance()->orgAoumtItem) setCompleteButtonTitles();
        mainView_->phoneNumberLabel()->setText(viewModel_->getPhoneNumber());
    } else if (result == 1) {
        stopTimer();
        auto toast = QXWalletToast::makeText(kQXWalletNoNetworkText);
        toast->setGravity(QXWalletToastGravityBottom);
        toast->setDuration(kToastMilliseconds);
        toast->show();
        popKeyBoard();
    } else {
        stopTimer();
        showErrorAlert("短信验证码获取失败");
    }
}

// ---- keyboard type and typing -------------------------------------------------------------------

void QXWalletSMSVerificationCodeViewController::setKeyboardType() {
    auto field = mainView_->verificationCodeField();
    // A nonzero sms_type gets a keyboard with letters as well as digits; type 0 goes on to the
    // security keyboard field.
    if (viewModel_->sms_type != 0) {
        field->setKeyboardType(KeyboardType::NamePhonePad);
        return;
    }
    // This method runs at loading and again after successful sends, so a field that has already
    // been replaced must not be wrapped a second time.
    if (std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(field)) return;
    auto secure = QXWalletSecurityKeboardTextField::createWithTextField(field);
    // If no secure field could be made, the plain one stays in place and usable.
    if (!secure) return;
    secure->setTextFieldMenuVisible(true);
    // The container is read before the removal, because a removed view no longer has a superview.
    auto box = field->superview();
    field->removeFromSuperview();
    if (box) box->addSubview(secure);
    // The typing, keyboard and clearing code finds the field through mainView_, so the swap must
    // be recorded there. The old clear button belongs to the old field; textChanged notices this
    // and builds a new one.
    mainView_->setVerificationCodeField(secure);
    mainView_->layoutIfNeeded();
}

// For example, an sms_length of 6 gives 6, while 0 or 3 gives the fallback of 10.
uint64_t QXWalletSMSVerificationCodeViewController::longestCode() const {
    return viewModel_->sms_length >= 4 ? static_cast<uint64_t>(viewModel_->sms_length) : kLongestCodeWhenUnknown;
}

bool QXWalletSMSVerificationCodeViewController::textFieldShouldChangeCharactersInRangeReplacementString(
    const TextFieldRef& tf, px::Range range, const String& string) {
    // Type 2 lets the field apply the edit itself; formatting then happens in the text-change
    // notification.
    if (viewModel_->sms_type == 2) return true;
    const String text = QXWalletTextField::formatSMSCodeByChangeCharactersInTextRangeReplacementStringTypeMaxLength(
        tf->text().isNil() ? String::empty() : tf->text(), range, string, viewModel_->sms_type, longestCode());
    // Four characters are the minimum: "123" leaves the button disabled and "1234" enables it.
    mainView_->completeButton()->setEnabled(text.length() > 3);
    // The formatted text is written here and false is returned below, otherwise the field would
    // apply the same edit a second time.
    tf->setText(text);
    textChanged(tf);
    return false;
}

void QXWalletSMSVerificationCodeViewController::textFieldTextDidChangeNotif(const TextFieldRef& sender) {
    // The whole current text is passed as an insertion into an empty string, so the formatter
    // reworks all of it, whichever way it got into the field.
    const String text = QXWalletTextField::formatSMSCodeByChangeCharactersInTextRangeReplacementStringTypeMaxLength(
        String::empty(), px::Range(0, 0), sender->text().isNil() ? String::empty() : sender->text(),
        viewModel_->sms_type, longestCode());
    mainView_->completeButton()->setEnabled(text.length() > 3);
    // Written back only when formatting changed something, which leaves the field undisturbed
    // during ordinary typing.
    if (sender->text() != text) sender->setText(text);
    textChanged(sender);
}

void QXWalletSMSVerificationCodeViewController::textChanged(const TextFieldRef& field) {
    if (!field) return;
    // The button is built on first use and again when the field has been swapped, since the old
    // one sits inside the old field.
    if (!clearButton_ || clearButton_->superview() != field) {
        const double h = field->frame().size.height;
        const double w = field->frame().size.width;
        // Scales a 13-point margin from a 320-point-wide screen and rounds up: a width of 375
        // gives 15.23, so 16.
        const double inset = std::ceil(Screen::mainScreen()->bounds().size.width * 13 / 320);
        clearButton_ = Button::buttonWithType(ButtonType::Custom);
        clearButton_->setTag(kQXWalletSMSClearButtonTag);
        clearButton_->setImageForState(CommonUI::qxw_bundleImageNamed(px::Value(String("tulvan_wallet_icon_clear"))),
                                       ControlStateNormal);
        clearButton_->setContentMode(ContentMode::ScaleAspectFill);
        // A square as high as the field, set in from its right edge: width 300, height 44 and
        // inset 13 put it at x = 243.
        clearButton_->setFrame(Rect(w - inset - h, 0, h, h));
        clearButton_->addTargetActionForControlEvents(self<QXWalletSMSVerificationCodeViewController>(),
                                                      &QXWalletSMSVerificationCodeViewController::clickClearCellBtn,
                                                      ControlEventTouchUpInside, "clickClearCellBtn:");
        field->addSubview(clearButton_);
    }
    const bool hasText = !field->text().isEmpty();
    clearButton_->setHidden(!hasText);
    if (hasText) field->bringSubviewToFront(clearButton_);
}

// Emptying the field in code bypasses the typing path, so the complete button and the clear button
// are updated by hand.
void QXWalletSMSVerificationCodeViewController::clickClearCellBtn(const px::ObjectRef&) {
    mainView_->verificationCodeField()->setText(String::empty());
    mainView_->completeButton()->setEnabled(false);
    if (clearButton_) clearButton_->setHidden(true);
}

// Returning true lets the field clear itself; the complete button must be disabled here to match
// the empty text.
bool QXWalletSMSVerificationCodeViewController::textFieldShouldClear(const TextFieldRef&) {
    mainView_->completeButton()->setEnabled(false);
    return true;
}

void QXWalletSMSVerificationCodeViewController::textFieldDidBeginEditing(const TextFieldRef& tf) { textChanged(tf); }

// The clear button shows only during editing; textFieldDidBeginEditing brings it back if there is
// text.
void QXWalletSMSVerificationCodeViewController::textFieldDidEndEditing(const TextFieldRef&) {
    if (clearButton_) clearButton_->setHidden(true);
}

// ---- countdown ---------------------------------------------------------------------------------

void QXWalletSMSVerificationCodeViewController::startTimer() {
    // Restarts from the full count but doesn't invalidate a timer that is still running, so a
    // caller that may interrupt a countdown must call stopTimer first.
    currentCountdownSeconds_ = kQXWalletSMSCountdownSeconds;
    // Updates the button now, because the first tick comes only after one interval.
    setResendButtonTitle();
    std::weak_ptr<QXWalletSMSVerificationCodeViewController> weak = self<QXWalletSMSVerificationCodeViewController>();
    timer_ =
        px::dispatch::Timer::scheduled(1.0, true, std::weak_ptr<void>(weak), [weak](const px::dispatch::TimerRef&) {
            if (auto me = weak.lock()) me->canSendVeriCodeCountdown();
        });
}

void QXWalletSMSVerificationCodeViewController::canSendVeriCodeCountdown() {
    // The check keeps the count from passing below zero. From 2, the ticks give 1 and then 0, and
    // at 0 the timer is stopped.
    if (currentCountdownSeconds_ > 0) --currentCountdownSeconds_;
    setResendButtonTitle();
    if (currentCountdownSeconds_ == 0) stopTimer();
}

// Does nothing without a running timer. Otherwise it ends the wait early as well as stopping the
// ticks: the count drops to zero, which makes the resend button available.
void QXWalletSMSVerificationCodeViewController::stopTimer() {
    if (!timer_ || !timer_->isValid()) return;
    // Must come before setResendButtonTitle, which reads the count to choose the button's state.
    currentCountdownSeconds_ = 0;
    timer_->invalidate();
    timer_ = nullptr;
    setResendButtonTitle();
}

void QXWalletSMSVerificationCodeViewController::setResendButtonTitle() {
    if (!mainView_) return;
    auto button = mainView_->resendButton();
    // The count alone decides the state. At 42 the button is disabled and reads "42s后重新发送"; at 0
    // it is enabled with the plain resend title and the red border.
    if (currentCountdownSeconds_ > 0) {
        button->setEnabled(false);
        button->setTitleForState(
            px::format("%llus后重新发送", static_cast<unsigned long long>(currentCountdownSeconds_)),
            ControlStateDisabled);
        button->layer()->setBorderColor(CommonUI::colorWithRGB(0x9F9F9F));
    } else {
        button->setEnabled(true);
        button->setTitleForState("重新发送", ControlStateNormal);
        button->layer()->setBorderColor(CommonUI::colorWithRGB(0xE94643));
    }
}

// ---- buttons -----------------------------------------------------------------------------------

void QXWalletSMSVerificationCodeViewController::clickResendButton(const px::ObjectRef& sender) {
    lockButton(sender);
    // The button can be tapped only once the count is zero and the old timer has stopped, so no
    // stopTimer is needed. Starting before the request keeps the button disabled during the wait;
    // a failure stops the countdown again.
    startTimer();
    mainView_->verificationCodeField()->setText(String::empty());
    getVerifiedCodeWithIsFirst(false);
}

void QXWalletSMSVerificationCodeViewController::reSendVcode() {
    // Unlike a tap on the resend button, this call can come in the middle of a countdown, so the
    // old timer has to be stopped before a new one starts.
    stopTimer();
    mainView_->verificationCodeField()->setText(String::empty());
    mainView_->completeButton()->setEnabled(false);
    startTimer();
    getVerifiedCodeWithIsFirst(false);
}

void QXWalletSMSVerificationCodeViewController::clickCompleteButton(const px::ObjectRef& sender) {
    lockButton(sender);
    auto field = mainView_->verificationCodeField();
    const String code = field->text();
    if (code.isEmpty()) {
        // This prompt has no delegate, so closing it doesn't run the clearing done after an SMS
        // error.
        auto alert = AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
            "请输入验证码", String(), std::weak_ptr<px::Object>(), "确定", {});
        alert->show();
        return;
    }
    // The view model must hold the code before it is asked to submit; clearSecrets is called when
    // the page leaves the stack.
    viewModel_->setVertifyCode(code);
    showProgressHUDWithAnimated(true);
    std::weak_ptr<QXWalletSMSVerificationCodeViewController> weak = self<QXWalletSMSVerificationCodeViewController>();
    viewModel_->clickCompeletButtonWithVC(
        [weak](const px::ErrorRef& error, bool) {
            auto me = weak.lock();
            if (!me) return;
            me->hideProgressHUDWithAnimated(true);
            // On success this callback only removes the HUD.
            if (!error) return;
            // A server error leads through the alert to an emptied field. After a network error
            // the typed code stays, so the user can submit it again.
            if (error->code() == kQXWalletSMSErrorServer) {
                me->showErrorAlert(error->domain());
            } else if (error->code() == kQXWalletSMSErrorNetwork) {
                me->popKeyBoard();
            }
        },
        self<QXWalletSMSVerificationCodeViewController>());
}

void QXWalletSMSVerificationCodeViewController::clickCannotReceiveButton(const px::ObjectRef& sender) {
    lockButton(sender);
    auto pop = QXWalletCommonPopViewController::create();
    pop->setMode(4);
    pop->setDelegate(self<QXWalletSMSVerificationCodeViewController>());
    // The keyboard is put away before the pop-up appears, and the pop-up's dismissal handler
    // brings it back.
    dismissKeyBoard();
    popup_ = pop;
    presentPopupViewControllerAnimatedPopupOffsetCompletion(self<QXWalletSMSVerificationCodeViewController>(), pop,
                                                            false, 0, nullptr);
}

void QXWalletSMSVerificationCodeViewController::dismissQXWalletCommonPopViewController(
    const std::shared_ptr<QXWalletCommonPopViewController>&) {
    popKeyBoard();
    dismissPopupViewControllerAnimatedCompletion(self<QXWalletSMSVerificationCodeViewController>(), false, nullptr);
}

void QXWalletSMSVerificationCodeViewController::alertViewDidDismissWithButtonIndex(const AlertViewRef& alertView,
                                                                                   long) {
    // Reacts only to alerts from showErrorAlert. Their dismissal discards the typed code, so the
    // user starts again with an empty field and a disabled button.
    if (!alertView || alertView->tag() != kSMSErrorAlertTag) return;
    mainView_->verificationCodeField()->setText(String::empty());
    mainView_->completeButton()->setEnabled(false);
    popKeyBoard();
}

// ---- the view model's requests -------------------------------------------------------------------

void QXWalletSMSVerificationCodeViewController::changePaymentMethod() {
    // The view model decides whether this page is popped first. The opener is told last, after the
    // countdown has stopped, and only if it implements the message.
    if (viewModel_->needPopToParentView()) {
        if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    }
    stopTimer();
    if (auto d = px::rt::responds<QXWalletSMSVerificationCodeDelegate_changePaymentMethod>(delegate())) {
        d->changePaymentMethod();
    }
}

// Unlike changePaymentMethod, this pops the page without asking the view model, then stops the
// countdown and tells the opener.
void QXWalletSMSVerificationCodeViewController::fingerPayToPassPay() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
    stopTimer();
    if (auto d = px::rt::responds<QXWalletSMSVerificationCodeDelegate_fingerPayToPassPay>(delegate())) {
        d->fingerPayToPassPay();
    }
}

// Lets the view model have the title fetched again when the payment details behind it change.
void QXWalletSMSVerificationCodeViewController::updatePaymentButton() { setCompleteButtonTitles(); }

}  // namespace qxw
