#pragma once
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// A time-based check value of the offline channel: MD5 of the current 5-second time mark
// interleaved with the build's check secret.
class TulvanWalletOfflineCheckTokenManager : public px::Object {
    PX_CLASS("TulvanWalletOfflineCheckTokenManager")
    // 32 lower-case hexadecimal digits; 32 zeros when the secret cannot be built.
    static px::String getSafeToken();

protected:
    TulvanWalletOfflineCheckTokenManager() = default;
};

}  // namespace qxw
