#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

#include <algorithm>
#include <array>
#include <exception>

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/base/URL.h>
#include <px/dispatch/Queue.h>
#include <px/storage/UserDefaults.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Utils/Base64/QXWTBase64.h"
#include "commonlogic/Utils/JSONUtils/QXWTJSONUtils.h"
#include "commonlogic/Utils/QXWTNetLogic/QXWTNetLogic.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw {

namespace {

// Server codes the callers test by value; they pass through unchanged.
constexpr std::array<int64_t, 36> kKeptServerCodes = {
    5003,  5139,  5140,   15500,  16545,  16550,  19030,  51000,  60500,  65015,  65303,  65304,
    65305, 65306, 65307,  65312,  65313,  80303,  80304,  80305,  80307,  80308,  80320,  80321,
    80326, 80327, 100010, 100015, 100018, 100026, 100027, 100028, 100035, 100036, 100038, 100040};
// Server codes folded into kTulvanWalletResultFolded.
constexpr std::array<int64_t, 4> kFoldedServerCodes = {38509, 38510, 38513, 38601};

[[noreturn]] void raiseNoImplementation() {
    throw px::Exception(kTulvanWalletNoImplementationException, kTulvanWalletNoImplementationReason);
}

// The answer's "ret" when it is a non-empty text, else its "result" when that is; nil otherwise.
px::String serverCodeText(const px::Value& answer) {
    px::String ret = answer["ret"].string();
    if (!ret.isEmpty()) return ret;
    px::String result = answer["result"].string();
    return result.isEmpty() ? px::String() : result;
}

// A parameter value as text: texts as they are, numbers printed, anything else described.
px::String parameterText(const px::Value& v) {
    if (v.isString()) return v.string();
    px::String s = v.stringValue();
    return s.isNil() ? v.description() : s;
}

// Adds the common parameters (as given: escaped for a query, plain for a form) to `params`,
// replacing entries of the same name; a request's own "imei" is kept.
void addCommonParameters(px::Dictionary& params, const px::String& ua, const px::String& atbc, const px::String& key,
                         const px::String& wcp, const px::String& imei) {
    params.set("ua", ua);
    params.set("atbc", atbc);
    params.set("key", key);
    params.set("wcp", wcp);
    if (!params.contains("imei")) params.set("imei", imei);
}

// What a send needs of the login, asked of the user-info manager (and through it the host's
// login delegate) on the main thread.
struct LoginValues {
    px::String loginToken;
    px::String sToken;
    px::String tpl;
    px::String userAgent;
};

// The HTTP request would carry the login (the session cookie, atbc or key) to an address that is
// not HTTPS.
bool carriesLoginInTheClear(const QXWalletHttpRequest& http) {
    const px::URLRef url = http.url();
    if (!url) return false;
    if (!url->scheme().isNil() && url->scheme().lowercaseString() == "https") return false;
    for (const auto& cookie : http.requestCookies())
        if (cookie && cookie->name() == "QXUSS") return true;
    for (const auto& [name, value] : http.postData())
        if (name == "atbc" || name == "key") return true;
    const px::String text = url->absoluteString();
    for (const char* mark : {"?atbc=", "&atbc=", "?key=", "&key="})
        if (text.containsString(mark)) return true;
    return false;
}

LoginValues currentLogin() {
    auto manager = QXWalletUserInfoManager::shareUserInfoManager();
    return LoginValues{manager->loginToken(), manager->sToken(), manager->getTPL(), manager->getQxWalletUA()};
}

// The host's request time-out setting, else the default.
int64_t configuredTimeoutSeconds() {
    const px::Value v =
        px::storage::UserDefaults::standardUserDefaults()->objectForKey(kQXWalletPayApiRequestTimeoutKey);
    long long seconds = 0;
    if (v.isNumber() && !v.isBool()) seconds = v.integerValue();
    else if (v.isString()) seconds = v.string().longLongValue();
    return seconds > 0 ? seconds : kQXWalletDefaultRequestTimeoutSeconds;
}

}  // namespace

