#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class ModifyMobilePasswordInfo;

// Reads the two payment-password answers that carry a session key.
class TulvanWalletSafePayPasswordParser : public px::Object {
    PX_CLASS("TulvanWalletSafePayPasswordParser")
    static void registerClass();

    // A new info whose sess_key is the answer's "content" (unset when that is null or absent).
    static std::shared_ptr<ModifyMobilePasswordInfo> parseCheckMobilePasswordResponse(const px::Value& answer);
    // content "session_key", or nil.
    static px::String parsePCPasswordSessionKey(const px::Value& answer);

protected:
    TulvanWalletSafePayPasswordParser() = default;
};

}  // namespace qxw
