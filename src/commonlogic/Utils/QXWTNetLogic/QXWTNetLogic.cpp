#include "commonlogic/Utils/QXWTNetLogic/QXWTNetLogic.h"

#include <px/base/Format.h>
#include <px/base/URL.h>
#include <px/dispatch/Once.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Model.h>
#include <px/storage/Cookie.h>
#include <px/storage/CookieStorage.h>
#include <px/storage/UserDefaults.h>
#include <px/system/Session.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Logic/Request/QXWalletFingerprintInfoSource.h"
#include "commonlogic/Service/QXWalletConfigChannelImpl.h"
#include "commonlogic/Utils/Base64/QXWTBase64.h"
#include "commonlogic/Utils/JSONUtils/QXWTJSONUtils.h"
#include "commonlogic/Utils/NetWork/TulvanWalletUserAgent.h"
#include "commonlogic/Utils/QXWTNetwork/QXWTRequestOperation.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "commonlogic/Utils/URLUtils/QXWTURLUtils.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw {

namespace {

// The user agent of one launch, made once.
struct QXWTUserAgentOfLaunch {
    static std::shared_ptr<QXWTUserAgentOfLaunch> create() { return std::make_shared<QXWTUserAgentOfLaunch>(); }
    px::dispatch::OnceFlag once;
    px::String text;
};

constexpr const char* kQXWTSessionCookieName = "QXUSS";

px::ErrorRef messageError(int32_t code, const px::String& message) {
    return px::Error::create(message, code, px::Dictionary{{px::kLocalizedDescriptionKey, message}});
}

}  // namespace

px::String QXWTClientUserAgent() {
    auto ua = px::system::Session::current() ? px::system::session().singleton<QXWTUserAgentOfLaunch>()
                                             : QXWTUserAgentOfLaunch::create();
    px::dispatch::once(ua->once, [&ua] {
        auto defaults = px::storage::UserDefaults::standardUserDefaults();
        ua->text = TulvanWalletUserAgent(defaults->stringForKey(kQXWalletSDKVersionKey),
                                         defaults->stringForKey(kQXWalletSDKChannelIDKey));
    });
    return ua->text;
}

px::Dictionary QXWTDeviceInfoBlock(bool alwaysSetWmip) {
    bool fingerprintInfoExists = false;
    if (auto source = QXWalletFingerprintInfoSource::current())
        source->fingerprintInfoIsExist(
            [&fingerprintInfoExists](const px::Value& info) { fingerprintInfoExists = !info.isNil(); });
    return QXWalletSystemInfo::shareSystemInfo()->deviceInfoBlock(fingerprintInfoExists, alwaysSetWmip);
}

px::String QXWTFetchSystemInfo() { return QXWTJsonEncoding(QXWTDeviceInfoBlock(true)); }

px::String QXWTGetQxuss() {
    px::String token;
    auto read = [&token] { token = QXWalletUserInfoManager::shareUserInfoManager()->loginToken(); };
    if (px::dispatch::isMainThread()) read();
    else px::dispatch::Queue::main()->sync(read);
    return token;
}

px::String QXWTGetWcp() {
    const px::String json = QXWTFetchSystemInfo();
    if (json.isNil()) return px::String();
    return QXWTEncodeURL(QXWTBase64Data(px::Data::fromString(json.utf8())));
}

px::String QXWTEncryptedLoginCookie(const px::String& loginToken, const px::String& sToken, const px::String& tpl) {
    px::String cookieText = px::format("QXUSS=%@", loginToken);
    if (!sToken.isEmpty()) cookieText += ";stoken=" + sToken + ";tpl=" + tpl;
    return TulvanWalletEncrypt::safePayEncrypt(cookieText);
}

void QXWTLoadCommonParamters(px::MutableDictionary& paramters) {
    QXWTLoadCommonParamters(paramters, QXWTGetQxuss(), QXWTClientUserAgent());
}

void QXWTLoadCommonParamters(px::MutableDictionary& paramters, const px::String& loginToken,
                             const px::String& userAgent) {
    auto put = [&paramters](const px::Value& value, const char* key) { paramters.setObjectForKey(value, key); };
    put(userAgent, "ua");
    const px::String atbc = QXWTEncryptedLoginCookie(loginToken);
    const px::String key = TulvanWalletEncrypt::safePayGetPW();
    if (atbc.isEmpty() || key.isEmpty()) return;
    put(atbc, "atbc");
    put(key, "key");
    const px::String wcp = QXWTGetWcp();
    if (!wcp.isEmpty()) put(wcp, "wcp");
    const px::String cuid = QXWalletSystemInfo::shareSystemInfo()->cuid();
    const px::String imei = cuid.isEmpty() ? px::String() : TulvanWalletEncrypt::safePayMD5(cuid);
    if (!imei.isEmpty()) put(imei, "imei");
}

