#pragma once
#include <cstdint>
#include <px/base/Format.h>
#include <px/base/String.h>
#include <px/base/Value.h>

#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

// Small builders for the form parameters of the payment requests.
namespace qxw::payparams {

// Writes a value; a nil value removes the key (so an inherited entry does not survive).
inline void put(px::Dictionary& d, const char* key, const px::Value& v) { d.setObjectForKey(v, key); }

// Writes a value only when it is present.
inline void putPresent(px::Dictionary& d, const char* key, const px::Value& v) {
    if (!v.isNil()) d.setObjectForKey(v, key);
}

// Writes a text only when it is not empty.
inline void putNotEmpty(px::Dictionary& d, const char* key, const px::String& s) {
    if (!s.isEmpty()) d.setObjectForKey(s, key);
}

// The text, or "" for nil.
using ::qxw::QXWalletStringAdditions::orEmpty;

// A decimal number as text.
inline px::String decimal(int64_t n) { return px::format("%lld", static_cast<long long>(n)); }

// A fresh seed of the payment helpers ("%u%u%u" of three secure 32-bit numbers), drawn once per
// parameter build.
inline px::String freshSeed() { return qxw::QXWalletPaySDKPublic::safePaySeed(); }

// Password digests on the wire (upper-case hexadecimal MD5 chains of the payment helpers):
// the unsalted digest U(M(U(M(p)))) ...
inline px::String passwordDigest(const px::String& p) { return qxw::QXWalletPaySDKPublic::passwordDigest(p); }
// ... the salted digest U(M(unsalted followed by the seed)), nil for no password (so its key
// stays out) ...
inline px::String saltedPasswordDigest(const px::String& p, const px::String& seed) {
    if (p.isNil()) return px::String();
    return qxw::QXWalletPaySDKPublic::saltedDigest(passwordDigest(p), seed);
}
// ... and the lower-case M(M(p)) of the payment-service password.
inline px::String pspPasswordDigest(const px::String& p) {
    using P = qxw::QXWalletPaySDKPublic;
    return P::safePayMD5(P::safePayMD5(p));
}
// The text encrypted for the server; nil for nil.
inline px::String enc(const px::String& s) {
    return s.isNil() ? px::String() : qxw::TulvanWalletEncrypt::safePayEncrypt(s);
}

}  // namespace qxw::payparams
