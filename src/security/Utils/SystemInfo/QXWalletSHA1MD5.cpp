#include "security/Utils/SystemInfo/QXWalletSHA1MD5.h"

#include <px/crypto/Digest.h>

namespace qxw {

px::String QXWalletSHA1MD5::md5(const px::String& text) { return px::crypto::md5Hex(text); }
px::String QXWalletSHA1MD5::sha1(const px::String& text) { return px::crypto::sha1Hex(text); }

}  // namespace qxw