std::shared_ptr<TulvanWalletRequest> TulvanWalletRequest::create() {
    auto r = std::shared_ptr<TulvanWalletRequest>(new TulvanWalletRequest());
    r->init();
    return r;
}

void TulvanWalletRequest::init() {
    protocolType_ = 1;
    addDefaultParams_ = true;
    setUserAgentString_ = true;
    timeoutSeconds_ = configuredTimeoutSeconds();
}

px::String TulvanWalletRequest::requestURL() { raiseNoImplementation(); }
int32_t TulvanWalletRequest::requestType() { raiseNoImplementation(); }
px::Value TulvanWalletRequest::requestParams() { raiseNoImplementation(); }
px::String TulvanWalletRequest::requestGetParamsString() { return px::String::empty(); }
bool TulvanWalletRequest::requestUseGBK() { return true; }
int32_t TulvanWalletRequest::requestMethod() { return requestMethod_; }
void TulvanWalletRequest::setRequestMethod(int32_t method) { requestMethod_ = method; }

QXWalletHttpRequestRef TulvanWalletRequest::request() const {
    std::lock_guard<std::mutex> g(mutex_);
    return request_;
}

void TulvanWalletRequest::setRequest(const QXWalletHttpRequestRef& http) {
    std::lock_guard<std::mutex> g(mutex_);
    request_ = http;
}

int64_t TulvanWalletRequest::ret() const {
    px::String code = serverCodeText(resultDictionary_);
    return code.isNil() ? -1 : code.longLongValue();
}

px::String TulvanWalletRequest::retMsg() const {
    if (!refusal_.isNil()) return refusal_;
    if (!resultDictionary_.isDictionary()) return kTulvanWalletNoAnswerMessage;
    return resultDictionary_["msg"].string();
}

int32_t TulvanWalletRequest::localCodeForServerCode(int64_t code) {
    if (code == 0) return kTulvanWalletResultSuccess;
    if (std::find(kKeptServerCodes.begin(), kKeptServerCodes.end(), code) != kKeptServerCodes.end())
        return static_cast<int32_t>(code);
    if (std::find(kFoldedServerCodes.begin(), kFoldedServerCodes.end(), code) != kFoldedServerCodes.end())
        return kTulvanWalletResultFolded;
    return kTulvanWalletResultFailure;
}

void TulvanWalletRequest::handleReusltCode() {
    px::String code = serverCodeText(resultDictionary_);
    resultCode_ = code.isNil() ? kTulvanWalletResultFailure : localCodeForServerCode(code.intValue());
}

void TulvanWalletRequest::captureSessionValues() {
    QXWalletHttpRequestRef http = buildHttpRequest();
    std::lock_guard<std::mutex> g(mutex_);
    prepared_ = http;
    preparedCancelled_ = false;
    request_ = http;
}

QXWalletHttpRequestRef TulvanWalletRequest::buildHttpRequestOnMain() {
    if (px::dispatch::isMainThread()) return buildHttpRequest();
    QXWalletHttpRequestRef http;
    std::exception_ptr raised;
    px::dispatch::Queue::main()->sync([&] {
        try {
            http = buildHttpRequest();
        } catch (...) {
            raised = std::current_exception();
        }
    });
    if (raised) std::rethrow_exception(raised);
    return http;
}

px::String TulvanWalletRequest::getCurrentQxuss() {
    return QXWalletUserInfoManager::shareUserInfoManager()->loginToken();
}
px::String TulvanWalletRequest::getCurrentSToken() { return QXWalletUserInfoManager::shareUserInfoManager()->sToken(); }

px::String TulvanWalletRequest::encodeURL(const px::String& text) {
    return TulvanWalletCommonLogicConstant::encodeURL(text);
}

px::String TulvanWalletRequest::base64forData(const px::Data& data) { return QXWTBase64Data(data); }

