#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"

#include <utility>

#include <px/base/URL.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>
#include <px/storage/Cookie.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/UserDefaults.h>
#include <px/system/Session.h>

#include "commonlogic/Logic/Parser/QXWalletUserInfoParser.h"
#include "commonlogic/Logic/Request/TulvanWalletUserInfoRequest.h"
#include "commonlogic/Service/QXWalletConfigChannelImpl.h"
#include "commonlogic/Service/QXWalletSecurityCenterPrivacyService.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "commonlogic/Utils/NetWork/TulvanWalletUserAgent.h"
#include "commonlogic/Utils/QXWTNetLogic/QXWTNetLogic.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Context/QXWalletContext.h"

namespace qxw {

namespace {

inline constexpr int32_t kSceneBindCard = 8;
inline constexpr int32_t kCardTypeCredit = 1;

px::String nonEmptyText(const px::Value& v) {
    return v.isString() && !v.string().isEmpty() ? v.string() : px::String();
}

}  // namespace

std::shared_ptr<QXWalletUserInfoManager> QXWalletUserInfoManager::create() {
    return std::shared_ptr<QXWalletUserInfoManager>(new QXWalletUserInfoManager());
}

std::shared_ptr<QXWalletUserInfoManager> QXWalletUserInfoManager::shareUserInfoManager() {
    return px::system::session().singleton<QXWalletUserInfoManager>();
}

// ---- login questions -------------------------------------------------------------------------

bool QXWalletUserInfoManager::isLogin() {
    auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_isLogin>(delegate());
    return d && d->isLogin();
}

px::String QXWalletUserInfoManager::loginToken() {
    auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_QXWalletLoginInfo>(delegate());
    if (!d) return px::String();
    px::Value info = d->QXWalletLoginInfo(getTPL());
    if (!info.isDictionary()) return px::String();
    px::Value token = info["qxuss"];
    return token.isString() ? token.string() : px::String();
}

px::String QXWalletUserInfoManager::sToken() {
    auto owner = delegate();
    auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_QXWalletLoginInfo>(owner);
    if (!d) return px::String();
    px::String tpl = getTPL();
    px::Value info = d->QXWalletLoginInfo(tpl);
    if (!info.isDictionary()) return px::String();
    px::String stoken = nonEmptyText(info["stoken"]);
    if (!stoken.isNil()) return stoken;
    if (auto s = px::rt::responds<QXWalletUserInfoManagerDelegate_QXWalletLoginSToken>(owner)) {
        return s->QXWalletLoginSToken(tpl);
    }
    return px::String();
}

void QXWalletUserInfoManager::loginWithDelegateWithController(const px::ObjectRef& loginDelegate,
                                                              const px::ObjectRef& controller) {
    if (auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_loginWithDelegateWithController>(delegate())) {
        d->loginWithDelegateWithController(loginDelegate, controller);
    }
}

void QXWalletUserInfoManager::logout(const px::Value& sender) {
    if (auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_logout>(delegate())) d->logout(sender);
}

void QXWalletUserInfoManager::onLoginChanaged(const px::Value& sender) {
    if (auto d = px::rt::responds<QXWalletUserInfoManagerDelegate_onLoginChanaged>(delegate())) {
        d->onLoginChanaged(sender);
    }
}

// ---- product line and user agent -------------------------------------------------------------

void QXWalletUserInfoManager::loadChannelFile(px::String& version, px::String& channelId) {
    px::Value list = QXWalletConfigChannelImpl::channelList();
    if (!list.isArray()) return;
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    for (const px::Value& element : list.array()) {
        for (auto [key, target] :
             {std::pair{kQXWalletSDKVersionKey, &version}, std::pair{kQXWalletSDKChannelIDKey, &channelId}}) {
            px::String value = nonEmptyText(element[key]);
            if (value.isNil()) continue;
            *target = value;
            defaults->setObjectForKey(px::Value(value), key);
            defaults->synchronize();
        }
    }
}

px::String QXWalletUserInfoManager::getTPL() {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    px::String channelId = nonEmptyText(defaults->objectForKey(kQXWalletSDKChannelIDKey));
    if (channelId.isNil()) {
        px::String version;
        loadChannelFile(version, channelId);
    }
    return channelId == "walletapp" ? kQXWalletTPLWalletApp : kQXWalletTPLSDK;
}

px::String QXWalletUserInfoManager::getQxWalletUA() {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    px::String version = nonEmptyText(defaults->objectForKey(kQXWalletSDKVersionKey));
    px::String channelId = nonEmptyText(defaults->objectForKey(kQXWalletSDKChannelIDKey));
    if (version.isNil() || channelId.isNil()) {
        px::String fileVersion = version, fileChannel = channelId;
        loadChannelFile(fileVersion, fileChannel);
        version = fileVersion;
        channelId = fileChannel;
    }
    return TulvanWalletUserAgent(version, channelId);
}

// ---- fetching ----------------------------------------------------------------------------------

void QXWalletUserInfoManager::forgetRequestInFlight(const std::shared_ptr<QXWalletOrderInfo>& order) {
    // The client forgets its in-flight record for the URL, so the new request is not dropped as
    // a duplicate of an earlier one.
    auto probe = TulvanWalletUserInfoRequest::create();
    probe->setOrderInfo(order);
    auto client = TulvanWalletNetworkClient::shareNetworkClient();
    client->cancelRequest(probe);
    // The fetch in flight may be for another URL: its record goes too, so its answer calls nothing.
    if (auto previous = std::exchange(currentRequest_, nullptr)) client->cancelRequest(previous);
}

void QXWalletUserInfoManager::fetchEnded(const std::shared_ptr<TulvanWalletUserInfoRequest>& request) {
    // A completion that started the next fetch leaves that one current.
    if (currentRequest_ == request) currentRequest_.reset();
}

void QXWalletUserInfoManager::fetch(Fetch kind, const std::shared_ptr<QXWalletOrderInfo>& order,
                                    const px::Value& params, Completion block) {
    forgetRequestInFlight(kind == Fetch::WithParams ? nullptr : order);
    auto request = TulvanWalletUserInfoRequest::create();
    if (kind == Fetch::WithParams) {
        request->setParams(params);
    } else {
        request->setOrderInfo(order);
    }
    currentRequest_ = request;
    std::weak_ptr<QXWalletUserInfoManager> weakSelf = self<QXWalletUserInfoManager>();
    bool bindCard = kind != Fetch::WithParams && order && order->order_type == kSceneBindCard;

    std::weak_ptr<TulvanWalletUserInfoRequest> weakRequest = request;
    auto success = [weakSelf, weakRequest, kind, bindCard, block](const px::Value& answer) {
        auto result = kind == Fetch::VerifyCard ? QXWalletUserInfoParser::parserFetchVifyCardUserInfo(answer)
                                                : QXWalletUserInfoParser::parserFetchUserInfo(answer);
        auto me = weakSelf.lock();
        if (result->userInfo) {
            result->userInfo->isBindCardUser = bindCard;
            if (me) me->updateCurrentUserInfo(result->userInfo);
        }
        if (block) block(result);
        if (me) me->fetchEnded(weakRequest.lock());
    };
    auto failure = [weakSelf, kind, request, block](const px::ErrorRef&) {
        auto result = QXWalletUserResultInfo::create();
        result->resultCode = kind == Fetch::VerifyCard ? request->resultCode() : static_cast<int32_t>(request->ret());
        result->resultDictionary = request->resultDictionary();
        result->retMsg = request->retMsg();
        QXWalletUserInfoParser::parserErrorConten(result);
        if (block) block(result);
        if (auto me = weakSelf.lock()) me->fetchEnded(request);
    };
    if (request->requestURL().isNil()) {
        // A scene without a path has nowhere to go, and the client drops a request without URL
        // without a word. The fetch still ends: it fails as a send without URL does (the HTTP
        // code, no answer), on the main queue like every answer.
        request->setResultCode(kTulvanWalletResultHttpStatus);
        // A newer fetch or a cancel before then supersedes it: nothing is called.
        px::dispatch::Queue::main()->async([weakSelf, request, failure] {
            auto me = weakSelf.lock();
            if (me && me->currentRequest_ == request) failure(nullptr);
        });
        return;
    }
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(request, success,
                                                                                                failure);
}

void QXWalletUserInfoManager::fetchUserInfoBlock(const std::shared_ptr<QXWalletOrderInfo>& order, Completion block) {
    fetch(Fetch::Cashier, order, px::Value(), std::move(block));
}

void QXWalletUserInfoManager::fetchVifyCardUserInfoBlock(const std::shared_ptr<QXWalletOrderInfo>& order,
                                                         Completion block) {
    fetch(Fetch::VerifyCard, order, px::Value(), std::move(block));
}

void QXWalletUserInfoManager::fetchUserInfoWithPramsBlock(const px::Value& params, Completion block) {
    fetch(Fetch::WithParams, nullptr, params, std::move(block));
}

std::shared_ptr<QXWalletUserResultInfo> QXWalletUserInfoManager::synFetchUserInfo(
    const std::shared_ptr<QXWalletOrderInfo>& order) {
    auto request = TulvanWalletUserInfoRequest::create();
    request->setOrderInfo(order);
    request->sendHttpSecretRequest();
    return QXWalletUserInfoParser::parserFetchUserInfo(request->resultDictionary());
}

void QXWalletUserInfoManager::cancelUserInfoRequest() { forgetRequestInFlight(nullptr); }

// ---- the current user info -------------------------------------------------------------------

px::String QXWalletUserInfoManager::loginID() {
    auto context = QXWalletContextGet();
    auto privacy = context ? context->findServiceByNameAs<QXWalletSecurityCenterPrivacyService>(
                                 kQXWalletSecurityCenterPrivacyServiceName)
                           : nullptr;
    return privacy ? privacy->fetchLoginID() : px::String();
}

std::shared_ptr<QXWalletUserInfo> QXWalletUserInfoManager::currentUserInfo() {
    auto cache = QXWalletMemoryCache::defaultCache();
    px::String id = loginID();
    px::Value owner = cache->objectForKey(kQXWalletCacheUserInfoUid);
    if (!owner.isNil() && owner == px::Value(id)) {
        return cache->objectForKey(kQXWalletCacheUserInfo).as<QXWalletUserInfo>();
    }
    cache->removeObjectForKey(kQXWalletCacheUserInfo);
    return nullptr;
}

void QXWalletUserInfoManager::updateCurrentUserInfo(const std::shared_ptr<QXWalletUserInfo>& userInfo) {
    auto cache = QXWalletMemoryCache::defaultCache();
    if (!userInfo) {
        cache->removeObjectForKey(kQXWalletCacheUserInfo);
        cache->removeObjectForKey(kQXWalletCacheUserInfoUid);
        return;
    }
    px::String id = loginID();
    if (cache->objectForKey(kQXWalletCacheUserInfoUid) != px::Value(id)) {
        cache->setObjectForKey(px::Value(id), kQXWalletCacheUserInfoUid);
    }
    cache->setObjectForKey(px::Value(userInfo), kQXWalletCacheUserInfo);
}

std::shared_ptr<QXWalletCardInfo> QXWalletUserInfoManager::firstAvailableCards(bool includeCredit) {
    auto user = currentUserInfo();
    if (!user || !user->bandCardArray) return nullptr;
    for (const px::Value& v : user->bandCardArray->array()) {
        auto card = v.as<QXWalletCardInfo>();
        if (!card || (card->cardType == kCardTypeCredit && !includeCredit)) continue;
        if (!card->needComplete) return card;
    }
    return nullptr;
}

void QXWalletUserInfoManager::updateCookies() {
    px::String token = loginToken();
    if (token.isEmpty()) return;
    auto storage = px::storage::CookieStorage::sharedHTTPCookieStorage();
    px::Dictionary properties;
    px::String pageURL = TulvanWalletUserInfoRequest::create()->requestURL();
    if (!pageURL.isNil()) {
        for (const auto& cookie : storage->cookiesForURL(pageURL)) {
            if (cookie->name() == kTulvanWalletSessionCookieName) properties = cookie->properties();
        }
    }
    // The login goes only over https: Secure, for the https pay host.
    QXWTStoreSessionCookie(token, properties);
}

void QXWalletUserInfoManager::registerClass() {
    px::rt::ClassBuilder<QXWalletUserInfoManager>("NSObject").registerClass();
}

}  // namespace qxw
