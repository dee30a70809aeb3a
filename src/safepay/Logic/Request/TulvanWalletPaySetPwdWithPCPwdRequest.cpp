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
    px::String seed = freshSeed();
    px::Dictionary d;
    put(d, "pc_pwd", enc(pcPasswordDigest(info.pc_pwd, seed)));
    putNewPassword(d, info, "mobile_pwd", "confirm_mobile_pwd", seed);
    putPresent(d, "session_key", info.sess_key);
    return d;
}

}  // namespace qxw