px::String TulvanWalletRequest::DicTOjsonString(const px::Value& dictionary) { return QXWTJsonEncoding(dictionary); }

px::String TulvanWalletRequest::fetchSystemInfo() { return DicTOjsonString(QXWTDeviceInfoBlock(false)); }

bool TulvanWalletRequest::isSessionUriContainsCurrentUri() {
    px::Value uris = QXWalletMemoryCache::defaultCache()->objectForKey(kTulvanWalletCacheSessionURI);
    if (!uris.isArray() || uris.count() == 0) return false;
    const px::String url = requestURL();
    if (url.isNil()) return false;
    for (const px::Value& uri : uris.array()) {
        px::String part = uri.string();
        if (!part.isEmpty() && url.containsString(part)) return true;
    }
    return false;
}

px::String TulvanWalletRequest::sessionID() {
    px::String id = QXWalletMemoryCache::defaultCache()->objectForKey(kTulvanWalletCacheSessionID).string();
    return id.isNil() ? px::String::empty() : id;
}

void TulvanWalletRequest::resaveSessionIDAndSessionUri() {
    if (!resultDictionary_.isDictionary()) return;
    px::Value cashdesk = resultDictionary_["cashdesk"];
    if (!cashdesk.isDictionary()) return;
    auto cache = QXWalletMemoryCache::defaultCache();
    if (cashdesk["delete_flag"].string() == "1") {
        cache->removeObjectForKey(kTulvanWalletCacheSessionID);
        cache->removeObjectForKey(kTulvanWalletCacheSessionURI);
        return;
    }
    px::String id = cashdesk["session_id"].string();
    if (!id.isEmpty()) cache->setObjectForKey(id, kTulvanWalletCacheSessionID);
    px::Value uris = cashdesk["session_uri"];
    if (uris.isArray() && uris.count() > 0) cache->setObjectForKey(uris.array(), kTulvanWalletCacheSessionURI);
}

void TulvanWalletRequest::cancel() {
    QXWalletHttpRequestRef http;
    {
        std::lock_guard<std::mutex> g(mutex_);
        if (prepared_) preparedCancelled_ = true;
        http = request_;
    }
    if (http) http->clearDelegatesAndCancel();
}

void TulvanWalletRequest::sendHttpRequest() { send(false); }
void TulvanWalletRequest::sendHttpSecretRequest() { send(true); }

void TulvanWalletRequest::attachSessionCookie(const QXWalletHttpRequestRef& http, const px::String& loginToken) {
    QXWTAttachSessionCookie(http, loginToken);
}

