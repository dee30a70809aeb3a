#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayPasswordRequest.h"

namespace qxw {

// Resets the payment password with the token of a checked SMS code.
class TulvanWalletPayResetPasswordBySMSRequest : public TulvanWalletPayPasswordRequest {
    PX_CLASS("TulvanWalletPayResetPasswordBySMSRequest")
    static std::shared_ptr<TulvanWalletPayResetPasswordBySMSRequest> create();
    static void registerClass();

    px::String path() const override { return "cashdesk/wireless/reset_pwd_by_sms"; }

protected:
    TulvanWalletPayResetPasswordBySMSRequest() = default;
    px::Dictionary buildParams(const ModifyMobilePasswordInfo& info) const override;
};

using TulvanWalletPayResetPasswordBySMSRequestRef = std::shared_ptr<TulvanWalletPayResetPasswordBySMSRequest>;

}  // namespace qxw
