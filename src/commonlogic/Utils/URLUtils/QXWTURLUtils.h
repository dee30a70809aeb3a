#pragma once
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// Percent-escapes the UTF-8 bytes of everything but ASCII letters, digits, "-", "_" and ".";
// nil for nil.
px::String QXWTEncodeURL(const px::String& text);
// The URL, "?" unless it already ends with one, then the parameter text without one leading "?".
px::String QXWTURLJoinParamterString(const px::String& url, const px::String& paramters);
// "name=value" pairs joined with "&" in the dictionary's order, neither side escaped (the caller
// escapes what needs it); "" for an empty dictionary.
px::String QXWTURLParamterDictionary(const px::Dictionary& dictionary);
// Base and component with exactly one "/" between them; nil for a nil base, the base for a nil
// component.
px::String QXWTURLAppendPathComponent(const px::String& base, const px::String& component);
// Whether the URL's host and port are those of one of the configured wallet and payment hosts
// (the payment API's HTTPS and HTTP hosts, the app-pay hosts, the life-pay and aggregated-pay
// hosts). Only such URLs get the login and the session key.
bool QXWTIsWalletHostURL(const px::String& url);

}  // namespace qxw
