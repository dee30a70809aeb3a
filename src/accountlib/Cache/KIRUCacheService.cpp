#include "accountlib/Cache/KIRUCacheService.h"

#include <cmath>
#include <string>

#include <px/base/Base64.h>
#include <px/base/Date.h>
#include <px/net/Errors.h>
#include <px/net/HTTPClient.h>
#include <px/net/HTTPURLResponse.h>
#include <px/net/URLRequest.h>
#include <px/storage/Bundle.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>
#include <px/system/Session.h>
#include <px/ui/Image.h>
#include <px/ui/ImageNamed.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Log/KIRULogService.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/KIRUUtils.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

namespace {
constexpr const char* kCacheStatusKey = "kiru_cache_status";
constexpr const char* kFailureTimesKey = "kiru_cache_https_failure_times";

std::shared_ptr<px::storage::UserDefaults> defaults() { return px::storage::UserDefaults::standardUserDefaults(); }
std::shared_ptr<px::storage::FileManager> files() { return px::storage::FileManager::defaultManager(); }

px::Array modulesOf(const px::Dictionary& status) { return status["cache"]["modules"].array(); }

px::String idOf(const px::Value& module) { return module["id"].stringValue(); }

// The first module of the list with the id; nil when none.
px::Value moduleWithId(const px::Array& modules, const px::String& id) {
    for (const px::Value& m : modules)
        if (idOf(m) == id) return m;
    return {};
}

void onMainSync(const std::function<void()>& fn) {
    if (px::dispatch::isMainThread()) fn();
    else px::dispatch::Queue::main()->sync(fn);
}

// The Base64 text of a main-bundle image's PNG form; nil when it is missing.
px::String bundleImageBase64(const char* name) {
    const px::String path = px::storage::Bundle::mainBundle()->pathForResource(name, "png");
    if (path.isEmpty()) return {};
    auto image = px::ui::imageWithContentsOfFile(path);
    if (!image) return {};
    const px::Data png = px::ui::imagePNGRepresentation(image);
    if (png.isNil()) return {};
    return px::Base64::encode(png);
}
}  // namespace

std::shared_ptr<KIRUCacheService> KIRUCacheService::create() {
    auto s = std::shared_ptr<KIRUCacheService>(new KIRUCacheService());
    s->init();
    return s;
}

std::shared_ptr<KIRUCacheService> KIRUCacheService::sharedInstance() {
    return px::system::session().singleton<KIRUCacheService>();
}

void KIRUCacheService::init() {
    cacheQueue_ = px::dispatch::Queue::createSerial("com.tulvan.kiru.cache.net");
    cachePageInfo_ = px::MutableDictionary::create();
}

// ---- configuration sync -----------------------------------------------------------------

px::String KIRUCacheService::configURLWithHTTPS(bool https) const {
    const KIRUSettings& s = *KIRUSettings::shared();
    px::String base;
    switch (KIRUMainManager::sharedManager()->environmentType()) {
    case 2:
        base = s.stringForSetting("configURLRD");
        break;
    case 3:
        base = s.stringForSetting("configURLQA");
        break;
    // Both files of the online environment are https: the second is another CDN, not plain HTTP.
    default:
        base = s.stringForSetting(https ? "configURLOnline" : "configURLOnlineSecond");
        break;
    }
    if (base.isEmpty()) return {};
    const long long bucket = static_cast<long long>(std::floor(px::Date::now().timeIntervalSince1970() / 300));
    px::String url = base + px::String(std::to_string(bucket));
    px::String path;
    if (auto u = px::URL::URLWithString(url)) path = u->path();
    if (path.isNil()) path = px::String::empty();
    const px::String di = KIRUDeviceInfoHelper::deviceInfoStringWithInterface(path);
    return url + "&di=" + KIRUStringAdditions::kiru_urlEncode(di.isNil() ? px::String::empty() : di);
}

void KIRUCacheService::syncCacheStatusOnCompletionError(Block completion, Block error) {
    syncCacheStatusWithHTTPSOnCompletionError(true, std::move(completion), std::move(error));
}

void KIRUCacheService::syncCacheStatusWithHTTPSOnCompletionError(bool https, Block completion, Block error) {
    const px::String url = configURLWithHTTPS(https);
    std::weak_ptr<KIRUCacheService> weak = self<KIRUCacheService>();
    cacheQueue_->async([weak, url, https, completion, error] {
        if (auto s = weak.lock()) s->fetchAndApply(url, https, completion, error);
    });
}

