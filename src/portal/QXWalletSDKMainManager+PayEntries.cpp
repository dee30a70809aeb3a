// Pay entries of the main manager and the pay flow's results.
#include "portal/QXWalletSDKMainManager.h"
#include "portal/QXWalletSDKMainManagerImpl.h"

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/base/Log.h>
#include <px/crypto/Digest.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/ui/AlertView.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Logic/Parser/QXWalletUserInfoParser.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "portal/Logic/schemePahy/QWAppPayHandler.h"
#include "portal/Utils/QXWalletPortalSupport.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

namespace qxw {

namespace {

using portal::currentApplicationName;
using portal::kLoginExpiredCode;
using portal::postNote;

void tellResult(const px::ObjectRef& target, int code, const px::String& desc) {
    if (auto d = px::rt::responds<QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc>(target))
        d->QXWalletPayResultWithCodePayDesc(code, desc);
}

void showAlert(const px::Value& message) {
    px::ui::AlertView::createWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
        px::String(), message.stringValue(), {}, "我知道了", {})
        ->show();
}

}  // namespace

int QXWalletSDKMainManager::Impl::guardedEntry(const std::function<int()>& body) {
    PX_REQUIRE_MAIN_THREAD("an SDK entry");
    try {
        return body();
    } catch (const std::exception& e) {
        px::log::error("an SDK entry stopped: %@", px::String(e.what()));
        return kQXWalletEntryException;
    }
}

std::optional<int> QXWalletSDKMainManager::Impl::payEntryChecks(const px::ObjectRef& vc, int comeInType) {
    if (!m.publicCheckNetWorkIsOkWithShowToast(m.showErrorNetMsgBeforeInSDK)) {
        tellResult(vc, -1, kQXWalletNoNetworkText);
        return kQXWalletEntryNoNetwork;
    }
    m.curComeInType = comeInType;
    if (!m.sdkPublicInit(vc)) {
        m.curComeInType = kQXWalletComeInNone;
        tellResult(m.delegate(), -1, kQXWalletBadParametersText);
        return kQXWalletEntrySetupFailed;
    }
    return std::nullopt;
}

bool QXWalletSDKMainManager::Impl::loginStartedIfNeeded(const px::ObjectRef& controller) {
    auto userInfo = QXWalletUserInfoManager::shareUserInfoManager();
    if (userInfo->isLogin()) return false;
    userInfo->loginWithDelegateWithController(m.self<QXWalletSDKMainManager>(), controller);
    return true;
}

bool QXWalletSDKMainManager::publicCheckNetWorkIsOkWithShowToast(bool show) {
    bool ok = QXWalletCheckNetwork::checkNetWorkIsOk();
    if (!ok && show) {
        auto main = px::dispatch::Queue::main();
        std::weak_ptr<QXWalletSDKMainManager> weak = self<QXWalletSDKMainManager>();
        auto toast = [weak] {
            if (auto self = weak.lock()) self->showToastOnMain();
        };
        if (px::dispatch::isMainThread()) toast();
        else main->sync(toast);
    }
    return ok;
}

void QXWalletSDKMainManager::showToastOnMain() { portal::showNoNetworkToast(3000); }

px::String QXWalletSDKMainManager::isLogin() {
    return QXWalletUserInfoManager::shareUserInfoManager()->isLogin() ? "1" : "0";
}

void QXWalletSDKMainManager::closeCashierDesk() {
    QXWalletPayMainManager::getInstance()->closeCashier();
    QXWalletContext::sharedContext()->exitAllApplication();
}

