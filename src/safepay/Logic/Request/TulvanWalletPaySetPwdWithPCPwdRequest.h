#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayPasswordRequest.h"

namespace qxw {

// Sets the payment password after a check of the PC-site password.
class TulvanWalletPaySetPwdWithPCPwdRequest : public TulvanWalletPayPasswordRequest {
    PX_CLASS("TulvanWalletPaySetPwdWithPCPwdRequest")
    static std::shared_ptr<TulvanWalletPaySetPwdWithPCPwdRequest> create();
    static void registerClass();

    px::String path() const override { return "_u/wireless/mobile_password_create"; }

protected:
    TulvanWalletPaySetPwdWithPCPwdRequest() = default;
    px::Dictionary buildParams(const ModifyMobilePasswordInfo& info) const override;
};

using TulvanWalletPaySetPwdWithPCPwdRequestRef = std::shared_ptr<TulvanWalletPaySetPwdWithPCPwdRequest>;

}  // namespace qxw
