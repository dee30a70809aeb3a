#pragma once
#include <memory>
#include <optional>

#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// What the token storage needs of the SDK's entry layer to name the current user. The main
// manager provides it as the session's `QXWalletOTPLoginSource` singleton (Session::provide or
// Session::setFactory); without one no user is known and nothing is stored or read.
class QXWalletOTPLoginSource {
public:
    virtual ~QXWalletOTPLoginSource() = default;
    // The host delegate's login information for the current product line (its answer to
    // `QXWalletLoginInfo:` with the tpl of the user-info manager); std::nullopt when the
    // delegate does not answer that question (or there is no delegate).
    virtual std::optional<px::Value> hostLoginInfo() = 0;
    // The main manager's own user id (`qxWalletUid`); nil when it has none.
    virtual px::String qxWalletUid() = 0;

    // The session's source; nullptr when none is provided.
    static std::shared_ptr<QXWalletOTPLoginSource> current();
};

}  // namespace qxw