px::String QXWTSessionCookieDomain() {
    auto base = px::URL::URLWithString(TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost());
    if (!base || base->scheme().lowercaseString() != "https") return px::String();
    const px::String host = base->host();
    return host.isEmpty() ? px::String() : host;
}

void QXWTStoreSessionCookie(const px::String& loginToken, px::Dictionary properties) {
    const px::String domain = QXWTSessionCookieDomain();
    if (loginToken.isEmpty() || domain.isNil()) return;
    auto storage = px::storage::CookieStorage::sharedHTTPCookieStorage();
    std::vector<px::String> payHosts{domain.lowercaseString()};
    if (auto http = px::URL::URLWithString(TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpHost()))
        if (!http->host().isEmpty()) payHosts.push_back(http->host().lowercaseString());
    for (const auto& cookie : storage->cookies()) {
        if (cookie->name() != kQXWTSessionCookieName || cookie->isSecure()) continue;
        for (const px::String& host : payHosts)
            if (px::storage::cookieDomainMatches(host, cookie->domain())) {
                storage->deleteCookie(cookie);
                break;
            }
    }
    properties.set(px::storage::kCookieName, kQXWTSessionCookieName);
    properties.set(px::storage::kCookieValue, loginToken);
    properties.set(px::storage::kCookieDomain, domain);
    properties.set(px::storage::kCookiePath, px::String("/"));
    properties.set(px::storage::kCookieSecure, px::String("TRUE"));
    if (auto cookie = px::storage::Cookie::cookieWithProperties(properties)) storage->setCookie(cookie);
}

void QXWTAttachSessionCookie(const QXWalletHttpRequestRef& http, const px::String& loginToken) {
    auto storage = px::storage::CookieStorage::sharedHTTPCookieStorage();
    px::storage::CookieRef stored;
    for (const auto& cookie : storage->cookiesForURL(http->url()))
        if (cookie->name() == kQXWTSessionCookieName) {
            stored = cookie;
            break;
        }
    if (stored) {
        storage->deleteCookie(stored);
        QXWTStoreSessionCookie(loginToken, stored->properties());
        return;
    }
    auto cookie = px::storage::Cookie::cookieWithProperties({{px::storage::kCookieValue, loginToken},
                                                             {px::storage::kCookieName, kQXWTSessionCookieName},
                                                             {px::storage::kCookieDomain, QXWTSessionCookieDomain()},
                                                             {px::storage::kCookiePath, px::String("/")},
                                                             {px::storage::kCookieSecure, px::String("TRUE")}});
    if (cookie) http->addRequestCookie(cookie);
}

px::String QXWTNetHTTPSHots() { return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost(); }

px::String QXWTNetURLByMethod(const px::String& path) { return QXWTURLAppendPathComponent(QXWTNetHTTPSHots(), path); }

px::ErrorRef QXWTDecodeError(const QXWTRspModelRef& model) {
    if (!model || model->ret == 0) return nullptr;
    return messageError(model->ret, model->msg.isEmpty() ? px::String(kQXWTUnknownErrorMessage) : model->msg);
}

QXWTRspModelRef QXWTDecodeNetData(const px::Value& dictionary, px::ErrorRef* error) {
    // An envelope is a dictionary whose "ret" is a number or a text; anything else would read
    // as a success without content.
    const px::Value ret = dictionary.isDictionary() ? dictionary["ret"] : px::Value();
    QXWTRspModelRef model;
    if (ret.isNumber() || ret.isString()) model = px::rt::modelWithDictionary<QXWTRspModel>(dictionary);
    if (!model) {
        if (error)
            *error = px::Error::create(
                kQXWTModelDecodeFailure, kQXWTResultUnreadable,
                px::Dictionary{{px::kLocalizedDescriptionKey, px::format("模型解析出错%@", dictionary)}});
        return nullptr;
    }
    if (error) *error = QXWTDecodeError(model);
    return model;
}

}  // namespace qxw
