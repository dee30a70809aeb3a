// Card and real-name entries of the main manager, and small device questions.
#include "portal/QXWalletSDKMainManager.h"
#include "portal/QXWalletSDKMainManagerImpl.h"

#include <px/base/Format.h>
#include <px/base/Log.h>
#include <px/rt/Responds.h>

#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "portal/Utils/QXWalletPortalSupport.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw {

namespace {

using portal::kLoginExpiredCode;

px::String payOrderNo() {
    auto order = QXWalletPayMainManager::getInstance()->orderInfo;
    return order ? order->order_no : px::String();
}

// The message of a card flow's error: its description when it has one, else its domain (the card
// flow puts the server's message there).
px::String errorMessage(const px::ErrorRef& error) {
    px::Value description = error->userInfo().objectForKey("NSLocalizedDescription");
    return description.isString() ? description.string() : error->domain();
}

}  // namespace

px::String QXWalletSDKMainManager::resultDic() {
    return px::format(kQXWalletPayResultDescFormat, 2, px::String(), px::String(kQXWalletNoNetworkText));
}

bool QXWalletSDKMainManager::checkDeviceIsBreak() { return QXWalletSystemInfo::shareSystemInfo()->isBreak(); }

bool QXWalletSDKMainManager::isDeviceSupportFingerprint() {
    return QXWalletFPSettingUtil::isDeviceSupportFingerprint();
}

void QXWalletSDKMainManager::passwordVerificationSuccessed(const px::Value&) {
    if (verPassWordBlcok) verPassWordBlcok();
}

std::shared_ptr<QXWalletPayMainManager> QXWalletSDKMainManager::Impl::prepareCardHandOver(int32_t intoType) {
    copyLookToAppearance();
    auto pay = QXWalletPayMainManager::getInstance();
    pay->setSdkRootController(payRootController());
    pay->setDelegate(m.self<QXWalletSDKMainManager>());
    pay->setTokenDelegate(m.delegate());
    pay->leaveQXWalletPaySDKAnimate = m.leaveQXWalletSDKAnimate;
    pay->intoType = intoType;
    return pay;
}

int QXWalletSDKMainManager::doBindCardDelegate(const px::Value& params, const px::ObjectRef& vc) {
    return Impl::guardedEntry([&] {
        QXWalletMemoryCache::defaultCache()->setObjectForKey(px::Value("bindCard"), kQXWalletPageTypeKey);
        bindOrderInfo = portal::resultDictionaryOf(params);
        if (params.isNil() || params.isNull()) return kQXWalletEntryBadParameters;
        if (!publicCheckNetWorkIsOkWithShowToast(showErrorNetMsgBeforeInSDK)) return kQXWalletEntryNoNetwork;
        curComeInType = kQXWalletComeInBindCard;
        if (!sdkPublicInit(vc)) {
            curComeInType = kQXWalletComeInNone;
            if (auto d = px::rt::responds<QXWalletSDKMainManagerDelegate_QXWalletDidBindCardResultCodeInfo>(vc))
                d->QXWalletDidBindCardResultCodeInfo(2, resultDic());
            return kQXWalletEntrySetupFailed;
        }
        if (impl_->loginStartedIfNeeded()) return kQXWalletEntryNeedLogin;
        curComeInType = kQXWalletComeInNone;
        setDelegate(vc);
        enterBindCard(params);
        return kQXWalletEntryStarted;
    });
}

void QXWalletSDKMainManager::enterBindCard(const px::Value& params) {
    auto pay = impl_->prepareCardHandOver(kQXWalletIntoTypeBindCard);
    std::weak_ptr<QXWalletSDKMainManager> weak = self<QXWalletSDKMainManager>();
    pay->doBindCardWithBlock(params, [weak](const px::ErrorRef& error, const px::Value& result) {
        auto self = weak.lock();
        if (!self) return;
        auto host =
            px::rt::responds<QXWalletSDKMainManagerDelegate_QXWalletDidBindCardResultCodeInfo>(self->delegate());
        if (!host) return;
        px::Dictionary copy = portal::resultDictionaryOf(result);
        copy.set("stateCode", px::format("%ld", error ? error->code() : 0L));
        px::Value content = copy.objectForKey("content");
        if (!content.isDictionary()) content = px::Value();
        if (error) {
            if (content.isDictionary() && content["stateCode"].intValue() == kLoginExpiredCode) {
                self->impl_->reportLoginExpired();
                return;
            }
            int code = int(error->code());
            host->QXWalletDidBindCardResultCodeInfo(
                code, px::format(kQXWalletPayResultDescFormat, code, payOrderNo(), errorMessage(error)));
        } else if (content.isDictionary()) {
            host->QXWalletDidBindCardResultCodeInfo(
                0, px::format(kQXWalletPayResultDescFormat, 0, payOrderNo(), content["notify"].stringValue()));
        }
    });
}

