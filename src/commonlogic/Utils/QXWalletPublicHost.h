#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// The hosts and digests the account-login integration uses. One per launch.
class QXWalletPublicHost : public px::Object {
    PX_CLASS("QXWalletPublicHost")
    static std::shared_ptr<QXWalletPublicHost> create();
    static std::shared_ptr<QXWalletPublicHost> sharePublic();

    // Always the flag of TulvanWalletCommonLogicConstant.
    bool isExternalLoadHost() const;
    // The override file, read as TulvanWalletCommonLogicConstant reads it.
    px::Value loadPayApiHost() const;

    // 32 lower-case hexadecimal digits of the MD5 of the UTF-8 bytes.
    static px::String safePayMD5(const px::String& text);
    // Three non-negative 31-bit random numbers in decimal, one after the other.
    static px::String safePaySeed();
    // The UTF-8 bytes 96 to 127 lowered by 32 ("a"-"z" become "A"-"Z"); other bytes unchanged.
    static px::String safepayCapitalString(const px::String& text);

protected:
    QXWalletPublicHost() = default;
};

}  // namespace qxw
