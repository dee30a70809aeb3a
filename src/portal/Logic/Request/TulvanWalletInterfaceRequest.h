#pragma once
#include <memory>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// Fetches the wallet's interface data (the home screens' items) from the payment server: a GET
// of "<payment host>odp/wireless/sdk/outerpage?" with "_app=wallet&isOpenSecurity=0|1".
class TulvanWalletInterfaceRequest : public TulvanWalletRequest {
    PX_CLASS("TulvanWalletInterfaceRequest")
    static std::shared_ptr<TulvanWalletInterfaceRequest> create();

    bool isOpenSecurity = false;

    int32_t requestMethod() override { return 1; }
    px::String requestURL() override;
    px::String requestGetParamsString() override;

protected:
    TulvanWalletInterfaceRequest() = default;
};

using TulvanWalletInterfaceRequestRef = std::shared_ptr<TulvanWalletInterfaceRequest>;

}  // namespace qxw