void KIRUCacheService::fetchAndApply(const px::String& url, bool https, Block completion, Block error) {
    auto request = px::net::URLRequest::create(url, px::net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 60);
    px::net::HTTPURLResponseRef response;
    px::ErrorRef connectionError;
    const px::Data data =
        url.isEmpty() ? px::Data()
                      : px::net::HTTPClient::shared()->sendSynchronousRequest(request, &response, &connectionError);
    const bool failed = connectionError || data.isNil() || data.length() == 0;
    if (failed && https) {
        sendHTTPSFailureLogWithConnectionError(connectionError);
        if (canRetryConfigUseHTTP()) {
            syncCacheStatusWithHTTPSOnCompletionError(false, completion, error);
            return;
        }
    }
    // A reply that is not the configuration (an error page, a portal's sign-in page, a cut
    // file) fails the sync like a network failure and changes nothing.
    const bool statusOK = !response || response->statusCode() == 200;
    px::Value reply;
    if (!failed && statusOK) reply = readConfiguration(data);
    if (failed || !statusOK || !reply.isDictionary() || !applyReply(reply)) {
        onMainSync([error] {
            if (error) error();
        });
        return;
    }
    onMainSync([completion] {
        if (completion) completion();
    });
}

bool KIRUCacheService::canRetryConfigUseHTTP() {
    if (KIRUMainManager::sharedManager()->environmentType() != 1) return false;
    const long long n = defaults()->integerForKey(kFailureTimesKey);
    if (n >= 3) {
        defaults()->setIntegerForKey(0, kFailureTimesKey);
        defaults()->synchronize();
        return true;
    }
    defaults()->setIntegerForKey(n + 1, kFailureTimesKey);
    defaults()->synchronize();
    return false;
}

void KIRUCacheService::sendHTTPSFailureLogWithConnectionError(const px::ErrorRef& error) {
    if (KIRUMainManager::sharedManager()->environmentType() != 1) return;
    long code = error ? error->code() : 0;
    if (error) {
        const px::Value underlying = error->userInfo()[px::kUnderlyingErrorKey];
        if (auto u = std::dynamic_pointer_cast<px::Error>(underlying.object())) {
            const px::Value original = u->userInfo()[px::net::kSSLErrorOriginalValueKey];
            if (!original.isNil()) code = long(original.integerValue());
        }
    }
    KIRULogService::sharedInstance()->sendSSLErrConfigWithErrCode(code);
}

px::Value KIRUCacheService::readConfiguration(const px::Data& data) {
    const px::Value reply = KIRUJSONUtility::objectFromJSONData(data);
    return reply.isDictionary() ? reply : px::Value();
}

px::Array KIRUCacheService::latestModulesOfReply(const px::Value& reply) {
    px::Array out;
    const px::Value cache = reply["cache"];
    if (!cache.isDictionary()) return out;
    for (const px::Value& m : cache["modules"].array()) {
        // Only modules whose id stays inside the page folder are taken; the others are skipped.
        if (!m.isDictionary() || !KIRUUtils::isSafeModuleId(idOf(m))) continue;
        px::Dictionary copy = m.dictionary();
        copy.removeObjectForKey("ref");
        out.addObject(copy);
    }
    return out;
}

