#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>
#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Date.h>
#include <px/base/Format.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw::trackersupport {

inline double nowSeconds() { return px::Date::now().timeIntervalSince1970(); }
inline long long nowMs() { return static_cast<long long>(nowSeconds() * 1000.0); }
inline px::String msText(long long ms) { return px::format("%lld", ms); }
inline px::String nowMsText() { return msText(nowMs()); }

// The device's network point ("WIFI", "WWAN" or ""), never nil.
px::String netPoint();
// A memory-cache value (nil when absent).
px::Value memoryValue(const px::String& key);
bool memoryHas(const px::String& key);

// Pretty-printed JSON text of a value; nil when it cannot be written (logged as the tracker's
// serialisation failure).
px::String prettyJSON(const px::Value& v);
// The upload document: pretty JSON, UTF-8, Base64 (no line breaks); nil when it cannot be built.
px::String encodeDocument(const px::Dictionary& document);
// The reverse for file contents: UTF-8 text → Base64 → JSON dictionary; nil on any failure.
px::Value decodeDocument(const px::Data& data);
// Lower-case MD5 of the text immediately followed by the salt.
px::String signText(const px::String& text, const px::String& salt);

// A rough size in bytes of a record as it is written (texts and numbers of every entry). The
// stores keep each in-memory list under their load limit with it.
std::size_t approximateSize(const px::Value& v);
std::size_t approximateSize(const px::Dictionary& d);

// A URL text the tracker may send to: an https URL with a host; nil otherwise.
px::String httpsURLText(const px::Value& candidate);
// Developer builds are those that ship the developer settings (Settings.bundle with Root.plist).
bool isDeveloperBuild();
// Registers the defaults of the main bundle's Settings.bundle "Root.plist" (nothing without it).
void registerSettingsDefaults();
// The tracker's settings from "tracker.plist" of the resource bundle (nil when absent).
px::String setting(const px::String& key);
// The payment service's https root ("https://host/"), from the host configuration.
px::String payServiceRoot();

// Sends a form (POST with fields, else GET) over the form-request client with certificate
// validation and an overall deadline, and calls done on the main queue with the HTTP status
// and body, or with the error (status 0) when the exchange failed.
using FormDone = std::function<void(long status, const px::Data& body, const px::ErrorRef& error)>;
void sendForm(const px::String& url, const std::vector<std::pair<px::String, px::String>>& fields, FormDone done);
// The size of a cached file, 0 when missing.
uint64_t fileSizeAtPath(const px::String& path);

}  // namespace qxw::trackersupport
