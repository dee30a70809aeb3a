#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

// Asks the payment server for the final state of a pay (GET). The caller fills `paramString`
// with the signed query text, which begins with "?".
class TulvanWalletPayCheckResultRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletPayCheckResultRequest")
    static std::shared_ptr<TulvanWalletPayCheckResultRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 1; }
    int32_t requestType() override { return 0; }
    px::Value requestParams() override;
    px::String requestGetParamsString() override;
    // The answer's content "score_tip" after a successful answer; nil otherwise.
    px::String score() const;
    // The key the result query is signed with: setting "resultQueryKey" of the resource bundle's
    // "payment.plist"; nil when it is not configured.
    static px::String resultQueryKey();
    px::String paramString;

protected:
    TulvanWalletPayCheckResultRequest() = default;
};

using TulvanWalletPayCheckResultRequestRef = std::shared_ptr<TulvanWalletPayCheckResultRequest>;

}  // namespace qxw