int QXWalletSDKMainManager::doVerifyCardElementDelegateWithBlock(const px::Value& params, const px::ObjectRef& vc,
                                                                 VerifyCardBlock block) {
    return Impl::guardedEntry([&] {
        if (!publicCheckNetWorkIsOkWithShowToast(showErrorNetMsgBeforeInSDK)) return kQXWalletEntryNoNetwork;
        if (!sdkPublicInit(vc)) {
            if (block) block(2, px::Value());
            return kQXWalletEntrySetupFailed;
        }
        // No entry waits for this entry's login.
        curComeInType = kQXWalletComeInNone;
        if (impl_->loginStartedIfNeeded()) return kQXWalletEntryNeedLogin;
        setDelegate(vc);
        enterVerifyCardWithBlock(params, [block](int code, const px::Value& info) {
            if (block) block(code, info);
        });
        return kQXWalletEntryStarted;
    });
}

void QXWalletSDKMainManager::enterVerifyCardWithBlock(const px::Value& params, VerifyCardBlock block) {
    auto pay = impl_->prepareCardHandOver(kQXWalletIntoTypeVerifyCard);
    pay->doVerifyCardElementWithBlock(params, [block](int code, const px::Value& info) {
        if (block) block(code, info);
    });
}

int QXWalletSDKMainManager::Impl::startRealName(const px::ObjectRef& rootVC, const px::ObjectRef& vc,
                                                const px::Dictionary& params, RNAuthBlockType block,
                                                std::optional<int> grade) {
    return guardedEntry([&] {
        auto root = std::dynamic_pointer_cast<px::ui::ViewController>(rootVC);
        if (!root) return kQXWalletEntryException;
        if (!m.sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
        m.curComeInType = kQXWalletComeInRealName;
        m.authParams = params;
        m.RNAuthBlock = std::move(block);
        if (grade) m.authGrade = *grade;
        if (loginStartedIfNeeded()) return kQXWalletEntryNeedLogin;
        m.curComeInType = kQXWalletComeInNone;
        auto hostBlock = m.RNAuthBlock;
        std::weak_ptr<QXWalletSDKMainManager> weak = m.self<QXWalletSDKMainManager>();
        auto done = [hostBlock, weak](int code, const px::ErrorRef& error, const px::Value& sender) {
            // A real-name query refused for an expired login also tells the host's delegate.
            if (error && error->code() == kLoginExpiredCode)
                if (auto self = weak.lock()) self->impl_->reportLoginExpired();
            if (hostBlock) hostBlock(code, error, sender);
        };
        auto realName = QXWalletRealNameAuthManager::getInstance();
        if (grade) realName->doRNAuthWithRootVCAuthGradeParamsBlock(root, *grade, params, done);
        else realName->doPrePasshWithRootVCParamsBlock(root, params, done);
        return kQXWalletEntryStarted;
    });
}

void QXWalletSDKMainManager::Impl::runRealName(const px::ui::ViewControllerRef& root) {
    // A login has come in for a pre-pass or a real-name entry: both go on as an authentication.
    auto hostBlock = m.RNAuthBlock;
    std::weak_ptr<QXWalletSDKMainManager> weak = m.self<QXWalletSDKMainManager>();
    QXWalletRealNameAuthManager::getInstance()->doRNAuthWithRootVCAuthGradeParamsBlock(
        root, m.authGrade, m.authParams,
        [hostBlock, weak](int code, const px::ErrorRef& error, const px::Value& sender) {
            if (error && error->code() == kLoginExpiredCode)
                if (auto self = weak.lock()) self->impl_->reportLoginExpired();
            if (hostBlock) hostBlock(code, error, sender);
        });
}

int QXWalletSDKMainManager::doPrePassWithRootVCDelegateParamsFinishBlock(const px::ObjectRef& rootVC,
                                                                         const px::ObjectRef& vc,
                                                                         const px::Dictionary& params,
                                                                         RNAuthBlockType block) {
    return impl_->startRealName(rootVC, vc, params, std::move(block), std::nullopt);
}

int QXWalletSDKMainManager::doRNAuthWithRootVCAuthGradeDelegateParamsRNAuthBlock(const px::ObjectRef& rootVC, int grade,
                                                                                 const px::ObjectRef& vc,
                                                                                 const px::Dictionary& params,
                                                                                 RNAuthBlockType block) {
    return impl_->startRealName(rootVC, vc, params, std::move(block), grade);
}

}  // namespace qxw
