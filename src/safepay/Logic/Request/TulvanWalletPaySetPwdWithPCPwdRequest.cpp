#include "safepay/Logic/Request/TulvanWalletPaySetPwdWithPCPwdRequest.h"

#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPaySetPwdWithPCPwdRequest> TulvanWalletPaySetPwdWithPCPwdRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPaySetPwdWithPCPwdRequest>(new TulvanWalletPaySetPwdWithPCPwdRequest());
    r->init();
    return r;
}

void TulvanWalletPaySetPwdWithPCPwdRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPaySetPwdWithPCPwdRequest>("TulvanWalletPayPasswordRequest").registerClass();
}

px::Dictionary TulvanWalletPaySetPwdWithPCPwdRequest::buildParams(const ModifyMobilePasswordInfo& info) const {
    px::String seed = TulvanWalletEncrypt::safePaySeed();
    px::Dictionary d;
    put(d, "pc_pwd", enc(pcPasswordDigest(info.pc_pwd, seed)));
    put(d, "seed", enc(seed));
    put(d, "mobile_pwd", enc(passwordDigest(info.mobile_pass)));
    put(d, "confirm_mobile_pwd", enc(saltedPasswordDigest(info.mobile_pass_confirm, seed)));
    putPresent(d, "session_key", info.sess_key);
    put(d, "mobile_pwd_psp", enc(pspPasswordDigest(info.mobile_pass_confirm)));
    return d;
}

}  // namespace qxw
