#pragma once
#include <memory>
#include <optional>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

class ModifyMobilePasswordInfo;

// The base of the payment-password requests: a form POST of `passwordInfo` to one path of the
// payment server. Passwords go out only as their encrypted digests, each build under a fresh
// seed. prepareParams builds the form once, on the calling thread, and then forgets the typed
// passwords of `passwordInfo`; later sends use that form.
class TulvanWalletPayPasswordRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletPayPasswordRequest")
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    // The prepared form, else one built now.
    px::Value requestParams() override;
    void prepareParams();

    // The path under the payment API host.
    virtual px::String path() const = 0;

    std::shared_ptr<ModifyMobilePasswordInfo> passwordInfo;

    // The PC-site password digest under `seed`: the text as it reads back from GB18030, taken as
    // UTF-16LE bytes, then U(M(U(M(U(Md(bytes)))) followed by the seed)).
    static px::String pcPasswordDigest(const px::String& password, const px::String& seed);

protected:
    TulvanWalletPayPasswordRequest() = default;
    // The form of a checked password: "mobile_pwd" its salted digest, "seed" the fresh seed.
    static px::Dictionary checkedPasswordParams(const px::String& password);
    // A new password and its confirmation: `digestKey` the unsalted digest, `confirmKey` the
    // confirmation's salted digest, "seed", and "mobile_pwd_psp" the confirmation's M(M(p)).
    static void putNewPassword(px::Dictionary& d, const ModifyMobilePasswordInfo& info, const char* digestKey,
                               const char* confirmKey, const px::String& seed);
    // The form of `info` (never nil) under a fresh seed.
    virtual px::Dictionary buildParams(const ModifyMobilePasswordInfo& info) const = 0;

private:
    std::optional<px::Dictionary> prepared_;
};

}  // namespace qxw
