#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Image.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// Sends the real-name application once both photos are uploaded.
class TulvanWalletRealNameAuthApplyRequest : public TulvanWalletRequest {
    PX_CLASS("TulvanWalletRealNameAuthApplyRequest")
    static std::shared_ptr<TulvanWalletRealNameAuthApplyRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;

protected:
    TulvanWalletRealNameAuthApplyRequest() = default;
};

using TulvanWalletRealNameAuthApplyRequestRef = std::shared_ptr<TulvanWalletRealNameAuthApplyRequest>;

}  // namespace qxw
