#pragma once
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>

namespace qxw {

// Hexadecimal digests of a text's UTF-8 bytes (lower case); nil for nil.
class QXWalletSHA1MD5 : public px::Object {
    PX_CLASS("QXWalletSHA1MD5")
    static px::String md5(const px::String& text);   // 32 digits
    static px::String sha1(const px::String& text);  // 40 digits
protected:
    QXWalletSHA1MD5() = default;
};

}  // namespace qxw
