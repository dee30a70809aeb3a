// Login events of the main manager: the entry waiting for a login resumes or is cancelled.
#include "portal/QXWalletSDKMainManager.h"
#include "portal/QXWalletSDKMainManagerImpl.h"

#include <px/rt/Responds.h>
#include <px/rt/Selector.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "portal/Utils/QXWalletPortalSupport.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

namespace {

constexpr const char* kEventOwnerKey = "dim_event_owner";

using portal::postNote;

px::String doubleCapitalMD5(const px::String& text) {
    px::String once = QXWalletPaySDKPublic::safepayCapitalString(QXWalletPaySDKPublic::safePayMD5(text));
    return QXWalletPaySDKPublic::safepayCapitalString(QXWalletPaySDKPublic::safePayMD5(once));
}

}  // namespace

px::String QXWalletSDKMainManager::getLoginToken() {
    auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_QXWalletLoginInfo>(delegate());
    if (!d) return px::String();
    px::Value info = d->QXWalletLoginInfo(QXWalletUserInfoManager::shareUserInfoManager()->getTPL());
    if (!info.isDictionary()) return px::String();
    px::Value token = info["qxuss"];
    return token.isString() ? token.string() : px::String();
}

bool QXWalletSDKMainManager::Impl::resumeBySelector(const char* selector, const std::vector<px::Value>& args) {
    if (!px::rt::respondsToSelector(m.self<QXWalletSDKMainManager>(), selector)) return false;
    px::rt::perform(m, selector, args);
    return true;
}

void QXWalletSDKMainManager::QXWalletSDKLoginSuccessedWithLoginTypeToken(int, const px::String&) {
    if (auto privacy = privacyService()) privacy->clearPrivacySecurity();
    if (auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_QXWalletLoginInfo>(delegate())) {
        px::Value info = d->QXWalletLoginInfo(QXWalletUserInfoManager::shareUserInfoManager()->getTPL());
        if (info.isDictionary() && !info["uid"].isNil() && !info["uid"].isNull())
            QXWalletMemoryCache::defaultCache()->setObjectForKey(px::Value(doubleCapitalMD5(info["uid"].stringValue())),
                                                                 kEventOwnerKey);
    }
    // The entry resumes at most once: the waiting mark is gone before it runs.
    const int waiting = curComeInType;
    switch (waiting) {
    case kQXWalletComeInTransfer:
    case kQXWalletComeInMyBankCard:
    case kQXWalletComeInMyTrade:
    case kQXWalletComeInBalance:
    case kQXWalletComeInCoupons:
    case kQXWalletComeInPoints:
    case kQXWalletComeInBScanC:
    case kQXWalletComeInWithdraw:
    case kQXWalletComeInPreOrderPay:
    case kQXWalletComeInScan:
    case kQXWalletComeInRealName:
    case kQXWalletComeInVoicePrint:
    case kQXWalletComeInVoicePrint + 1:
    case kQXWalletComeInVoicePrint + 2:
    case kQXWalletComeInVoicePrint + 3:
    case kQXWalletComeInLoginBlock:
        return;  // resumed once the login view has closed
    default:
        break;
    }
    curComeInType = kQXWalletComeInNone;
    switch (waiting) {
    case kQXWalletComeInOrderPay:
        qxWalletMainEnterWithOrderInfo(doPayOrderInfo);
        break;
    case kQXWalletComeInRecharge:
        postNote("TulvanWallet_LoginSuccessed_Recharge_Notification");
        break;
    case kQXWalletComeInSafeCenter:
        postNote("TulvanWallet_LoginSuccessed_SafeCenter_Notification");
        break;
    case kQXWalletComeInO2OBarcode:
        impl_->resumeBySelector("parseO2OBarcode:withDelegate:", {px::Value(o2oBarcode), px::Value(delegate())});
        break;
    case kQXWalletComeInSchemePay:
        mainEnterPayWithSchemePayInfo(schemPayInfo);
        break;
    case kQXWalletComeInHomePage:
        postNote("TulvanWallet_LoginSuccessed_HomePage_Notification");
        break;
    case kQXWalletComeInBindCard:
        enterBindCard(px::Value(bindOrderInfo));
        break;
    default:
        break;
    }
}

void QXWalletSDKMainManager::QXWalletSDKLoginFailedWithErrorCodeErrorMsg(int, const px::String&) {
    auto pay = QXWalletPayMainManager::getInstance();
    switch (curComeInType) {
    case kQXWalletComeInOrderPay:
    case kQXWalletComeInPreOrderPay:
        pay->cancelDoPay(px::Value());
        break;
    case kQXWalletComeInSchemePay:
        if (pay->isSchemePaying) pay->cancelDoPay(px::Value());
        else QXWalletPayCancel(px::Value());
        break;
    case kQXWalletComeInLoginBlock:
        if (loginBlock) loginBlock(false, px::Value());
        break;
    default:
        break;
    }
}

