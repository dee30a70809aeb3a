#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// Memory-cache entries the pay flow leaves after the payment password was accepted: the
// password digest and its seed, both already encrypted for the server.
inline constexpr const char* kQXFPMobilePasswordCacheKey = "QXWalletMobilePassword";
inline constexpr const char* kQXFPMobileSeedCacheKey = "QXWalletMobileSeed";

// Asks the payment server for the fingerprint-payment soft token ("content" → "token_info" of
// the answer, encrypted with the session key). Creating it takes the cached password digest and
// seed out of the memory cache: they serve this one request only.
class QXFPCreateOtpRequest : public TulvanWalletRequest {
    PX_CLASS("QXFPCreateOtpRequest")
    static std::shared_ptr<QXFPCreateOtpRequest> create();
    static void registerClass();
    void init() override;

    px::String requestURL() override;
    int32_t requestMethod() override { return kTulvanWalletMethodPOST; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

    const px::String& mobile_pwd() const { return mobile_pwd_; }
    void setMobile_pwd(const px::String& v) { mobile_pwd_ = v; }
    const px::String& seed() const { return seed_; }
    void setSeed(const px::String& v) { seed_ = v; }

protected:
    QXFPCreateOtpRequest() = default;

private:
    px::String mobile_pwd_;
    px::String seed_;
};

}  // namespace qxw
