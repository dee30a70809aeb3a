/*
 * Runs the real-name flow from the host's request to the single answer the host gets. An entry
 * stores the root screen, the parameters and the host's block, then queries the user; the user
 * model decides which step is pushed, and each step's callback returns here to choose the next.
 * Every exit goes through callHost, which empties the block, and a stored block is what marks the
 * flow as running. A serial number lets late query answers be told apart from those of the current
 * flow. The fields shared between threads are read and written under mutex_.
 */
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"

#include <px/base/URL.h>
#include <px/system/Session.h>
#include <px/ui/Application.h>
#include <px/ui/Window.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "commonui/UI/Controllers/WebVC/QXKIRUFillAccountWebViewController.h"
#include "commonui/UI/Controllers/WebVC/QXThreePassVerificationWebViewController.h"
#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/UI/Views/QXWalletToast/QXWalletToast.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Public/QXWalletCardRequestType.h"
#include "safepay/RealNameAuth/Controllers/IDAuth/QXWalletIDAuthViewController.h"
#include "safepay/RealNameAuth/Controllers/IDPhoto/QXWalletRealNameIDPhotoViewController.h"
#include "safepay/RealNameAuth/Controllers/IDScan/QXWalletRealNameIDScanViewController.h"
#include "safepay/RealNameAuth/Controllers/Result/QXWalletRealNameResultViewController.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/RealNameAuth/Request/TulvanWalletGetAuthUserInfoRequest.h"
#include "safepay/RealNameAuth/Request/TulvanWalletGetReAuthUserInfoRequest.h"
#include "safepay/RealNameAuth/ViewModel/QXWalletCardElementsViewModel_RealNameAuth.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListRealNameAuthViewModel.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewModel.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

namespace {

constexpr const char* kNoNetwork = "网络不给力，请稍后重试";
constexpr const char* kUnknownError = "未知错误！";
constexpr long kSkipAlertTag = 8102;

// Empty text turns into the no-network message, so callers may pass an error's text without
// checking it. With ms at 0 the toast keeps its own duration.
void centreToast(const px::String& text, long ms = 0) {
    auto toast = QXWalletToast::makeText(text.isEmpty() ? px::String(kNoNetwork) : text);
    toast->setGravity(QXWalletToastGravityCenter);
    if (ms > 0) toast->setDuration(ms);
    toast->show();
}

px::ui::ViewRef keyWindow() {
    auto app = px::ui::Application::sharedApplication();
    return app ? px::ui::ViewRef(app->keyWindow()) : nullptr;
}

// A field the server left out counts as 0, which the step choices below rely on.
long long intOf(const px::String& s) { return s.isNil() ? 0 : s.longLongValue(); }

// These two codes mark a certificate check that failed without stopping the flow: the user may go
// on to the password or SMS step, but a flow that ends after step 1 without a result page then
// answers Failed instead of Done.
bool isIdentityNotConfirmed(int64_t code) { return code == 5126 || code == 5131; }

}  // namespace

// Whether a server-given address may be opened as a wallet page: https on one of the payment
// hosts the app is configured with.
bool qxwIsConfiguredHttpsURL(const px::String& text) {
    // Text that does not parse, has another scheme or has no host is refused before any
    // comparison.
    auto url = px::URL::URLWithString(text);
    if (!url || url->scheme().lowercaseString() != "https" || url->host().isEmpty()) return false;
    auto constant = TulvanWalletCommonLogicConstant::shareConstant();
    for (const px::String& base :
         {constant->payApiHttpsHost(), constant->lifeApiHttpsHost(), constant->polymerPayApiHttpsHost()}) {
        // Hosts are compared whole and without regard to case, so a subdomain of a configured host
        // does not match. A configured base that is not https itself never makes a match.
        auto b = px::URL::URLWithString(base);
        if (b && b->scheme().lowercaseString() == "https" &&
            b->host().lowercaseString() == url->host().lowercaseString())
            return true;
    }
    return false;
}

std::shared_ptr<QXWalletRealNameAuthManager> QXWalletRealNameAuthManager::create() {
    return std::shared_ptr<QXWalletRealNameAuthManager>(new QXWalletRealNameAuthManager());
}

std::shared_ptr<QXWalletRealNameAuthManager> QXWalletRealNameAuthManager::getInstance() {
    return px::system::session().singleton<QXWalletRealNameAuthManager>();
}

