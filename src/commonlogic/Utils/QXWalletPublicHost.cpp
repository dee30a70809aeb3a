/*
 * Hands the host questions to the shared TulvanWalletCommonLogicConstant and the digest and seed
 * to TulvanWalletEncrypt. Nothing is cached here, so a change of the flag there shows at the next
 * call.
 */
#include "commonlogic/Utils/QXWalletPublicHost.h"

#include <px/system/Session.h>

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

std::shared_ptr<QXWalletPublicHost> QXWalletPublicHost::create() {
    return std::shared_ptr<QXWalletPublicHost>(new QXWalletPublicHost());
}

std::shared_ptr<QXWalletPublicHost> QXWalletPublicHost::sharePublic() {
    return px::system::session().singleton<QXWalletPublicHost>();
}

bool QXWalletPublicHost::isExternalLoadHost() const {
    return TulvanWalletCommonLogicConstant::shareConstant()->isExternalLoadHost();
}

px::Value QXWalletPublicHost::loadPayApiHost() const {
    return TulvanWalletCommonLogicConstant::shareConstant()->loadPayApiHost();
}

px::String QXWalletPublicHost::safePayMD5(const px::String& text) { return TulvanWalletEncrypt::safePayMD5(text); }

px::String QXWalletPublicHost::safePaySeed() { return TulvanWalletEncrypt::safePaySeed(); }

px::String QXWalletPublicHost::safepayCapitalString(const px::String& text) {
    if (text.isNil()) return px::String();
    std::string bytes = text.utf8();
    for (char& c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        // The range is wider than the letters: "`" (96) becomes "@" (64) and "{" (123) becomes "["
        // (91). Bytes of multi-byte characters are 128 or more and pass unchanged, so the result
        // stays valid UTF-8.
        if (b >= 96 && b <= 127) c = static_cast<char>(b - 32);
    }
    return px::String(std::move(bytes));
}

}  // namespace qxw
