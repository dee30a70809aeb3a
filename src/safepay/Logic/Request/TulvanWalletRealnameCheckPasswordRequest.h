#pragma once
#include <memory>
#include <optional>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// Repairs the real-name information: the real-name session's parameters, the name and identity
// number when the certificate must be sent again, the SMS code and, when one is set, the new
// payment password as its encrypted digests under a fresh seed. prepareParams builds the form
// once, on the calling thread, and forgets the typed passwords.
class TulvanWalletRealnameCheckPasswordRequest : public TulvanWalletRequest {
    PX_CLASS("TulvanWalletRealnameCheckPasswordRequest")
    static std::shared_ptr<TulvanWalletRealnameCheckPasswordRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    // The prepared form, else one built now.
    px::Value requestParams() override;
    void prepareParams();

    px::String true_name;
    px::String certificate_code;
    px::String mobile_pwd;
    px::String confirm_mobile_pwd;
    px::String vcode;

protected:
    TulvanWalletRealnameCheckPasswordRequest() = default;

private:
    px::Dictionary buildParams() const;
    std::optional<px::Dictionary> prepared_;
};

using TulvanWalletRealnameCheckPasswordRequestRef = std::shared_ptr<TulvanWalletRealnameCheckPasswordRequest>;

}  // namespace qxw
