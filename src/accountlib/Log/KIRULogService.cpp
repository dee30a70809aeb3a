/*
 * Sends usage pings as https requests with the fields in the query string, and does not look at
 * the outcome. The requests block, so they run on one serial queue, which keeps callers free and
 * the pings in the order they were queued. Named pings gather their fields on the caller's thread,
 * item and silent-login pings on the queue. Queued blocks hold the service weakly, so pings still
 * waiting when it goes away are dropped.
 */
#include "accountlib/Log/KIRULogService.h"

#include <cmath>
#include <string>

#include <px/base/Date.h>
#include <px/base/Format.h>
#include <px/net/HTTPClient.h>
#include <px/net/URLRequest.h>
#include <px/system/App.h>
#include <px/system/Session.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Device/KIRUDeviceInfoHelper.h"
#include "accountlib/Device/KiruUIDManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"

namespace qxw {

namespace {
using QXWalletStringAdditions::orEmpty;

// Nil without a current session or app; addCommonFields passes that through orEmpty, while the
// silent-login ping leaves the field out.
px::String appVersion() {
    if (auto session = px::system::Session::current(); session && session->app())
        return session->app()->objectForInfoDictionaryKey("CFBundleShortVersionString").string();
    return {};
}

// Rounds down: 1700000000.9 gives "1700000000".
px::String wholeSeconds() {
    return px::String(std::to_string(static_cast<long long>(std::floor(px::Date::now().timeIntervalSince1970()))));
}

// The fields every named and item ping carries.
void addCommonFields(px::Dictionary& params, const px::String& name, const px::String& interface,
                     const px::String& cuid) {
    // These writes replace entries of the same key already in params. The interface decides the
    // device info in "di": item pings give an endpoint path, named pings their own name.
    auto manager = KIRUMainManager::sharedManager();
    params.setObjectForKey("111", "pid");
    params.setObjectForKey("1023", "type");
    params.setObjectForKey("ios", "device");
    params.setObjectForKey("mobilesdk_enhanced", "clientfrom");
    params.setObjectForKey(orEmpty(manager->tpl()), "tpl");
    params.setObjectForKey(orEmpty(manager->version()), "sdk_version");
    params.setObjectForKey(orEmpty(appVersion()), "app_version");
    params.setObjectForKey(orEmpty(cuid), "cuid");
    params.setObjectForKey(orEmpty(name), "name");
    params.setObjectForKey(orEmpty(KIRUDeviceInfoHelper::deviceInfoStringWithInterface(interface)), "di");
    params.setObjectForKey(wholeSeconds(), "v");
}
}  // namespace

std::shared_ptr<KIRULogService> KIRULogService::create() {
    auto s = std::shared_ptr<KIRULogService>(new KIRULogService());
    s->init();
    return s;
}

std::shared_ptr<KIRULogService> KIRULogService::sharedInstance() {
    return px::system::session().singleton<KIRULogService>();
}

void KIRULogService::init() {
    logQueue_ = px::dispatch::Queue::createSerial("com.tulvan.kiru.monitor");
    // This array and situationArray_ are read with the same index, so an entry must be added to
    // both at the same place: item 2 sends "pv_slogin" with "/v2/kiru/getdpass".
    nameArray_ = px::Array{"pv_login", "num_login_va", "pv_slogin", "num_slogin_va",
                           "pv_reg",   "num_reg_va",   "pv_qreg",   "num_qreg_va"};
    situationArray_ =
        px::Array{"/v2/kiru/login",        "/v2/kiru/login",        "/v2/kiru/getdpass",  "/v2/kiru/getdpass",
                  "/v2/kiru/applyregcode", "/v2/kiru/applyregcode", "/v2/kiru/reg/quick", "/v2/kiru/reg/quick"};
}

// Keys and values are encoded one by one before "=" and "&" are put between them, so the
// separators themselves stay bare. Two entries a: 1 and b: 2 give "a=1&b=2", in the dictionary's
// own order; no entries give an empty text.
px::String KIRULogService::queryFromDictionary(const px::Value& dictionary) {
    px::String query = px::String::empty();
    bool first = true;
    for (const auto& [key, value] : dictionary.dictionary()) {
        if (!first) query += "&";
        first = false;
        query +=
            KIRUStringAdditions::kiru_urlEncode(key) + "=" + KIRUStringAdditions::kiru_urlEncode(value.stringValue());
    }
    return query;
}

// Used by the item and silent-login pings. The named pings take the shared id as it is, without
// this fallback.
px::String KIRULogService::cuidWithFallback() {
    const px::String cuid = KIRULoginShareService::sharedInstance()->KIRUUDID();
    if (!cuid.isEmpty()) return cuid;
    return KIRUStringAdditions::kiru_md5Encrypt(KiruUIDManager::sharedInstance()->readUIDValue());
}

// Blocks until the request ends, so call it only on logQueue_. A slow host then delays later pings
// but not the app.
void KIRULogService::send(const px::Value& params) {
    const px::String host = KIRUSettings::shared()->stringForSetting("statisticsHost");
    // An empty host setting switches all pings off.
    if (host.isEmpty()) return;
    // Statistics go over https like every other request of the library.
    const px::String url = "https://" + host + "/v.gif?" + queryFromDictionary(params);
    // The local cache is bypassed so that a repeated address still reaches the server and is
    // counted.
    auto request = px::net::URLRequest::create(url, px::net::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, 60);
    // Neither a response nor an error is asked for, so a failed ping is lost and not sent again.
    px::net::HTTPClient::shared()->sendSynchronousRequest(request, nullptr, nullptr);
}

void KIRULogService::sendLogForName(const px::String& name) { sendLogForNameExtraParams(name, px::Value()); }

void KIRULogService::sendLogForNameExtraParams(const px::String& name, const px::Value& extraParams) {
    px::Dictionary params;
    // Extra fields go in first so that the common ones win: an extra "name" or "cuid" is
    // overwritten. The empty value from sendLogForName adds nothing.
    for (const auto& [key, value] : extraParams.dictionary()) params.setObjectForKey(value, key);
    addCommonFields(params, name, name, KIRULoginShareService::sharedInstance()->KIRUUDID());
    std::weak_ptr<KIRULogService> weak = self<KIRULogService>();
    // The block takes a copy of the finished parameters, so "v" holds the time of the call even
    // when the ping waits behind others.
    logQueue_->async([weak, params] {
        if (auto s = weak.lock()) s->send(params);
    });
}

void KIRULogService::enhancedLogForItem(unsigned long item) {
    // The eight items are 0 to 7; a larger number is ignored without a ping. The check on this
    // array covers situationArray_ too, as both have the same length.
    if (item >= nameArray_.count()) return;
    const px::String name = nameArray_[item].string(), interface = situationArray_[item].string();
    std::weak_ptr<KIRULogService> weak = self<KIRULogService>();
    logQueue_->async([weak, name, interface] {
        auto s = weak.lock();
        if (!s) return;
        px::Dictionary params;
        // Gathered on the queue, so the id lookup does not hold up the caller, and "v" is the time
        // this block runs, not the time of the call.
        addCommonFields(params, name, interface, cuidWithFallback());
        s->send(params);
    });
}

// Builds its own set of fields instead of using addCommonFields: there is no "di" or "clientfrom",
// and empty values are omitted where the other pings send them as empty texts.
void KIRULogService::silentLoginLog() {
    std::weak_ptr<KIRULogService> weak = self<KIRULogService>();
    logQueue_->async([weak] {
        auto s = weak.lock();
        if (!s) return;
        auto manager = KIRUMainManager::sharedManager();
        px::Dictionary params{{"pid", "111"}, {"type", "1023"}, {"device", "ios"}, {"name", "silent_login_share"}};
        // Fields without a value are left out.
        auto put = [&](const char* key, const px::String& v) {
            if (!v.isEmpty()) params.setObjectForKey(v, key);
        };
        put("tpl", manager->tpl());
        put("app_version", appVersion());
        put("sdk_version", manager->version());
        put("cuid", cuidWithFallback());
        params.setObjectForKey("silent", "login_share_strategy");
        // Keeps six decimals, for example "1700000000.250000", where the other pings send whole
        // seconds.
        params.setObjectForKey(px::format("%f", px::Date::now().timeIntervalSince1970()), "v");
        s->send(params);
    });
}

void KIRULogService::sendLogoutLog() { sendLogForName("sdk_api_logout"); }
void KIRULogService::sendOnePasswordClickLog() { sendLogForName("sdk_api_onepassword_click"); }
void KIRULogService::sendOnePasswordAutoSubmitLog() { sendLogForName("sdk_api_onepassword_auto_submit"); }

// The code goes out as decimal text with its sign, so -1202 is sent as "-1202". The three SSL
// error pings with a code differ only in their name.
void KIRULogService::sendSSLErrInterfaceLogWithErrCode(long errCode) {
    sendLogForNameExtraParams("sslerr_interface", px::Dictionary{{"na_err_code", px::String(std::to_string(errCode))}});
}

void KIRULogService::sendSSLErrViewLogWithErrCode(long errCode) {
    sendLogForNameExtraParams("sslerr_view", px::Dictionary{{"na_err_code", px::String(std::to_string(errCode))}});
}

void KIRULogService::sendSSLErrConfigWithErrCode(long errCode) {
    sendLogForNameExtraParams("sslerr_config", px::Dictionary{{"na_err_code", px::String(std::to_string(errCode))}});
}

void KIRULogService::sendSSLErrDateCancelLog() { sendLogForName("sslerr_date_cancel"); }
void KIRULogService::sendSSLErrDateSettingLog() { sendLogForName("sslerr_date_setting"); }
void KIRULogService::sendNativeOverrideWebLog() { sendLogForName("w2na_na"); }

}  // namespace qxw