void QXWalletRealNameAuthManager::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameAuthManager>("NSObject").registerClass();
}

// ---- shared state ---------------------------------------------------------------------------

px::Dictionary QXWalletRealNameAuthManager::authInParams() const {
    std::lock_guard lock(mutex_);
    return authInParams_;
}

void QXWalletRealNameAuthManager::setAuthInParams(px::Dictionary params) {
    std::lock_guard lock(mutex_);
    authInParams_ = std::move(params);
}

std::shared_ptr<QXWalletAuthUserModel> QXWalletRealNameAuthManager::getCurAuthUserModel() const {
    std::lock_guard lock(mutex_);
    return curAuthUserModel_;
}

void QXWalletRealNameAuthManager::setCurAuthUserModel(std::shared_ptr<QXWalletAuthUserModel> user) {
    std::lock_guard lock(mutex_);
    curAuthUserModel_ = std::move(user);
}

px::ui::ViewControllerRef QXWalletRealNameAuthManager::rootVC() const {
    std::lock_guard lock(mutex_);
    // The root screen is held weakly, so this turns null once the host has let it go, and callers
    // have to cope with that.
    return rootVC_.lock();
}

bool QXWalletRealNameAuthManager::isRunning() const {
    std::lock_guard lock(mutex_);
    return bool(realNameBlock_);
}

// Clears what belongs to one run but keeps rootVC_ and realNameBlock_. The flow therefore still
// counts as running afterwards, and the leaving code can still pop to the root and answer the
// host.
void QXWalletRealNameAuthManager::initData() {
    nciicAuthErrorCode_ = 0;
    idScan_ = nullptr;
    std::lock_guard lock(mutex_);
    authInParams_ = px::Dictionary();
    curAuthUserModel_ = nullptr;
}

// Unlike the leave methods this drops the host's block without calling it, so the host hears
// nothing. initData takes and releases the lock itself, which is why it runs before the lock is
// taken here.
void QXWalletRealNameAuthManager::cleanRealNameData() {
    initData();
    std::lock_guard lock(mutex_);
    rootVC_.reset();
    realNameBlock_ = nullptr;
}

void QXWalletRealNameAuthManager::callHost(int code, const px::ErrorRef& error, const px::Value& sender) {
    // The block is taken out under the lock and called after the lock is released, because the
    // host may start a new flow from inside it and that needs the same lock. Emptying the member
    // first also means a second call finds nothing, so the host is answered once per flow.
    FinishBlock block;
    {
        std::lock_guard lock(mutex_);
        block = std::move(realNameBlock_);
        // A moved-from function object may still test as set, and isRunning depends on this being
        // empty.
        realNameBlock_ = nullptr;
    }
    if (block) block(code, error, sender);
}

// ---- entries --------------------------------------------------------------------------------

void QXWalletRealNameAuthManager::startFlow(const px::ui::ViewControllerRef& root, const px::Dictionary& params,
                                            const char* serviceType, FinishBlock block) {
    // A flow still running ends as left by the user before the new one takes its place.
    callHost(kQXWalletRealNameResultLeft, nullptr, px::Value());
    // Old data is cleared before the new root, parameters and block go in, since initData would
    // otherwise wipe the parameters just stored.
    initData();
    QXWalletUserInfoManager::shareUserInfoManager()->updateCurrentUserInfo(nullptr);
    QXWalletPayMainManager::getInstance()->resetData();
    px::Dictionary flowParams = params;
    // A service_type given by the caller wins; the entry's own value only fills the gap.
    if (!flowParams.contains("service_type")) flowParams.setObjectForKey(px::String(serviceType), "service_type");
    {
        std::lock_guard lock(mutex_);
        rootVC_ = root;
        authInParams_ = std::move(flowParams);
        realNameBlock_ = std::move(block);
    }
    std::weak_ptr<QXWalletRealNameAuthManager> weak = self();
    // If flow 1 is still waiting for its answer when flow 2 starts, the serial becomes 2. The
    // callback of flow 1 still holds 1, sees the difference and returns. isRunning alone could not
    // tell, because flow 2 is running by then.
    const uint64_t flow = ++flowSerial_;
    queryRealUserWithCompleteIsReGetUserShowHUD(
        [weak, flow](const std::shared_ptr<QXWalletAuthUserModel>&, const px::ErrorRef& error) {
            auto me = weak.lock();
            // An answer for a flow that has ended or been replaced changes nothing.
            if (!me || me->flowSerial_ != flow || !me->isRunning()) return;
            if (error) me->realNameFailedWithError(error);
            else me->enterAuthLogic();
        },
        false, true);
}

