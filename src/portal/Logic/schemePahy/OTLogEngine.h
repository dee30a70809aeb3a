#pragma once
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// The small event log of scheme pays: events go to the payment server's event
// statistics page, signed, on a background queue; answers are ignored.
inline constexpr const char* kOTEventID = "event";
inline constexpr const char* kOTEventSpNo = "sp_no";
inline constexpr const char* kOTEventOrderNo = "order_no";
inline constexpr const char* kOTEventUA = "ua";
inline constexpr const char* kOTEventResult = "result";
inline constexpr const char* kOTEventVersion = "version";
inline constexpr const char* kOTEventCaller = "caller";
inline constexpr const char* kOTEventPayChannel = "pay";
inline constexpr const char* kOTEventIsLoing = "is_login";
// User default overriding the event server's address (HTTPS only).
inline constexpr const char* kOTLogServerURLKey = "kOTLogServerURL";
// The event settings in the portal's resource bundle: "eventServerHost" (host[:port]) and
// "eventSignSuffix" (the signing key).
inline constexpr const char* kOTEventSettingsName = "schemePayEvent";
inline constexpr const char* kOTEventPath = "o2o/0/sdk_event_stat/0";

// Stores the value's text form ("" for a missing value) under the key.
void OTSetKVPair(const px::String& key, const px::Value& value, px::Dictionary& dictionary);
// Sends the event asynchronously.
void OTPostEvent(const px::Dictionary& event);
// The event's address: the base URL, "?" and the signed parameters (the base alone for none).
px::String OT_QWURLGetRequestPath(const px::String& url, const px::Dictionary& event);
// The signed parameter text of an event.
px::String OT_QWURLEncodeDictionary(const px::Dictionary& event);
// Percent-escapes every key and value.
px::Dictionary OT_QWURLEncodeParamters__(const px::Dictionary& event);
// Escapes everything but ASCII letters, digits, "-", "_" and "."; "" when it cannot.
px::String OT_QWStringEncodeURL(const px::String& text);
// Lower-case hexadecimal MD5 of the UTF-8 text.
px::String OT_QWMD5(const px::String& text);
// The event server's base address from the settings; nil when it is not configured.
px::String OTEventBaseURL();

}  // namespace qxw