bool KIRUCacheService::applyReply(const px::Value& reply) {
    auto manager = KIRUMainManager::sharedManager();
    auto params = KIRULoginParamManager::sharedInstance();
    auto ud = defaults();
    {
        std::lock_guard<std::mutex> lock(statusMutex_);
        localCacheStatusInfo_ = ud->dictionaryForKey(kCacheStatusKey).dictionary();
    }

    // Switches, in the file's documented order.
    const px::Value domains = reply["authorized_domains"];
    if (domains.isNil() || domains.isNull()) ud->removeObjectForKey("kiru_cookies_authorized_domains");
    else ud->setObjectForKey(domains, "kiru_cookies_authorized_domains");

    px::String sms = reply["fast_reg_sms_num"].string();
    if (sms.isNil()) sms = KIRUSettings::shared()->stringForSetting("fastRegSMSDefault");
    ud->setObjectForKey(sms, "kiru_fast_reg_sms_num");
    manager->setFastRegSMSChannel(sms);

    const px::Value global = reply["global_share_strategy"];
    if (!global.isNil() && !global.isNull()) params->setGlobalShareStrategy(global.stringValue());
    const px::Value specific = reply["specific_share_strategy"];
    if (specific.isDictionary()) {
        const px::Value entry = specific[manager->tpl().isNil() ? px::String::empty() : manager->tpl()];
        if (!entry.isNil() && !entry.isNull()) params->setSpecificShareStrategy(entry.stringValue());
    }
    params->setOnePasswordEnabledString(reply["onepassword_enabled"].string());
    // Kept for what it says; account requests stay https whatever it is.
    params->setHttpsEnabledString(reply["default_https_enabled"].string());
    if (reply["min_ptoken_length"].isString()) params->setMinPtokenLengthString(reply["min_ptoken_length"].string());
    if (reply["max_pstoken_list_count"].isString())
        params->setMaxPStokenListCountString(reply["max_pstoken_list_count"].string());
    if (reply["login_cookie_di_keys"].isArray())
        params->setLoginCookieDeviceInfoKeys(reply["login_cookie_di_keys"].array());
    params->setPreFetchTPLList(reply["pre_fetch_tpl_list"].isArray() ? reply["pre_fetch_tpl_list"] : px::Value());

    const px::Value cache = reply["cache"].isDictionary() ? reply["cache"] : px::Value();
    const px::Array latestModules = latestModulesOfReply(reply);

    // Prune the stored modules the reply no longer lists.
    px::Dictionary local;
    {
        std::lock_guard<std::mutex> lock(statusMutex_);
        local = localCacheStatusInfo_;
    }
    px::Array kept;
    for (const px::Value& m : modulesOf(local)) {
        if (!moduleWithId(latestModules, idOf(m)).isNil()) {
            kept.addObject(m);
            continue;
        }
        const px::String path = KIRUUtils::pathForModuleId(idOf(m));
        if (!path.isEmpty() && files()->removeItemAtPath(path)) {
            std::lock_guard<std::recursive_mutex> lock(pageMutex_);
            cachePageInfo_->removeObjectForKey(idOf(m));
        }
    }
    if (local.contains("cache")) {
        px::Dictionary c = local["cache"].dictionary();
        c.setObjectForKey(kept, "modules");
        local.setObjectForKey(c, "cache");
        std::lock_guard<std::mutex> lock(statusMutex_);
        localCacheStatusInfo_ = local;
    }

    // The latest status: the reply's modules without their server reference.
    px::Dictionary latestCache;
    if (!cache["enabled"].isNil()) latestCache.setObjectForKey(cache["enabled"], "enabled");
    latestCache.setObjectForKey(latestModules, "modules");
    {
        std::lock_guard<std::mutex> lock(statusMutex_);
        latestCacheStatusInfo_ = px::Dictionary{{"cache", latestCache}};
    }

    if (local.count() == 0) {
        syncAllWebContent();
    } else if (kept.count() <= latestModules.count()) {
        px::Array result;
        for (const px::Value& n : latestModules) {
            const px::Value l = moduleWithId(kept, idOf(n));
            const auto download = [&] {
                return syncWebContentByDownloadUrlModuleHash(px::URL::URLWithString(n["download_url"].stringValue()),
                                                             idOf(n), n["hash"].stringValue());
            };
            if (l.isNil()) {
                if (download()) result.addObject(n);
                continue;
            }
            const bool sameVersion =
                l["version"].stringValue().longLongValue() == n["version"].stringValue().longLongValue();
            const px::String path = KIRUUtils::pathForModuleId(idOf(l));
            if (sameVersion && l.dictionary().count() == n.dictionary().count() && !path.isEmpty() &&
                files()->fileExistsAtPath(path)) {
                result.addObject(l);
            } else {
                result.addObject(download() ? n : l);
            }
        }
        std::lock_guard<std::mutex> lock(statusMutex_);
        px::Dictionary c = latestCacheStatusInfo_["cache"].dictionary();
        c.setObjectForKey(result, "modules");
        latestCacheStatusInfo_.setObjectForKey(c, "cache");
    }

    px::Dictionary latest;
    {
        std::lock_guard<std::mutex> lock(statusMutex_);
        latest = latestCacheStatusInfo_;
    }
    onMainSync([latest] {
        auto ud = defaults();
        ud->setObjectForKey(latest, kCacheStatusKey);
        ud->synchronize();
    });
    std::lock_guard<std::mutex> lock(statusMutex_);
    localCacheStatusInfo_ = px::Dictionary();
    latestCacheStatusInfo_ = px::Dictionary();
    return true;
}

void KIRUCacheService::syncAllWebContent() {
    std::lock_guard<std::mutex> lock(statusMutex_);
    px::Array result;
    for (const px::Value& n : modulesOf(latestCacheStatusInfo_))
        if (syncWebContentByDownloadUrlModuleHash(px::URL::URLWithString(n["download_url"].stringValue()), idOf(n),
                                                  n["hash"].stringValue()))
            result.addObject(n);
    px::Dictionary c = latestCacheStatusInfo_["cache"].dictionary();
    c.setObjectForKey(result, "modules");
    latestCacheStatusInfo_.setObjectForKey(c, "cache");
}

// ---- modules and pages ----------------------------------------------------------------------