int QXWalletSDKMainManager::doPayWithOrderInfoParamsDelegate(const px::String& order, const px::Value&,
                                                             const px::ObjectRef& vc) {
    return Impl::guardedEntry([&] {
        doPayOrderInfo = order;
        if (order.isNil() || order.isEmpty()) return kQXWalletEntryBadParameters;
        if (auto failed = impl_->payEntryChecks(vc, kQXWalletComeInOrderPay)) return *failed;
        if (impl_->loginStartedIfNeeded()) return kQXWalletEntryNeedLogin;
        auto userInfo = QXWalletUserInfoManager::shareUserInfoManager();
        // The pay goes on now: no later login may replay it.
        curComeInType = kQXWalletComeInNone;
        auto pay = QXWalletPayMainManager::getInstance();
        pay->isDoPay = true;
        pay->originAppInfo = schemPayInfo ? schemPayInfo->originAppInfo : nullptr;
        if (auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_QXWalletLoginInfo>(delegate())) {
            px::Value login = d->QXWalletLoginInfo(userInfo->getTPL());
            auto schemeUser = QXWalletSchemeUserInfo::create();
            if (login.isDictionary()) {
                schemeUser->uid = login["uid"].stringValue();
                schemeUser->name = login["displayname"].stringValue();
            }
            pay->currentSchemeUserInfo = schemeUser;
        }
        impl_->orderEntryPayRunning = true;
        qxWalletMainEnterWithOrderInfo(order);
        return kQXWalletEntryStarted;
    });
}

int QXWalletSDKMainManager::doPayWithPreOrderInfoParamsDelegate(const px::String& order, const px::Value& params,
                                                                const px::ObjectRef& vc) {
    return Impl::guardedEntry([&] {
        if (order.isNil() || order.isEmpty()) return kQXWalletEntryBadParameters;
        if (auto failed = impl_->payEntryChecks(vc, kQXWalletComeInPreOrderPay)) return *failed;
        auto userInfo = QXWalletUserInfoManager::shareUserInfoManager();
        if (userInfo->isLogin()) {
            // Started now; only a failed login of this entry still cancels the pay.
            curComeInType = kQXWalletComeInNone;
            doPayOrderInfo = px::String();
            auto pay = QXWalletPayMainManager::getInstance();
            pay->isDoPay = true;
            pay->intoType = kQXWalletIntoTypePay;
            pay->setSdkRootController(rootViewController());
            pay->setDelegate(self<QXWalletSDKMainManager>());
            px::Dictionary answer = portal::resultDictionaryOf(params);
            auto text = [&](const char* key) { return answer.objectForKey(key).stringValue(); };
            int code = -1;
            if (!text("ret").isNil() && !text("ret").isEmpty()) code = text("ret").intValue();
            else if (!text("result").isNil() && !text("result").isEmpty()) code = text("result").intValue();
            std::shared_ptr<QXWalletUserResultInfo> result;
            if (!params.isNil() && code == 0) {
                result = QXWalletUserInfoParser::parserFetchUserInfo(px::Value(answer));
            } else {
                result = QXWalletUserResultInfo::create();
                result->resultCode = code;
                result->resultDictionary = params.isNil() ? px::Value() : px::Value(answer);
                result->retMsg = text("msg");
                result = QXWalletUserInfoParser::parserErrorConten(result);
            }
            impl_->orderEntryPayRunning = true;
            pay->qxWalletPayMainEnterWithPreOrderInfoUserResultInfo(order, result);
            return kQXWalletEntryStarted;
        }
        userInfo->loginWithDelegateWithController(self<QXWalletSDKMainManager>(), portal::loginPresenter());
        doPayOrderInfo = order;
        return kQXWalletEntryNeedLogin;
    });
}

px::ui::ViewControllerRef QXWalletSDKMainManager::Impl::payRootController() const {
    if (auto root = m.rootViewController()) return root;
    return std::dynamic_pointer_cast<px::ui::ViewController>(m.delegate());
}

