#include "safepay/Logic/Request/TulvanWalletPayPasswordRequest.h"

#include <px/base/Encoding.h>

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Request/TulvanWalletPayParams.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

namespace qxw {

void TulvanWalletPayPasswordRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletPayPasswordRequest>("TulvanWalletPayRequest").registerClass();
}

px::String TulvanWalletPayPasswordRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + path();
}

px::Value TulvanWalletPayPasswordRequest::requestParams() {
    if (prepared_) return *prepared_;
    return buildParams(passwordInfo ? *passwordInfo : *ModifyMobilePasswordInfo::create());
}

void TulvanWalletPayPasswordRequest::prepareParams() {
    prepared_ = buildParams(passwordInfo ? *passwordInfo : *ModifyMobilePasswordInfo::create());
    if (passwordInfo) passwordInfo->clearSecrets();
}

px::Dictionary TulvanWalletPayPasswordRequest::checkedPasswordParams(const px::String& password) {
    using namespace payparams;
    px::String seed = freshSeed();
    px::Dictionary d;
    put(d, "mobile_pwd", enc(saltedPasswordDigest(password, seed)));
    put(d, "seed", enc(seed));
    return d;
}

void TulvanWalletPayPasswordRequest::putNewPassword(px::Dictionary& d, const ModifyMobilePasswordInfo& info,
                                                    const char* digestKey, const char* confirmKey,
                                                    const px::String& seed) {
    using namespace payparams;
    put(d, digestKey, enc(passwordDigest(info.mobile_pass)));
    put(d, confirmKey, enc(saltedPasswordDigest(info.mobile_pass_confirm, seed)));
    put(d, "seed", enc(seed));
    put(d, "mobile_pwd_psp", enc(pspPasswordDigest(info.mobile_pass_confirm)));
}

px::String TulvanWalletPayPasswordRequest::pcPasswordDigest(const px::String& password, const px::String& seed) {
    if (password.isNil()) return px::String();
    px::String text = px::decode(px::encode(password, px::StringEncoding::GB18030), px::StringEncoding::GB18030);
    if (text.isNil()) text = password;
    using P = QXWalletPaySDKPublic;
    px::String first = P::safepayCapitalString(P::safePayMD5WithData(px::encode(text, px::StringEncoding::UTF16LE)));
    return P::saltedDigest(P::safepayCapitalString(P::safePayMD5(first)), seed);
}

}  // namespace qxw
