#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordVerifyRequest.h"

#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"

namespace qxw {

std::shared_ptr<TulvanWalletPayMobilePasswordVerifyRequest> TulvanWalletPayMobilePasswordVerifyRequest::create() {
    auto r =
        std::shared_ptr<TulvanWalletPayMobilePasswordVerifyRequest>(new TulvanWalletPayMobilePasswordVerifyRequest());
    r->init();
    return r;
}

void TulvanWalletPayMobilePasswordVerifyRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayMobilePasswordVerifyRequest>("TulvanWalletPayPasswordRequest").registerClass();
}

px::Dictionary TulvanWalletPayMobilePasswordVerifyRequest::buildParams(const ModifyMobilePasswordInfo& info) const {
    return checkedPasswordParams(info.mobile_pass);
}

}  // namespace qxw
