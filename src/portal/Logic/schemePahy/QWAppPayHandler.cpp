#include "portal/Logic/schemePahy/QWAppPayHandler.h"

#include <px/rt/Responds.h>
#include <px/system/Session.h>

#include "appconnection/Logic/Connection/Base/QWAppConnectionConstants.h"
#include "appconnection/Logic/Connection/Base/QWConnectApplication.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/QXWalletStringAdditions.h"
#include "portal/Logic/schemePahy/OTLogEngine.h"
#include "portal/QXWalletSDKMainManager.h"

namespace qxw {

namespace {

constexpr int kUserCancelCode = 2;
constexpr const char* kUserCancelText = "用户取消支付";

px::String hostBundleIdentifier() {
    auto app = px::system::session().app();
    return app ? app->bundleIdentifier() : px::String();
}

}  // namespace

std::shared_ptr<QWAppPayHandler> QWAppPayHandler::create() {
    return std::shared_ptr<QWAppPayHandler>(new QWAppPayHandler());
}

px::String QWAppPayHandler::handlerSelectorForAction(const px::String& method) const {
    return method == "pay" ? px::String("pay:") : px::String();
}

void QWAppPayHandler::pay(const px::Dictionary& params) {
    // The engine sets the answer block of the registered handler before each request; each pay
    // gets a handler of its own with the block of its caller, so a later request cannot take over
    // the answer of a pay that still runs.
    auto own = create();
    own->setSdkDelegate(sdkDelegate());
    own->setResponseBlock(responseBlock());
    own->startPay(params);
}

void QWAppPayHandler::startPay(const px::Dictionary& params) {
    schamePayInfo = QXWalletSchemePayInfo::createWithParameters(params);
    px::Dictionary order = QXWalletStringAdditions::decodeURLParamters(
        schamePayInfo->ordreInfo.isNil() ? px::String::empty() : schamePayInfo->ordreInfo);
    px::String orderNo = order.objectForKey("order_no").stringValue();
    px::String spNo = order.objectForKey("sp_no").stringValue();

    auto cache = QXWalletMemoryCache::defaultCache();
    if (schamePayInfo->originAppInfo && !schamePayInfo->originAppInfo->originSchemeAppName.isNil())
        cache->setObjectForKey(px::Value(schamePayInfo->originAppInfo->originSchemeAppName), "kLogOriginSchemeAppName");
    if (!orderNo.isNil()) {
        cache->setObjectForKey(px::Value(orderNo), "dim_page_order_no");
        cache->setObjectForKey(px::Value(orderNo), "ExternalOrderNo");
    }
    if (!spNo.isNil()) cache->setObjectForKey(px::Value(spNo), "ExternalSpNo");
    px::String bundleId = hostBundleIdentifier();
    if (!bundleId.isNil()) cache->setObjectForKey(px::Value(bundleId), "kQWMasterName");

    px::Dictionary event;
    OTSetKVPair(kOTEventID, px::Value("enter"), event);
    OTSetKVPair(kOTEventSpNo, px::Value(spNo), event);
    OTSetKVPair(kOTEventOrderNo, px::Value(orderNo), event);
    OTSetKVPair(kOTEventUA, px::Value(QXWalletUserInfoManager::shareUserInfoManager()->getQxWalletUA()), event);
    OTSetKVPair(kOTEventResult, px::Value(px::String::empty()), event);
    OTSetKVPair(kOTEventVersion, px::Value(2), event);
    auto origin = params.objectForKey(kQWOriginApp).as<QWConnectApplication>();
    OTSetKVPair(kOTEventCaller, origin ? px::Value(origin->urlScheme()) : px::Value(), event);
    OTSetKVPair(kOTEventPayChannel, px::Value(bundleId), event);
    int isLogin = -1;
    if (auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_isLogin>(sdkDelegate()))
        isLogin = d->isLogin() ? 1 : 0;
    OTSetKVPair(kOTEventIsLoing, px::Value(isLogin), event);
    OTPostEvent(event);

    doPay();
}

void QWAppPayHandler::doPay() {
    auto manager = QXWalletSDKMainManager::getInstance();
    manager->setSchemePayHandler(self<QWAppPayHandler>());
    manager->appPayDelegate(schamePayInfo, sdkDelegate());
}

void QWAppPayHandler::answer(const px::Value& content, const px::ErrorRef& error) {
    responseToClientError(content, error);
    if (auto d = px::rt::responds<QXWalletSDKMainManagerDelegate_schemePayDidExit>(sdkDelegate()))
        d->schemePayDidExit();
}

void QWAppPayHandler::userCancelPay() {
    answer(px::Value(), px::Error::withDescription("QWAppPay", kUserCancelCode, kUserCancelText));
}

void QWAppPayHandler::payFinishFaildInfos(const px::ErrorRef& error, const px::Value& infos) { answer(infos, error); }

void QWAppPayHandler::payFinishSuccess(const px::Dictionary& result) { answer(px::Value(result), nullptr); }

}  // namespace qxw