bool QXWalletSDKMainManager::qxWalletMainEnterWithOrderInfo(const px::String& order) {
    impl_->copyLookToAppearance();
    auto pay = QXWalletPayMainManager::getInstance();
    pay->setMoney(money);
    pay->setSdkRootController(impl_->payRootController());
    pay->setDelegate(self<QXWalletSDKMainManager>());
    pay->setTokenDelegate(embeddedDelegate() ? embeddedDelegate() : delegate());
    pay->leaveQXWalletPaySDKAnimate = leaveQXWalletSDKAnimate;
    pay->intoType = kQXWalletIntoTypePay;
    pay->bindWithoutPay = false;
    pay->isSchemePaying = isSchemePaying;
    // The events' owner is a digest of the login id; the login token itself never goes there.
    if (!getLoginToken().isNil()) {
        auto privacy = QXWalletContextGet()->findServiceByNameAs<QXWalletSecurityCenterPrivacyService>(
            kQXWalletSecurityCenterPrivacyServiceName);
        const px::String loginID = privacy ? privacy->fetchLoginID() : px::String();
        if (!loginID.isEmpty())
            QXWalletMemoryCache::defaultCache()->setObjectForKey(px::Value(px::crypto::sha256Hex(loginID)),
                                                                 "dim_event_owner");
    }
    if (isSchemePaying && schemPayInfo) pay->originAppUserInfo = schemPayInfo->originAppUserInfo;
    return pay->qxWalletPayMainEnterWithOrderInfo(order);
}

int QXWalletSDKMainManager::appPayDelegate(const QXWalletSchemePayInfoRef& info, const px::ObjectRef& d) {
    return Impl::guardedEntry([&] {
        curComeInType = kQXWalletComeInSchemePay;
        if (!std::dynamic_pointer_cast<px::ui::ViewController>(d)) {
            if (auto host = px::rt::responds<QXWalletSDKMainManagerDelegate_schemePayHandleRootViewController>(d))
                setRootViewController(host->schemePayHandleRootViewController());
        }
        if (!sdkPublicInit(d)) {
            curComeInType = kQXWalletComeInNone;
            tellResult(delegate(), -1, kQXWalletBadParametersText);
            return kQXWalletEntrySetupFailed;
        }
        if (!info) {
            curComeInType = kQXWalletComeInNone;
            return kQXWalletEntrySchemePay;
        }
        isSchemePaying = true;
        schemPayInfo = info;
        if (impl_->loginStartedIfNeeded()) return kQXWalletEntryNeedLogin;
        return mainEnterPayWithSchemePayInfo(info);
    });
}

int QXWalletSDKMainManager::mainEnterPayWithSchemePayInfo(const QXWalletSchemePayInfoRef& info) {
    if (info && info->isValidInfo()) {
        schemPayInfo = info;
        // From now on this request's caller hears the outcome, whatever request comes next.
        impl_->payingSchemePayHandler = impl_->schemePayHandler;
        doPayWithOrderInfoParamsDelegate(info->ordreInfo, info->parmas, delegate());
    }
    return kQXWalletEntrySchemePay;
}

void QXWalletSDKMainManager::Impl::clearSchemePayStateOfPayManager() {
    auto pay = QXWalletPayMainManager::getInstance();
    pay->isSchemePaying = false;
    pay->originAppUserInfo = nullptr;
    pay->originAppInfo = nullptr;
}

void QXWalletSDKMainManager::Impl::reportLoginExpired() {
    auto userInfo = QXWalletUserInfoManager::shareUserInfoManager();
    px::ObjectRef target = userInfo->isEmbeddedLogin() ? userInfo->delegate() : m.delegate();
    if (auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_handleWalletErrorWithCode>(target))
        d->handleWalletErrorWithCode(kLoginExpiredCode);
}

namespace {
std::shared_ptr<QWAppPayHandler> payHandlerOf(const px::ObjectRef& h) {
    return std::dynamic_pointer_cast<QWAppPayHandler>(h);
}
}  // namespace

