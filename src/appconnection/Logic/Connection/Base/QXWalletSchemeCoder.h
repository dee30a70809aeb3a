#pragma once
#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>

namespace qxw {

// The URL form of app-to-app requests and answers:
//   <scheme>://<fixed host>/<method>#<Base64 of the JSON payload, unescaped>
// The payload holds "kQWSourceApp" (this application's identity) and
// "kQWParameters" (the parameters, when there are any).
class QXWalletSchemeCoder {
public:
    // Nil (with *error set) when the payload cannot be written as JSON or the text is no URL.
    static px::URLRef encodeWithSchemeMethodParamsError(const px::String& scheme, const px::String& method,
                                                        const px::Value& params, px::ErrorRef* error = nullptr);
    // The payload of a URL; nil when it cannot be read. Never fills the error.
    static px::Value decodeWithInfoError(const px::URLRef& url, px::ErrorRef* error = nullptr);
};

}  // namespace qxw