void QXWalletRealNameAuthManager::doPrePasshWithRootVCParamsBlock(const px::ui::ViewControllerRef& root,
                                                                  const px::Dictionary& params, FinishBlock block) {
    // Differs from the other entry in the default service_type alone, "9" here and "0" there.
    startFlow(root, params, "9", std::move(block));
}

void QXWalletRealNameAuthManager::doRNAuthWithRootVCAuthGradeParamsBlock(const px::ui::ViewControllerRef& root, int,
                                                                         const px::Dictionary& params,
                                                                         FinishBlock block) {
    startFlow(root, params, "0", std::move(block));
}

// ---- the user-info query --------------------------------------------------------------------

std::shared_ptr<QXWalletAuthUserModel> QXWalletRealNameAuthManager::paserUserModelWithContent(
    const px::Value& content) {
    // Returns null when the content gives no model, and leaves empty fields as they are.
    auto user = QXWalletAuthUserModel::qxwt_modelWithDictionary(content);
    if (!user) return nullptr;
    // The certificate code and, below, the mobile number are decrypted in place. Despite the _ec
    // ending both hold plain text from here on, so later steps use them directly and must not
    // decrypt them again.
    if (!user->certificate_code_ec.isEmpty())
        user->certificate_code_ec = TulvanWalletEncrypt::safePayLocalDecrypt(user->certificate_code_ec);
    if (user->repair_data && !user->repair_data->mobile_num_ec.isEmpty())
        user->repair_data->mobile_num_ec = TulvanWalletEncrypt::safePayLocalDecrypt(user->repair_data->mobile_num_ec);
    return user;
}

// Reports to complete with either a user or an error, and a null user without an error is possible
// when the answer succeeds but its content does not parse. isReGetUser selects the request class;
// the handling of the answer is the same for both.
void QXWalletRealNameAuthManager::queryRealUserWithCompleteIsReGetUserShowHUD(QueryComplete complete, bool isReGetUser,
                                                                              bool showHUD) {
    TulvanWalletRequestRef request;
    if (isReGetUser) request = TulvanWalletGetReAuthUserInfoRequest::create();
    else request = TulvanWalletGetAuthUserInfoRequest::create();
    // Decided once and captured by hideHUD, so a query that showed no HUD does not hide one that
    // somebody else put up.
    const bool hud = showHUD && rootVC();
    if (hud) {
        if (auto w = keyWindow()) QXWalletProgressHUD::showBlockHUDAddedToAnimated(w, true);
    }
    std::weak_ptr<QXWalletRealNameAuthManager> weak = self();
    auto hideHUD = [weak, hud] {
        auto me = weak.lock();
        if (hud && me && me->rootVC()) {
            if (auto w = keyWindow()) QXWalletProgressHUD::hideAllHUDsForViewAnimated(w, true);
        }
    };
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
        request,
        [weak, complete, hideHUD](const px::Value& answer) {
            // Hidden before the answer is looked at, so none of the early returns below can leave
            // the block HUD over the window.
            hideHUD();
            auto me = weak.lock();
            if (!me) return;
            const px::Dictionary& d = answer.dictionary();
            const px::String ret = d.objectForKey("ret").stringValue();
            // A non-zero ret becomes an error with ret as its code and msg as its domain.
            // realNameFailedWithError therefore reads the domain as the text to show or, for
            // 100035 and 100036, as the address of a page.
            if (intOf(ret) != 0) {
                const px::String msg = d.objectForKey("msg").string();
                if (complete)
                    complete(nullptr,
                             px::Error::create(msg.isNil() ? px::String(kUnknownError) : msg, long(intOf(ret))));
                return;
            }
            auto user = me->paserUserModelWithContent(d.objectForKey("content"));
            // Stored before complete runs, because enterAuthLogic reads the model from the manager
            // and not from the callback's argument. Once the flow has ended the answer is passed
            // on without being stored.
            if (me->isRunning()) me->setCurAuthUserModel(user);
            if (complete) complete(user, nullptr);
        },
        [complete, hideHUD](const px::ErrorRef& error) {
            hideHUD();
            if (complete) complete(nullptr, error ? error : px::Error::create(kNoNetwork, -1));
        });
}

