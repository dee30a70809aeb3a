/*
 * Free helpers for storing, signing, measuring and sending tracker data, and for finding its
 * settings and hosts. They keep no state of their own and read shared objects such as the memory
 * cache, the bundles and the user defaults. Failures come back as a nil string, a null value or 0,
 * so callers have to test results. encodeDocument and decodeDocument are a pair, and a change to
 * one format step needs its mirror in the other.
 */
#include "tracker/Utils/QXWalletTrackerSupport.h"

#include <px/base/Base64.h>
#include <px/base/Exception.h>
#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/base/URL.h>
#include <px/dispatch/Queue.h>
#include <px/storage/Bundle.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>

#include "commonlogic/Service/QXWalletConfigURLImpl.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Network/QXWalletHttpRequest.h"
#include "security/Utils/SystemInfo/QXWalletSHA1MD5.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

namespace qxw::trackersupport {

px::String netPoint() {
    auto info = QXWalletSystemInfo::shareSystemInfo();
    px::String p = info ? info->netPoint() : px::String();
    return p.isNil() ? px::String::empty() : p;
}

// A missing cache looks the same as a missing key: null here, false in memoryHas.
px::Value memoryValue(const px::String& key) {
    auto cache = QXWalletMemoryCache::defaultCache();
    return cache ? cache->objectForKey(key) : px::Value();
}

bool memoryHas(const px::String& key) {
    auto cache = QXWalletMemoryCache::defaultCache();
    return cache && cache->containsKey(key);
}

px::String prettyJSON(const px::Value& v) {
    px::ErrorRef error;
    px::String text = px::JSONSerialization::stringWithJSONObject(v, px::JSONSerialization::PrettyPrinted, &error);
    if (text.isNil()) {
        px::log::warning("catch exception json serialization,%@", error ? error->localizedDescription() : px::String());
    }
    return text;
}

// Nil means the document could not be serialized, so a caller can tell that from real output
// before writing or sending it.
px::String encodeDocument(const px::Dictionary& document) {
    px::String json = prettyJSON(px::Value(document));
    if (json.isNil()) return px::String();
    return px::Base64::encode(px::Data::fromString(json.utf8()));
}

// Undoes Base64 first, then JSON. Empty data, bad text and a root that is not a dictionary, such
// as an array, all end as null.
px::Value decodeDocument(const px::Data& data) {
    if (data.isNil() || data.length() == 0) return px::Value();
    px::String text = px::String::fromUtf8Bytes(data.bytes(), data.length());
    if (text.isNil() || text.isEmpty()) return px::Value();
    px::Data json = px::Base64::decode(text);
    if (json.isNil() || json.length() == 0) return px::Value();
    px::Value root = px::JSONSerialization::JSONObjectWithData(json);
    return root.isDictionary() ? root : px::Value();
}

// The salt goes after the text, and a nil salt signs the text alone. Changing the order changes
// every signature.
px::String signText(const px::String& text, const px::String& salt) {
    return QXWalletSHA1MD5::md5(text + (salt.isNil() ? px::String::empty() : salt));
}

// An estimate of compact JSON size that avoids serializing. Strings add 2 for quotes, elements 1
// for a comma, and other scalars count as a flat 8: ["abc", 5] gives 2 + (5 + 1) + (8 + 1) = 17.
// Escapes, pretty-print whitespace and Base64 growth are not counted.
std::size_t approximateSize(const px::Value& v) {
    switch (v.kind()) {
    case px::Value::Kind::String:
        return v.string().utf8Length() + 2;
    case px::Value::Kind::Array: {
        std::size_t n = 2;
        for (const auto& e : v.array()) n += approximateSize(e) + 1;
        return n;
    }
    case px::Value::Kind::Dictionary:
        return approximateSize(v.dictionary());
    case px::Value::Kind::Object: {
        // An object that holds a container is wrapped again as a plain value, so its contents are
        // measured instead of counting as 8.
        if (v.isArray() || v.isDictionary()) {
            return v.isArray() ? approximateSize(px::Value(v.array())) : approximateSize(px::Value(v.dictionary()));
        }
        return 8;
    }
    default:
        return 8;
    }
}

// The 4 per key stands for two quotes, a colon and a comma: {"id":"abc"} gives 2 + (2 + 4 + 5) =
// 13.
std::size_t approximateSize(const px::Dictionary& d) {
    std::size_t n = 2;
    for (const auto& [k, e] : d) n += k.utf8Length() + 4 + approximateSize(e);
    return n;
}

// Returns the text unchanged when it is an https URL with a host, otherwise nil. The scheme may be
// in any letter case.
px::String httpsURLText(const px::Value& candidate) {
    const px::String text = candidate.string();
    if (text.isNil() || text.isEmpty()) return px::String();
    auto url = px::URL::URLWithString(text);
    if (!url) return px::String();
    if (url->scheme().lowercaseString() != px::String("https") || url->host().isNil() || url->host().isEmpty())
        return px::String();
    return text;
}

// Decided at run time by the presence of the settings bundle, not by a compile flag.
bool isDeveloperBuild() {
    auto constant = TulvanWalletCommonLogicConstant::shareConstant();
    return constant && constant->isSettingsBundleExist();
}

void registerSettingsDefaults() {
    if (!px::storage::Bundle::settingsBundle()) return;
    auto ud = px::storage::UserDefaults::standardUserDefaults();
    ud->registerDefaults(QXWalletSettingsBundleRegistration());
    ud->synchronize();
}

// The main bundle wins over the resource bundle. The test is for nil, so an empty string in the
// main bundle still hides the other value.
px::String setting(const px::String& key) {
    for (const auto& bundle : {px::storage::Bundle::mainBundle(), px::storage::Bundle::resourceBundle()}) {
        if (!bundle) continue;
        const px::Value list = bundle->propertyListNamed("tracker");
        const px::String value = list[key].string();
        if (!value.isNil()) return value;
    }
    return px::String();
}

// Falls back to the public host when the configured root fails the https check. The result ends in
// a slash, so paths are appended without a leading one.
px::String payServiceRoot() {
    auto constant = TulvanWalletCommonLogicConstant::shareConstant();
    px::String root = constant ? constant->payApiHttpsHost() : px::String();
    if (httpsURLText(px::Value(root)).isNil()) root = kQXWalletPublicPayApiHttpsHost;
    return root.hasSuffix("/") ? root : root + "/";
}

void sendForm(const px::String& url, const std::vector<std::pair<px::String, px::String>>& fields, FormDone done) {
    auto target = px::URL::URLWithString(url);
    if (!target) {
        // Reported through the main queue so that done does not run inside the sendForm call, even
        // for a bad URL.
        px::dispatch::Queue::main()->async([done] {
            done(0, px::Data(), px::Error::create(kQXWalletHttpRequestErrorDomain, kQXWalletHttpRequestErrorBadURL));
        });
        return;
    }
    auto request = QXWalletHttpRequest::requestWithURL(target);
    for (const auto& [key, value] : fields) request->addPostValueForKey(value, key);
    request->setValidatesSecureCertificate(true);
    request->setTimeOutSeconds(30);
    // The request lives until one of its blocks has run.
    auto holder = std::make_shared<QXWalletHttpRequestRef>(request);
    // Holder and blocks keep the request alive in a cycle, which the reset breaks, while r holds
    // it until done returns. A second block would find holder empty and skip done. An HTTP error
    // status arriving here carries a null error, so done must check the status too.
    request->setCompletionBlock([holder, done] {
        auto r = *holder;
        holder->reset();
        if (r) done(r->responseStatusCode(), r->responseData(), nullptr);
    });
    request->setFailedBlock([holder, done] {
        auto r = *holder;
        holder->reset();
        if (r) done(0, px::Data(), r->error());
    });
    request->startAsynchronous();
}

// 0 stands for a nil or empty path, a missing file and an empty file alike.
uint64_t fileSizeAtPath(const px::String& path) {
    if (path.isNil() || path.isEmpty()) return 0;
    auto fm = px::storage::FileManager::defaultManager();
    if (!fm->fileExistsAtPath(path)) return 0;
    return static_cast<uint64_t>(fm->attributesOfItemAtPath(path)[px::storage::kFileSize].integerValue());
}

}  // namespace qxw::trackersupport
