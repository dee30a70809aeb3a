#pragma once
#include <functional>
#include <px/base/Value.h>

namespace qxw {

// The stored fingerprint-payment information, as the fingerprint module keeps
// it. Requests of this module ask it without linking that module: the
// fingerprint module installs its implementation as the session's
// `QXWalletFingerprintInfoSource` singleton (Session::setFactory) at start;
// without one, no fingerprint information exists.
class QXWalletFingerprintInfoSource {
public:
    virtual ~QXWalletFingerprintInfoSource() = default;
    // Calls `callback` before returning with the stored information (a
    // dictionary with the texts "tokenCode" and "serialNum"), or nil when none
    // is stored.
    virtual void fingerprintInfoIsExist(const std::function<void(const px::Value&)>& callback) = 0;

    // The session's source; nullptr when no module provides one.
    static std::shared_ptr<QXWalletFingerprintInfoSource> current();
};

}  // namespace qxw
