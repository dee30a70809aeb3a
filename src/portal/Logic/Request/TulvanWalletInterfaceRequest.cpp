#include "portal/Logic/Request/TulvanWalletInterfaceRequest.h"

#include <px/base/Format.h>

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

namespace qxw {

std::shared_ptr<TulvanWalletInterfaceRequest> TulvanWalletInterfaceRequest::create() {
    std::shared_ptr<TulvanWalletInterfaceRequest> r(new TulvanWalletInterfaceRequest());
    r->init();
    return r;
}

px::String TulvanWalletInterfaceRequest::requestURL() {
    return px::format("%@odp/wireless/sdk/outerpage?",
                      TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost());
}

px::String TulvanWalletInterfaceRequest::requestGetParamsString() {
    return px::format("_app=wallet&isOpenSecurity=%d", isOpenSecurity ? 1 : 0);
}

}  // namespace qxw
