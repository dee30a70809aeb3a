#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordCheckRequest.h"

#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"

namespace qxw {

std::shared_ptr<TulvanWalletPayMobilePasswordCheckRequest> TulvanWalletPayMobilePasswordCheckRequest::create() {
    auto r =
        std::shared_ptr<TulvanWalletPayMobilePasswordCheckRequest>(new TulvanWalletPayMobilePasswordCheckRequest());
    r->init();
    return r;
}

void TulvanWalletPayMobilePasswordCheckRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayMobilePasswordCheckRequest>("TulvanWalletPayPasswordRequest").registerClass();
}

px::Dictionary TulvanWalletPayMobilePasswordCheckRequest::buildParams(const ModifyMobilePasswordInfo& info) const {
    return checkedPasswordParams(info.mobile_pass);
}

}  // namespace qxw