void QXWalletRealNameAuthManager::realNameFailedWithError(const px::ErrorRef& error) {
    // A missing error counts as -1 with a nil domain, which ends in the no-network toast and a
    // normal leave.
    const long code = error ? error->code() : -1;
    const px::String domain = error ? error->domain() : px::String();
    if (code == 100035 || code == 100036) {
        // The server names a page to complete the account; it opens only on a configured host.
        if (qxwIsConfiguredHttpsURL(domain)) {
            px::ui::ViewControllerRef page;
            if (code == 100035) {
                auto p = QXKIRUFillAccountWebViewController::createWithUrlIsGoToPay(domain, true);
                p->setBackNum(2);
                page = p;
            } else {
                auto p = QXThreePassVerificationWebViewController::createWithUrlIsGoToPay(domain, true);
                p->setBackNum(2);
                page = p;
            }
            // The flow stays running while the page is open, and the host has not been answered
            // yet.
            pushWalletViewControllerWithRootVC(page, nullptr);
            return;
        }
        // The domain held an address that was refused, so it is not shown; the empty text brings
        // up the general message instead.
        centreToast(px::String());
        leaveRealNameAuthErrorSenderPopAnimated(kQXWalletRealNameResultQueryFailed, error, px::Value(), false);
        return;
    }
    if (code == 5003) {
        // The login has expired: the entry layer tells the host's delegate (5003) when the
        // answer carries that error, and the flow still ends with one answer to the host.
        centreToast(domain, 3000);
        // This branch answers the host without popping to the root, unlike the other failures,
        // which go through the leave method.
        initData();
        callHost(kQXWalletRealNameResultQueryFailed, error, px::Value());
        return;
    }
    centreToast(domain);
    leaveRealNameAuthErrorSenderPopAnimated(kQXWalletRealNameResultQueryFailed, error, px::Value(), false);
}

// ---- predicates -----------------------------------------------------------------------------

namespace {
// The values the step choices need, read in one go. L is last_step, S2 and S3 say whether steps 2
// and 3 exist. With no user or no pre_pass_info the defaults L = 0 and both steps absent make the
// flow end after step 1.
struct Steps {
    uint64_t L = 0;
    bool S2 = false, S3 = false, showStep4 = true;
    long long authState = 0;
};
Steps stepsOf(const std::shared_ptr<QXWalletAuthUserModel>& user) {
    Steps s;
    if (!user) return s;
    s.authState = intOf(user->auth_state);
    if (auto info = user->pre_pass_info) {
        s.L = info->last_step;
        s.S2 = info->step2Exists();
        s.S3 = info->step3Exists();
        s.showStep4 = info->show_step4;
    }
    return s;
}
}  // namespace

bool QXWalletRealNameAuthManager::finishesAfterStep1() const {
    const Steps s = stepsOf(getCurAuthUserModel());
    // Step 1 is the last one when the server stops before step 2, or when there is neither a step
    // 2 nor a step 3 within reach. With L = 2 and no step 2 this is true. With L = 3, no step 2
    // and a step 3 it is false, and the flow jumps to step 3.
    return s.L < 2 || (!s.S2 && (s.L < 3 || !s.S3));
}

bool QXWalletRealNameAuthManager::finishesAfterStep2() const {
    const Steps s = stepsOf(getCurAuthUserModel());
    // With L = 3 and a step 3 the flow goes on; with L = 2 it ends here even if step 3 exists.
    return s.L < 3 || !s.S3;
}

bool QXWalletRealNameAuthManager::shouldEnterStep2() const {
    const Steps s = stepsOf(getCurAuthUserModel());
    // An auth_state of 4 passes over step 2 even when it is configured, which matches
    // enterAuthLogic sending that state to step 3.
    return s.L >= 2 && s.authState != 4 && s.S2;
}

bool QXWalletRealNameAuthManager::shouldEnterStep3() const {
    const Steps s = stepsOf(getCurAuthUserModel());
    return s.L >= 3 && s.S3;
}

bool QXWalletRealNameAuthManager::shouldEnterResultPage() const {
    auto user = getCurAuthUserModel();
    // Without a step configuration the result page is shown, as when the server leaves it out.
    return !user || !user->pre_pass_info || user->pre_pass_info->show_step4;
}

bool QXWalletRealNameAuthManager::isPrePassProcess() const {
    auto user = getCurAuthUserModel();
    return user && user->pre_pass_info && user->pre_pass_info->process_type == 1;
}

// ---- steps ----------------------------------------------------------------------------------

