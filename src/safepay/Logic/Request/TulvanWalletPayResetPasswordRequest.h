#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayPasswordRequest.h"

namespace qxw {

// Resets the payment password with the data of one of the user's cards.
class TulvanWalletPayResetPasswordRequest : public TulvanWalletPayPasswordRequest {
    PX_CLASS("TulvanWalletPayResetPasswordRequest")
    static std::shared_ptr<TulvanWalletPayResetPasswordRequest> create();
    static void registerClass();

    px::String path() const override { return "_u/wireless/reset_pass/"; }

protected:
    TulvanWalletPayResetPasswordRequest() = default;
    px::Dictionary buildParams(const ModifyMobilePasswordInfo& info) const override;
};

using TulvanWalletPayResetPasswordRequestRef = std::shared_ptr<TulvanWalletPayResetPasswordRequest>;

}  // namespace qxw
