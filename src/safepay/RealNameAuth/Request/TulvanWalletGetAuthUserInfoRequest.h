#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Image.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// The real-name user at the start of a flow (GET with the flow's parameters).
class TulvanWalletGetAuthUserInfoRequest : public TulvanWalletRequest {
    PX_CLASS("TulvanWalletGetAuthUserInfoRequest")
    static std::shared_ptr<TulvanWalletGetAuthUserInfoRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 1; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;
    px::String requestGetParamsString() override;

protected:
    TulvanWalletGetAuthUserInfoRequest() = default;
};

using TulvanWalletGetAuthUserInfoRequestRef = std::shared_ptr<TulvanWalletGetAuthUserInfoRequest>;

}  // namespace qxw
