#include "safepay/Logic/Request/TulvanWalletPayCheckPCPasswordRequest.h"

#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"

namespace qxw {

using namespace payparams;

std::shared_ptr<TulvanWalletPayCheckPCPasswordRequest> TulvanWalletPayCheckPCPasswordRequest::create() {
    auto r = std::shared_ptr<TulvanWalletPayCheckPCPasswordRequest>(new TulvanWalletPayCheckPCPasswordRequest());
    r->init();
    return r;
}

void TulvanWalletPayCheckPCPasswordRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayCheckPCPasswordRequest>("TulvanWalletPayPasswordRequest").registerClass();
}

px::Dictionary TulvanWalletPayCheckPCPasswordRequest::buildParams(const ModifyMobilePasswordInfo& info) const {
    px::String seed = freshSeed();
    px::Dictionary d;
    put(d, "pc_pwd", enc(pcPasswordDigest(info.pc_pwd, seed)));
    put(d, "seed", enc(seed));
    return d;
}

}  // namespace qxw
