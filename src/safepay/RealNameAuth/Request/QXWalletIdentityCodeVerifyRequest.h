#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Image.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// Checks a name and ID number with the server; the number goes out encrypted with the session key.
class QXWalletIdentityCodeVerifyRequest : public TulvanWalletRequest {
    PX_CLASS("QXWalletIdentityCodeVerifyRequest")
    static std::shared_ptr<QXWalletIdentityCodeVerifyRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;
    px::String true_name;
    px::String certificate_code;

protected:
    QXWalletIdentityCodeVerifyRequest() = default;
};

using QXWalletIdentityCodeVerifyRequestRef = std::shared_ptr<QXWalletIdentityCodeVerifyRequest>;

}  // namespace qxw
