#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordVerifyRequest.h"

#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayMobilePasswordVerifyRequest> TulvanWalletPayMobilePasswordVerifyRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayMobilePasswordVerifyRequest>(new TulvanWalletPayMobilePasswordVerifyRequest());
    r->init();
    return r;
}

void TulvanWalletPayMobilePasswordVerifyRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayMobilePasswordVerifyRequest>("TulvanWalletPayPasswordRequest").registerClass();
}

px::Dictionary TulvanWalletPayMobilePasswordVerifyRequest::buildParams(const ModifyMobilePasswordInfo& info) const {
    px::String seed = TulvanWalletEncrypt::safePaySeed();
    px::Dictionary d;
    put(d, "mobile_pwd", enc(saltedPasswordDigest(info.mobile_pass, seed)));
    put(d, "seed", enc(seed));
    return d;
}

}  // namespace qxw