void QXWalletRealNameAuthManager::enterAuthLogic() {
    // The order of the tests matters: a missing password is looked at first and leads to the
    // certificate check whatever the other states are. Next, an ID card state of 2 or more ends
    // the flow, with or without a result page. After that has_mobile_pwd 1, card state 1 and
    // auth_state 3 lead to step 2, while auth_state 4 leads to step 3. Without a user all three
    // values are 0, so the certificate check opens.
    auto user = getCurAuthUserModel();
    const long long hasPwd = user ? intOf(user->has_mobile_pwd) : 0;
    const long long idcard = user ? intOf(user->auth_idcard_state) : 0;
    const long long state = user ? intOf(user->auth_state) : 0;
    if (hasPwd == 0) return enterCertificateCheck(rootVC());
    if (idcard >= 2) {
        if (shouldEnterResultPage()) return enterRealResultWithCurrentVCSender(rootVC(), px::Value());
        return leaveRealNameAuthErrorSenderIsExitNavPopAnimated(kQXWalletRealNameResultDone, nullptr, px::Value(), true,
                                                                false);
    }
    if (idcard == 1 && (state == 1 || state == 2)) return enterCertificateCheck(rootVC());
    if (idcard == 1 && state == 3) return tryToEnterStep2();
    if (state == 4 && idcard <= 1) return tryToEnterStep3();
    // A state the server gives no step for: the flow cannot go on, and the host hears so.
    leaveRealNameAuthErrorSenderIsExitNavPopAnimated(kQXWalletRealNameResultFailed, nullptr, px::Value(), true, false);
}

void QXWalletRealNameAuthManager::enterCertificateCheck(const px::ui::ViewControllerRef& vc) {
    // The page holds this callback, so the manager is captured weakly and a late result after its
    // end is ignored.
    std::weak_ptr<QXWalletRealNameAuthManager> weak = self();
    auto page = QXWalletIDAuthViewController::createWithUserModelFinishedBlock(
        getCurAuthUserModel(), [weak](bool passed, const px::ErrorRef& error) {
            auto me = weak.lock();
            if (!me) return;
            const int64_t code = error ? error->code() : 0;
            // Kept because tryToEnterStep2 and handleSkipFromStep look at it later, after this
            // page has gone. A success stores 0 and so clears the code of an earlier attempt.
            me->nciicAuthErrorCode_ = code;
            auto user = me->getCurAuthUserModel();
            // Asks the SMS page to send its code on entry, either for the two unconfirmed codes or
            // when cert_flag is "1". The value has no effect if a password page is chosen instead.
            const bool sendAtOnce = code == 5126 || code == 5131 ||
                                    (user && user->repair_data && user->repair_data->cert_flag == px::String("1"));
            // A failed check keeps the user on the page, except for the two unconfirmed codes,
            // which go on as a pass does.
            if (!passed && !isIdentityNotConfirmed(code)) return;
            me->enterRealNameVerifyPasswordCurrentVCWithisSendSMS(me->rootVC(), sendAtOnce);
        });
    pushWalletViewControllerWithRootVC(page, vc);
}

void QXWalletRealNameAuthManager::afterStep1() {
    // The certificate, SMS and password pages are taken off before the next step is pushed, so
    // going back from that step does not lead into them.
    popToRootVCWithAnimated(false);
    tryToEnterStep2();
}

// Finishes step 1 in one of three ways. With mobile_pwd_flag 1 the user enters the existing
// password; otherwise a non-zero need_vcode_flag asks for an SMS code; otherwise a new password is
// created. Flags of "0" and "1" thus open the SMS page, and a user without repair_data goes
// straight to creating a password. All three report to the same onSuccess.
void QXWalletRealNameAuthManager::enterRealNameVerifyPasswordCurrentVCWithisSendSMS(const px::ui::ViewControllerRef& vc,
                                                                                    bool sendSMS) {
    auto user = getCurAuthUserModel();
    auto repair = user ? user->repair_data : nullptr;
    std::weak_ptr<QXWalletRealNameAuthManager> weak = self();
    // A false result is ignored, so the page stays and the user can try again.
    auto onSuccess = [weak](bool ok) {
        auto me = weak.lock();
        if (me && ok) me->afterStep1();
    };
    if (repair && intOf(repair->mobile_pwd_flag) == 1)
        return realNameCheckPassWithBlock(kQXWalletPasswordTypeCheck, onSuccess);
    if (repair && intOf(repair->need_vcode_flag) != 0) {
        auto vm = QXWalletSMSVerificationCodeViewModel::create();
        vm->verifyicationVCIntoType = kQXWalletSMSIntoTypeRealName;
        // Already plain text, as paserUserModelWithContent decrypted it.
        vm->send_sms_phone = repair->mobile_num_ec;
        vm->cardInfoType = kQXWalletCardRequestTypeRealName;
        vm->firstInNeedSendSMS = sendSMS;
        vm->realNameCheckBlock = [onSuccess](bool ok) { onSuccess(ok); };
        auto page = QXWalletSMSVerificationCodeViewController::create();
        page->setVerficationCodeViewModel(vm);
        return pushWalletViewControllerWithRootVC(page, vc);
    }
    realNameCheckPassWithBlock(kQXWalletPasswordTypeCreate, onSuccess);
}

