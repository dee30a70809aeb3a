#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayPasswordRequest.h"

namespace qxw {

// Verifies the payment password the user typed.
class TulvanWalletPayMobilePasswordVerifyRequest : public TulvanWalletPayPasswordRequest {
    PX_CLASS("TulvanWalletPayMobilePasswordVerifyRequest")
    static std::shared_ptr<TulvanWalletPayMobilePasswordVerifyRequest> create();
    static void registerClass();

    px::String path() const override { return "_u/wireless/mobile_password_verify"; }

protected:
    TulvanWalletPayMobilePasswordVerifyRequest() = default;
    px::Dictionary buildParams(const ModifyMobilePasswordInfo& info) const override;
};

using TulvanWalletPayMobilePasswordVerifyRequestRef = std::shared_ptr<TulvanWalletPayMobilePasswordVerifyRequest>;

}  // namespace qxw
