#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// The base of every request to the payment server. A subclass must supply its
// own address, type and parameters: the base raises NoImplementationException
// for requestURL, requestType and requestParams. Form bodies go out in GB18030.
class TulvanWalletPayRequest : public TulvanWalletRequest {
    PX_CLASS("TulvanWalletPayRequest")
    static std::shared_ptr<TulvanWalletPayRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestType() override;
    px::Value requestParams() override;
    px::String requestGetParamsString() override;
    bool requestUseGBK() override;

protected:
    TulvanWalletPayRequest() = default;
};

using TulvanWalletPayRequestRef = std::shared_ptr<TulvanWalletPayRequest>;

}  // namespace qxw