// Opens the password page in check or create mode. The block belongs to the page, and since the
// callers' block holds the manager weakly, page and manager do not keep each other alive.
void QXWalletRealNameAuthManager::realNameCheckPassWithBlock(int32_t passwordType, std::function<void(bool)> block) {
    auto vm = QXWalletPaymentPasswordViewModel::create();
    vm->passwordType = passwordType;
    vm->verificationType = kQXWalletPasswordVerificationRealName;
    vm->cardInfoType = kQXWalletCardRequestTypeRealName;
    auto page = QXWalletPaymentPasswordViewController::createWithVM(vm);
    // Only a success moves the flow on.
    page->realNameCheckBlock = [block](bool ok) {
        if (ok && block) block(true);
    };
    pushWalletViewControllerWithRootVC(page, nullptr);
}

// Chooses what follows step 1: the card step if it may be entered, else the photo step, else the
// end. finishesAfterStep1 is asked first because a configured step 2 counts only when last_step
// reaches it.
void QXWalletRealNameAuthManager::tryToEnterStep2() {
    if (!finishesAfterStep1()) {
        if (shouldEnterStep2()) return enterCardInfoCheck(rootVC());
        if (shouldEnterStep3()) return enterManualAuditWithCurrentVCSender(rootVC(), px::Value());
        // Reached when steps remain but none can be entered, for example L = 2 with a step 2 and
        // an auth_state of 4.
        return leaveRealNameAuthErrorSenderPopAnimated(kQXWalletRealNameResultFailed, nullptr, px::Value(), false);
    }
    if (shouldEnterResultPage()) return enterRealResultWithCurrentVCSender(rootVC(), px::Value());
    // With no result page the host's answer is the only outcome shown, so an unconfirmed identity
    // (5126 or 5131) is reported as Failed even though step 1 itself went through.
    leaveRealNameAuthErrorSenderPopAnimated(
        isIdentityNotConfirmed(nciicAuthErrorCode_) ? kQXWalletRealNameResultFailed : kQXWalletRealNameResultDone,
        nullptr, px::Value(), false);
}

void QXWalletRealNameAuthManager::enterCardInfoCheck(const px::ui::ViewControllerRef& vc) {
    // A user with bound cards picks one of them; anyone else fills in a new card.
    if (auto user = getCurAuthUserModel(); user && user->bind_card_list.count() > 0) {
        // The list model gets the user before its controller is created, as the controller
        // receives the model in its create call.
        auto listModel = QXWalletCardListRealNameAuthViewModel::create();
        listModel->setAuthUserModel(user);
        pushWalletViewControllerWithRootVC(QXWalletCardListViewController::createWithViewModel(listModel), vc);
        return;
    }
    auto vm = QXWalletCardElementsViewModel_RealNameAuth::create();
    vm->setUserModel(getCurAuthUserModel());
    auto page = QXWalletCardElementsViewController::create();
    page->setViewModel(vm);
    pushWalletViewControllerWithRootVC(page, vc);
}

// Used after the card step, after a confirmed skip of it, and directly from enterAuthLogic. It
// ends the flow when step 3 is absent or beyond last_step.
void QXWalletRealNameAuthManager::tryToEnterStep3() {
    if (finishesAfterStep2()) {
        if (shouldEnterResultPage()) return enterRealResultWithCurrentVCSender(rootVC(), px::Value());
        return leaveRealNameAuthErrorSenderIsExitNavPopAnimated(kQXWalletRealNameResultDone, nullptr, px::Value(), true,
                                                                false);
    }
    // Clears the card pages, so that going back from the photo intro does not return to a finished
    // step.
    popToRootVCWithAnimated(false);
    enterManualAuditWithCurrentVCSender(rootVC(), px::Value());
}

