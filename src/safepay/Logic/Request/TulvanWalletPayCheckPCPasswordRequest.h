#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayPasswordRequest.h"

namespace qxw {

// Checks the password of the PC site.
class TulvanWalletPayCheckPCPasswordRequest : public TulvanWalletPayPasswordRequest {
    PX_CLASS("TulvanWalletPayCheckPCPasswordRequest")
    static std::shared_ptr<TulvanWalletPayCheckPCPasswordRequest> create();
    static void registerClass();

    px::String path() const override { return "_u/wireless/pc_password_check"; }

protected:
    TulvanWalletPayCheckPCPasswordRequest() = default;
    px::Dictionary buildParams(const ModifyMobilePasswordInfo& info) const override;
};

using TulvanWalletPayCheckPCPasswordRequestRef = std::shared_ptr<TulvanWalletPayCheckPCPasswordRequest>;

}  // namespace qxw