QXWalletHttpRequestRef TulvanWalletRequest::buildHttpRequest() {
    const LoginValues session = currentLogin();

    // The common values, once per send.
    const px::String ua = session.userAgent;
    const px::String atbc = QXWTEncryptedLoginCookie(session.loginToken, session.sToken, session.tpl);
    const px::String key = TulvanWalletEncrypt::safePayGetPW();
    const px::String systemInfo = fetchSystemInfo();
    const px::String wcp =
        encodeURL(base64forData(systemInfo.isNil() ? px::Data() : px::Data::fromString(systemInfo.utf8())));
    const px::String imei = TulvanWalletEncrypt::safePayMD5(QXWalletSystemInfo::shareSystemInfo()->cuid());
    const px::String sessionId = isSessionUriContainsCurrentUri() ? encodeURL(sessionID()) : px::String();

    const px::String url = requestURL();
    const bool isGet = requestMethod() != kTulvanWalletMethodPOST;
    QXWalletHttpRequestRef http;
    px::String headerUA = ua;
    if (isGet) {
        const px::String escapedUA = encodeURL(ua), escapedAtbc = encodeURL(atbc), escapedKey = encodeURL(key);
        headerUA = escapedUA;
        px::String query;
        const px::String getText = requestGetParamsString();
        if (!getText.isEmpty()) {
            query = px::format("%@&ua=%@&atbc=%@&key=%@&wcp=%@&imei=%@", getText, escapedUA, escapedAtbc, escapedKey,
                               wcp, imei);
            if (!sessionId.isNil()) query += px::format("&session_id=%@", sessionId);
        } else {
            // The subclass's own values are escaped here; the common ones are already.
            px::Dictionary params;
            for (const auto& [name, value] : requestParams().dictionary())
                params.set(name, encodeURL(parameterText(value)));
            addCommonParameters(params, escapedUA, escapedAtbc, escapedKey, wcp, imei);
            if (!sessionId.isNil()) params.set("session_id", sessionId);
            bool first = url.isNil() || !url.containsString("?");
            for (const auto& [name, value] : params) {
                query += px::format(first ? "?%@=%@" : "&%@=%@", encodeURL(name), value);
                first = false;
            }
        }
        http = QXWalletHttpRequest::create(url.isNil() ? nullptr : px::URL::URLWithString(url + query));
        http->setRequestMethod("GET");
        if (!requestUseGBK()) http->setDefaultResponseEncoding(px::StringEncoding::UTF8);
    } else {
        http = QXWalletHttpRequest::create(url.isNil() ? nullptr : px::URL::URLWithString(url));
        http->setRequestMethod("POST");
        if (requestUseGBK()) http->setStringEncoding(px::StringEncoding::GB18030);
        px::Dictionary fields = requestParams().dictionary();
        if (addDefaultParams_) addCommonParameters(fields, ua, atbc, key, wcp, imei);
        if (!sessionId.isNil()) fields.set("session_id", sessionId);
        for (const auto& [name, value] : fields) http->setPostValueForKey(value, name);
    }

    http->setTimeOutSeconds(static_cast<double>(timeoutSeconds_));
    if (http->url() && !session.loginToken.isEmpty()) attachSessionCookie(http, session.loginToken);
    if (setUserAgentString_ && !headerUA.isNil()) http->addRequestHeaderValue("User-Agent", headerUA);
    return http;
}

void TulvanWalletRequest::send(bool secure) {
    // A send never reports the answer of an earlier one.
    resultCode_ = kTulvanWalletResultSuccess;
    resultDictionary_ = px::Value();
    refusal_ = px::String();
    QXWalletHttpRequestRef http;
    bool cancelled = false;
    {
        std::lock_guard<std::mutex> g(mutex_);
        http = std::move(prepared_);
        prepared_.reset();
        cancelled = preparedCancelled_;
        preparedCancelled_ = false;
    }
    if (!QXWalletCheckNetwork::checkNetWorkIsOk()) {
        resultCode_ = kTulvanWalletResultNoNetwork;
        return;
    }
    if (cancelled) {
        // Cancelled before it started: nothing goes out.
        resultCode_ = kTulvanWalletResultHttpStatus;
        return;
    }
    if (!http) {
        http = buildHttpRequestOnMain();
        setRequest(http);
    }

    // The login and the session key go only over TLS.
    if (carriesLoginInTheClear(*http)) {
        px::log::warning("%s not sent: not HTTPS", className().utf8().c_str());
        refusal_ = kTulvanWalletInsecureAddressMessage;
        resultCode_ = kTulvanWalletResultFailure;
        return;
    }

    // Certificates are validated in every environment; a test server's CA comes from the trust
    // store's configuration.
    if (secure) http->setValidatesSecureCertificate(true);

    http->startSynchronous();
    if (http->responseStatusCode() != 200) {
        resultCode_ = kTulvanWalletResultHttpStatus;
        return;
    }
    const px::Data body = http->responseData();
    if (!body.isNil() && body.length() > 0)
        resultDictionary_ = px::JSONSerialization::JSONObjectWithData(body, px::JSONSerialization::MutableLeaves);
    if (secure) resaveSessionIDAndSessionUri();
    handleReusltCode();
}

}  // namespace qxw