void QXWalletRealNameAuthManager::confirmBankCardFinished() { tryToEnterStep3(); }

void QXWalletRealNameAuthManager::enterManualAuditWithCurrentVCSender(const px::ui::ViewControllerRef& vc,
                                                                      const px::Value&) {
    auto page = QXWalletRealNameResultViewController::create();
    // 16 is the photo intro page, whose button calls enterIDScanViewWithCurrenVCSender and whose
    // skip button calls handleSkipFromStep(3).
    page->setResultType(16);
    pushWalletViewControllerWithRootVC(page, vc);
}

void QXWalletRealNameAuthManager::enterIDScanViewWithCurrenVCSender(const px::ui::ViewControllerRef& vc,
                                                                    const px::Value&) {
    idScan_ = QXWalletRealNameIDScanViewController::create();
    // Mode 2 takes the front and then the back in one visit, so both photos arrive together in
    // idScanSuccessCompleteWithOpposite. The mode must be set before the screen builds its views.
    idScan_->setNoodlesType(2);
    // The scan screen holds its delegate weakly, while the manager holds the screen strongly in
    // idScan_ until the photos arrive or initData runs.
    idScan_->setDelegate(self());
    pushWalletViewControllerWithRootVC(idScan_, vc);
}

void QXWalletRealNameAuthManager::idScanSuccessCompleteWithOpposite(const px::ui::ImageRef& positive,
                                                                    const px::ui::ImageRef& opposite) {
    auto page = QXWalletRealNameIDPhotoViewController::create();
    // Both photos are handed over before the push, so the photo screen has them when it loads.
    page->photoViewModel()->setCaptureOppositeImage(opposite);
    page->photoViewModel()->setCapturePositiveImage(positive);
    pushWalletViewControllerWithRootVC(page, nullptr);
    // The local copy keeps the scan screen alive while goBack runs, although idScan_ is already
    // empty. The scan screen goes back after the photo screen was pushed.
    if (auto scan = idScan_) {
        // The photos live on in the photo screen only.
        idScan_ = nullptr;
        scan->goBack(px::Value(false));
    }
}

void QXWalletRealNameAuthManager::enterRealResultWithCurrentVCSender(const px::ui::ViewControllerRef& vc,
                                                                     const px::Value&) {
    auto page = QXWalletRealNameResultViewController::create();
    auto user = getCurAuthUserModel();
    // A pre-pass flow shows page 20. Otherwise auth_idcard_state is the page number itself, so a
    // state of 2 opens the in-review page. A missing user gives 0, for which the result screen
    // builds no page.
    page->setResultType(isPrePassProcess() ? 20 : int32_t(user ? intOf(user->auth_idcard_state) : 0));
    pushWalletViewControllerWithRootVC(page, vc);
}

// Skipping step 3 needs no question here: the flow goes to the result page or ends as Done.
// Skipping step 2 asks first and continues in alertViewDidDismissWithButtonIndex. Other step
// numbers do nothing.
void QXWalletRealNameAuthManager::handleSkipFromStep(long step) {
    if (step == 3) {
        if (shouldEnterResultPage()) return enterRealResultWithCurrentVCSender(rootVC(), px::Value());
        return leaveRealNameAuthErrorSenderIsExitNavPopAnimated(kQXWalletRealNameResultDone, nullptr, px::Value(), true,
                                                                false);
    }
    if (step != 2) return;
    auto user = getCurAuthUserModel();
    auto info = user ? user->pre_pass_info : nullptr;
    if (!info) return;
    // The warning depends on how step 1 went: not_ex_skip_tips after an unconfirmed identity,
    // def_skip_tips otherwise. If the chosen text is nil no alert appears and the user stays on
    // the step.
    const px::String title = isIdentityNotConfirmed(nciicAuthErrorCode_) ? info->not_ex_skip_tips : info->def_skip_tips;
    if (title.isNil()) return;
    auto alert = px::ui::AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        title, px::String::empty(), self(), "继续设置", {px::String("确认跳过")});
    // The dismiss handler checks this tag, so another alert that reports to this manager cannot
    // skip the step.
    alert->setTag(kSkipAlertTag);
    skipAlert_ = alert;
    alert->show();
}

