#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordCheckRequest.h"

#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayMobilePasswordCheckRequest> TulvanWalletPayMobilePasswordCheckRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayMobilePasswordCheckRequest>(new TulvanWalletPayMobilePasswordCheckRequest());
    r->init();
    return r;
}

void TulvanWalletPayMobilePasswordCheckRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayMobilePasswordCheckRequest>("TulvanWalletPayPasswordRequest").registerClass();
}

px::Dictionary TulvanWalletPayMobilePasswordCheckRequest::buildParams(const ModifyMobilePasswordInfo& info) const {
    px::String seed = TulvanWalletEncrypt::safePaySeed();
    px::Dictionary d;
    put(d, "mobile_pwd", enc(saltedPasswordDigest(info.mobile_pass, seed)));
    put(d, "seed", enc(seed));
    return d;
}

}  // namespace qxw
