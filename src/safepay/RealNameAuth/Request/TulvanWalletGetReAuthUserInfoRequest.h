#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Image.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// The real-name user again after a failed review (POST with the flow's parameters).
class TulvanWalletGetReAuthUserInfoRequest : public TulvanWalletRequest {
    PX_CLASS("TulvanWalletGetReAuthUserInfoRequest")
    static std::shared_ptr<TulvanWalletGetReAuthUserInfoRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

protected:
    TulvanWalletGetReAuthUserInfoRequest() = default;
};

using TulvanWalletGetReAuthUserInfoRequestRef = std::shared_ptr<TulvanWalletGetReAuthUserInfoRequest>;

}  // namespace qxw