void QXWalletRealNameAuthManager::alertViewDidDismissWithButtonIndex(const px::ui::AlertViewRef& alertView,
                                                                     long buttonIndex) {
    if (!alertView || alertView->tag() != kSkipAlertTag) return;
    // A confirmed skip goes on exactly as a finished card step does, so step 3 or the end follows.
    // The cancel button leaves the user where they are.
    if (buttonIndex != alertView->cancelButtonIndex()) confirmBankCardFinished();
}

// Ends the flow as Done and pops to the root; the submitted and pre-pass result pages call this
// from their buttons.
void QXWalletRealNameAuthManager::authApplyFinished() { successedLeaveRealNameAuth(px::Value()); }

void QXWalletRealNameAuthManager::enterRealNameAuthWhenRealFailed() {
    std::weak_ptr<QXWalletRealNameAuthManager> weak = self();
    // The serial is read and not raised, because this query belongs to the flow already running.
    // It still guards against that flow ending or being replaced before the answer comes.
    const uint64_t flow = flowSerial_;
    queryRealUserWithCompleteIsReGetUserShowHUD(
        [weak, flow](const std::shared_ptr<QXWalletAuthUserModel>& user, const px::ErrorRef& error) {
            auto me = weak.lock();
            if (!me || me->flowSerial_ != flow || !me->isRunning()) return;
            // An error here does not end the flow: the user sees the message and keeps the current
            // screen.
            if (error) return centreToast(error->domain());
            me->popToRootVCWithAnimated(false);
            // With auth_state 4 the user goes straight to the camera, without the intro page that
            // tryToEnterStep3 would show. In other states the choice starts over from the fresh
            // model.
            if (user && intOf(user->auth_state) == 4) me->enterIDScanViewWithCurrenVCSender(me->rootVC(), px::Value());
            else me->enterAuthLogic();
        },
        true, true);
}

// ---- leaving and navigation -----------------------------------------------------------------

void QXWalletRealNameAuthManager::leaveRealNameAuthErrorSenderIsExitNavPopAnimated(int code, const px::ErrorRef& error,
                                                                                   const px::Value& sender,
                                                                                   bool isExitNav, bool) {
    // The order matters. Raising the serial first makes answers still on their way worthless,
    // initData then clears the run but keeps the root for the pop, and the host is called last.
    // The host can therefore start a new flow from its block without this method clearing or
    // popping it afterwards.
    ++flowSerial_;
    initData();
    // A caller that moves back by itself passes false, as the result screen's goBack does.
    if (isExitNav) popToRootVCWithAnimated(false);
    callHost(code, error, sender);
}

void QXWalletRealNameAuthManager::leaveRealNameAuthErrorSenderPopAnimated(int code, const px::ErrorRef& error,
                                                                          const px::Value& sender, bool popAnimated) {
    leaveRealNameAuthErrorSenderIsExitNavPopAnimated(code, error, sender, true, popAnimated);
}

void QXWalletRealNameAuthManager::successedLeaveRealNameAuth(const px::Value& sender) {
    leaveRealNameAuthErrorSenderIsExitNavPopAnimated(kQXWalletRealNameResultDone, nullptr, sender, true, true);
}

// For a user who gives up: the host gets Left without an error, and the caller decides whether the
// wallet pages are popped.
void QXWalletRealNameAuthManager::cancelLeaveRealNameAuthIsExitNav(const px::Value& sender, bool isExitNav) {
    leaveRealNameAuthErrorSenderIsExitNavPopAnimated(kQXWalletRealNameResultLeft, nullptr, sender, isExitNav, true);
}

void QXWalletRealNameAuthManager::pushWalletViewControllerWithRootVC(const px::ui::ViewControllerRef& vc,
                                                                     const px::ui::ViewControllerRef& root) {
    if (!vc) return;
    // A null root means the flow's stored root screen. That is what the password page and the
    // photo screen use, since the calls that open them have no controller at hand.
    px::ui::ViewControllerRef from = root ? root : rootVC();
    QXWalletUIStackManager::shareInstance()->pushRootViewControllerToViewControllerAnimated(from, vc, true);
}

void QXWalletRealNameAuthManager::popToRootVCWithAnimated(bool) {
    // Does nothing once the root screen has gone. The pop is not animated, so a step pushed right
    // after it does not overlap with a running transition.
    if (auto root = rootVC()) QXWalletUIStackManager::shareInstance()->popToViewControllerAnimated(root, false);
}

}  // namespace qxw