void QXWalletSDKMainManager::QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(int,
                                                                                                   const px::String&) {
    const int waiting = curComeInType;
    curComeInType = kQXWalletComeInNone;
    auto d = px::Value(delegate());
    auto resetMark = [this] {
        if (auto privacy = privacyService()) privacy->resetShowMark(false);
    };
    switch (waiting) {
    case kQXWalletComeInTransfer:
        impl_->resumeBySelector("accessWalletSuperTransferWithDelegate:", {d});
        break;
    case kQXWalletComeInMyBankCard:
        impl_->resumeBySelector("accessWalletMyBindCardWithDelegate:", {d});
        break;
    case kQXWalletComeInMyTrade:
        postNote("TulvanWallet_LoginSuccessed_MyTrade_Notification");
        impl_->resumeBySelector("accessWalletMyTradeDelegate:Sender:", {d, px::Value(myTradeSender)});
        resetMark();
        break;
    case kQXWalletComeInBalance:
        impl_->resumeBySelector("accessWalletWithBalanceDelegate:", {d});
        resetMark();
        break;
    case kQXWalletComeInCoupons:
        impl_->resumeBySelector("couponManagementDelegate:withParameters:", {d, px::Value(parametersMind)});
        break;
    case kQXWalletComeInPoints:
        impl_->resumeBySelector("accessWalletPointsDelegate:", {d});
        break;
    case kQXWalletComeInBScanC:
        postNote("TulvanWallet_LoginSuccessed_BScanC_Notification");
        impl_->resumeBySelector("accessBScanCDelegate:", {d});
        break;
    case kQXWalletComeInWithdraw:
        impl_->resumeBySelector("accessWalletWithDrawDelegate:", {d});
        resetMark();
        break;
    case kQXWalletComeInScan:
        impl_->resumeBySelector("accessScanDelegate:WithBlock:", {d});
        break;
    case kQXWalletComeInRealName:
        impl_->runRealName(rootViewController());
        break;
    case kQXWalletComeInVoicePrint:
    case kQXWalletComeInVoicePrint + 1:
    case kQXWalletComeInVoicePrint + 2:
    case kQXWalletComeInVoicePrint + 3:
        impl_->resumeBySelector("accessSpeakerRecognitionDelegate:Type:Parmas:CompletionBlock:",
                                {d, px::Value(waiting - kQXWalletComeInVoicePrint), px::Value(speaRecogInfo)});
        break;
    case kQXWalletComeInLoginBlock:
        if (loginBlock) loginBlock(true, px::Value());
        break;
    default:
        break;
    }
}

void QXWalletSDKMainManager::QXWalletSDKLoginFailedAfterLoginViewDidDisappearWithErrorCodeErrorMsg(int,
                                                                                                   const px::String&) {
    curComeInType = kQXWalletComeInNone;
}

void QXWalletSDKMainManager::onLoginChanaged(const px::Value& info) {
    if (info.isNil()) QXWalletMemoryCache::defaultCache()->removeObjectForKey(kEventOwnerKey);
    if (auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_onLoginChanaged>(delegate()))
        d->onLoginChanaged(info);
}

namespace {
void startHostLogin(QXWalletSDKMainManager& m, const px::ObjectRef& vc) {
    if (auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_loginWithDelegateWithController>(m.delegate()))
        d->loginWithDelegateWithController(m.self<QXWalletSDKMainManager>(), vc);
}
}  // namespace

void QXWalletSDKMainManager::gotoLoginFromMyTradeVC(const px::ObjectRef& vc) { startHostLogin(*this, vc); }
void QXWalletSDKMainManager::gotoLoginFromBScanCVC(const px::ObjectRef& vc) { startHostLogin(*this, vc); }
void QXWalletSDKMainManager::gotoLoginFromRechargeVC(const px::ObjectRef& vc) { startHostLogin(*this, vc); }
void QXWalletSDKMainManager::gotoLoginFromMyBankCardVC(const px::ObjectRef& vc) { startHostLogin(*this, vc); }

void QXWalletSDKMainManager::gotoLoginFromHomgpageVC(const px::ObjectRef& vc) {
    curComeInType = kQXWalletComeInHomePage;
    startHostLogin(*this, vc);
}

void QXWalletSDKMainManager::gotoLoginWithCurrentVCBlock(const px::ObjectRef& vc, LoginBlock block) {
    curComeInType = kQXWalletComeInLoginBlock;
    loginBlock = std::move(block);
    startHostLogin(*this, vc);
}

}  // namespace qxw
