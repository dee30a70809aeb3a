#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordModifyRequest.h"

#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayMobilePasswordModifyRequest> TulvanWalletPayMobilePasswordModifyRequest::create() {
    auto r =
        std::shared_ptr<TulvanWalletPayMobilePasswordModifyRequest>(new TulvanWalletPayMobilePasswordModifyRequest());
    r->init();
    return r;
}

void TulvanWalletPayMobilePasswordModifyRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayMobilePasswordModifyRequest>("TulvanWalletPayPasswordRequest").registerClass();
}

px::Dictionary TulvanWalletPayMobilePasswordModifyRequest::buildParams(const ModifyMobilePasswordInfo& info) const {
    px::String seed = freshSeed();
    px::Dictionary d;
    put(d, "seed", enc(seed));
    put(d, "new_mobile_pwd", enc(passwordDigest(info.mobile_pass)));
    put(d, "confirm_new_mobile_pwd", enc(saltedPasswordDigest(info.mobile_pass_confirm, seed)));
    putPresent(d, "sess_key", info.sess_key);
    put(d, "mobile_pwd_psp", enc(pspPasswordDigest(info.mobile_pass)));
    return d;
}

}  // namespace qxw