bool KIRUCacheService::isAllowedModuleURL(const px::URLRef& url) {
    if (!url || url->scheme().lowercaseString() != "https") return false;
    const px::String host = url->host().lowercaseString();
    for (const px::Value& h : KIRUSettings::shared()->valueForSetting("moduleHosts").array())
        if (h.stringValue().lowercaseString() == host) return true;
    return false;
}

bool KIRUCacheService::syncWebContentByDownloadUrlModuleHash(const px::URLRef& url, const px::String& moduleId,
                                                             const px::String& hash) {
    const px::String path = KIRUUtils::pathForModuleId(moduleId);
    if (path.isEmpty() || hash.isEmpty() || !isAllowedModuleURL(url)) return false;
    auto request = px::net::URLRequest::create(url, px::net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData);
    px::net::HTTPURLResponseRef response;
    px::ErrorRef error;
    const px::Data data = px::net::HTTPClient::shared()->sendSynchronousRequest(request, &response, &error);
    if (error || data.isNil() || data.length() == 0) return false;
    const px::String text = data.utf8String();
    if (text.isNil() || KIRUStringAdditions::kiru_md5Encrypt(text) != hash) return false;
    createFileIfDoesntExist(path);
    if (!files()->writeData(px::Data::fromString(text.utf8()), path, true)) return false;
    setPageInfoValueModuleId(text, moduleId);
    return true;
}

void KIRUCacheService::createFileIfDoesntExist(const px::String& path) {
    if (path.isEmpty() || files()->fileExistsAtPath(path)) return;
    const px::String folder = path.stringByDeletingLastPathComponent();
    if (!folder.isEmpty()) files()->createDirectoryAtPath(folder, true);
}

px::String KIRUCacheService::marker() { return "<link href=\"\" type=text/css rel=stylesheet id=product-skin>"; }

void KIRUCacheService::setPageInfoValueModuleId(const px::String& page, const px::String& moduleId) {
    if (page.isNil() || moduleId.isNil()) return;
    px::String style;
    const px::String cssPath = px::storage::Bundle::mainBundle()->pathForResource("kiru-custom-style", "css");
    if (!cssPath.isEmpty()) {
        const px::String css = files()->contentsAtPath(cssPath).utf8String();
        const px::String logo = bundleImageBase64("kiru-nav-top-logo");
        const px::String back = bundleImageBase64("kiru-nav-back-btn-bg");
        if (css.isNil() || logo.isNil() || back.isNil()) {
            // The library's diagnostic log has no effect: the page keeps its marker.
            style = marker();
        } else {
            style = "<style type=\"text/css\">" +
                    css.stringByReplacingOccurrencesOfString("[pass_header_logo_img]", "data:image/png;base64," + logo)
                        .stringByReplacingOccurrencesOfString("[pass_header_back_btn_bg_img]",
                                                              "data:image/png;base64," + back) +
                    "</style>";
        }
    }
    const px::String injected = page.stringByReplacingOccurrencesOfString(marker(), style.isEmpty() ? marker() : style);
    std::lock_guard<std::recursive_mutex> lock(pageMutex_);
    cachePageInfo_->setObjectForKey(injected, moduleId);
}

px::String KIRUCacheService::loadCachePage(const px::String& moduleId) {
    if (moduleId.isNil()) return {};
    {
        std::lock_guard<std::recursive_mutex> lock(pageMutex_);
        const px::String cached = cachePageInfo_->objectForKey(moduleId).string();
        if (!cached.isEmpty()) return cached;
    }
    const px::String path = KIRUUtils::pathForModuleId(moduleId);
    const px::String fromFile = path.isEmpty() ? px::String() : files()->contentsAtPath(path).utf8String();
    if (!fromFile.isEmpty()) {
        setPageInfoValueModuleId(fromFile, moduleId);
    } else {
        const px::String bundled = px::storage::Bundle::mainBundle()->pathForResource(
            KIRUUtils::bundleModuleNameForModuleId(moduleId), "html");
        const px::String page = bundled.isEmpty() ? px::String() : files()->contentsAtPath(bundled).utf8String();
        if (!page.isEmpty()) setPageInfoValueModuleId(page, moduleId);
    }
    std::lock_guard<std::recursive_mutex> lock(pageMutex_);
    return cachePageInfo_->objectForKey(moduleId).string();
}

void KIRUCacheService::syncCachePage() {
    for (const px::Value& m : modulesOf(defaults()->dictionaryForKey(kCacheStatusKey).dictionary()))
        loadCachePage(idOf(m));
}

void KIRUCacheService::clearCachePage() {
    std::lock_guard<std::recursive_mutex> lock(pageMutex_);
    cachePageInfo_->removeAllObjects();
}

}  // namespace qxw
