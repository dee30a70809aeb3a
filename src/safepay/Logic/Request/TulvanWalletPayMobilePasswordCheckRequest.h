#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayPasswordRequest.h"

namespace qxw {

// Checks the payment password the user typed (the old one, before a change).
class TulvanWalletPayMobilePasswordCheckRequest : public TulvanWalletPayPasswordRequest {
    PX_CLASS("TulvanWalletPayMobilePasswordCheckRequest")
    static std::shared_ptr<TulvanWalletPayMobilePasswordCheckRequest> create();
    static void registerClass();

    px::String path() const override { return "_u/wireless/mobile_password_check"; }

protected:
    TulvanWalletPayMobilePasswordCheckRequest() = default;
    px::Dictionary buildParams(const ModifyMobilePasswordInfo& info) const override;
};

using TulvanWalletPayMobilePasswordCheckRequestRef = std::shared_ptr<TulvanWalletPayMobilePasswordCheckRequest>;

}  // namespace qxw
