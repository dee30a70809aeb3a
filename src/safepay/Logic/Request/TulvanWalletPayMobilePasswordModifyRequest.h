#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayPasswordRequest.h"

namespace qxw {

// Changes the payment password, with the session key of the old password's check.
class TulvanWalletPayMobilePasswordModifyRequest : public TulvanWalletPayPasswordRequest {
    PX_CLASS("TulvanWalletPayMobilePasswordModifyRequest")
    static std::shared_ptr<TulvanWalletPayMobilePasswordModifyRequest> create();
    static void registerClass();

    px::String path() const override { return "_u/wireless/mobile_password_modify"; }

protected:
    TulvanWalletPayMobilePasswordModifyRequest() = default;
    px::Dictionary buildParams(const ModifyMobilePasswordInfo& info) const override;
};

using TulvanWalletPayMobilePasswordModifyRequestRef = std::shared_ptr<TulvanWalletPayMobilePasswordModifyRequest>;

}  // namespace qxw