void QXWalletSDKMainManager::QXWalletPaySuccessed(const px::Value& data) {
    impl_->orderEntryPayRunning = false;
    leaveQXWalletSDKAnimate = !reloadNewVC_MyTrade;
    px::Dictionary result = portal::resultDictionaryOf(data);
    if (isSchemePaying) {
        px::Dictionary answer;
        if (result.contains(kQXWalletPayDescKey))
            answer.set(kQXWalletPayDescKey, result.objectForKey(kQXWalletPayDescKey));
        if (auto handler = payHandlerOf(impl_->answeringSchemePayHandler())) handler->payFinishSuccess(answer);
    }
    if (currentApplicationName() == "MyTrade") {
        postNote("TulvanWallet_MyTrade_PaySuccessed_Notification");
    } else if (result.objectForKey("isRecharge").intValue() == 1) {
        postNote("TulvanWallet_MyBalance_PaySuccessed_Notification");
        reloadNewVC_MyTrade = false;
        return;
    } else {
        leaveQXWalletSDK(data);
        if (reloadNewVC_MyTrade)
            impl_->resumeBySelector("accessWalletMyTradeDelegate:Sender:",
                                    {px::Value(delegate()), px::Value(myTradeSender)});
    }
    reloadNewVC_MyTrade = false;
}

void QXWalletSDKMainManager::QXWalletPayFailed(const px::Value& data) {
    px::Dictionary result = portal::resultDictionaryOf(data);
    int code = result.objectForKey(kQXWalletPayCodeKey).intValue();
    if (code == kLoginExpiredCode) {
        impl_->reportLoginExpired();
        if (isSchemePaying) curComeInType = kQXWalletComeInSchemePay;
        else if (!impl_->orderEntryPayRunning && curComeInType != kQXWalletComeInOrderPay &&
                 curComeInType != kQXWalletComeInPreOrderPay)
            leaveQXWalletSDK(data);
        return;
    }
    impl_->orderEntryPayRunning = false;
    if (isSchemePaying) {
        if (auto handler = payHandlerOf(impl_->answeringSchemePayHandler()))
            handler->payFinishFaildInfos(px::Error::withDescription("QXWalletPay", code, "支付失败"), px::Value());
        leaveQXWalletSDK(data);
        impl_->clearSchemePayStateOfPayManager();
        return;
    }
    const px::String app = currentApplicationName();
    if (app == "MobileRecharge") {
        if (delegate()) tellResult(delegate(), code, result.objectForKey(kQXWalletPayDescKey).stringValue());
        postNote("TulvanWallet_MobileRecharge_PayFailed_Notification");
    } else if (result.objectForKey("isRecharge").intValue() == 1) {
        postNote("TulvanWallet_MobileRecharge_PayFailed_Notification");
    } else if (app == "MyTrade") {
        postNote("TulvanWallet_MyBalance_PayFailed_Notification");
    } else {
        leaveQXWalletSDK(data);
    }
}

void QXWalletSDKMainManager::QXWalletPayCancel(const px::Value& data) {
    auto handler = isSchemePaying ? payHandlerOf(impl_->answeringSchemePayHandler()) : nullptr;
    if (handler) handler->userCancelPay();
    leaveQXWalletSDK(data);
    postNote("TulvanWallet_SafePay_PayCancel_Notification");
}

void QXWalletSDKMainManager::QXWalletPayWithdrawComplete() {
    postNote("TulvanWallet_PayWithdrawComplete_Notification");
}

void QXWalletSDKMainManager::QXWalletBindSuccessed(const px::Value&) {
    postNote("TulvanWallet_BankCard_RefreshBandCardList_Notification");
}

void QXWalletSDKMainManager::QXWalletBindFailed(const px::Value& data) { showAlert(data); }

void QXWalletSDKMainManager::QXWalletResetPasswordSuccessed(const px::Value& data) {
    if (!isSchemePaying) return;
    auto handler = payHandlerOf(impl_->answeringSchemePayHandler());
    if (handler)
        handler->payFinishFaildInfos(
            px::Error::withDescription("QXWalletPay", -8333, "支付账户重置密码，请重新确认支付"), px::Value());
    leaveQXWalletSDK(data);
    impl_->clearSchemePayStateOfPayManager();
}

void QXWalletSDKMainManager::QXWalletResetPasswordFailed(const px::Value& data) {
    showAlert(data);
    if (!isSchemePaying) return;
    if (auto handler = payHandlerOf(impl_->answeringSchemePayHandler()))
        handler->payFinishFaildInfos(px::Error::withDescription("QXWalletPay", 5, "用户重置密码错误"), px::Value());
}

}  // namespace qxw
