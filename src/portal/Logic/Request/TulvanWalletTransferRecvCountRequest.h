#pragma once
#include <memory>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// Counts the transfers waiting to be received: a POST of "<payment host>_u/wireless/transfer/
// receivable_count" without parameters of its own; the answer's content holds "count".
class TulvanWalletTransferRecvCountRequest : public TulvanWalletRequest {
    PX_CLASS("TulvanWalletTransferRecvCountRequest")
    static std::shared_ptr<TulvanWalletTransferRecvCountRequest> create();

    int32_t requestMethod() override { return kTulvanWalletMethodPOST; }
    px::String requestURL() override;
    px::Value requestParams() override { return px::Value(); }

    // 0 unless the latest send succeeded with a content; then content["count"].
    int count() const;
    // Kept for callers; count() reads the answer.
    void setCount(int count) { count_ = count; }

protected:
    TulvanWalletTransferRecvCountRequest() = default;

private:
    int count_ = 0;
};

}  // namespace qxw
