#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

namespace qxw {

class QXWalletCardInfo;

// Binds a card to the user; a payment password set while binding travels with it, hashed with
// a fresh seed. The request encrypts every card element of `cardInfo`.
class TulvanWalletPayBindCardRequest : public TulvanWalletPayRequest {
    PX_CLASS("TulvanWalletPayBindCardRequest")
    static std::shared_ptr<TulvanWalletPayBindCardRequest> create();
    static void registerClass();

    px::String requestURL() override;
    int32_t requestMethod() override { return 0; }
    int32_t requestType() override { return request_type; }
    px::Value requestParams() override;
    // The card, password and fixed entries that binding and repairing a card share.
    static void cardParams(px::Dictionary& d, const std::shared_ptr<QXWalletCardInfo>& card, bool bind);
    std::shared_ptr<QXWalletCardInfo> cardInfo;
    int32_t request_type = 0;

protected:
    TulvanWalletPayBindCardRequest() = default;
};

using TulvanWalletPayBindCardRequestRef = std::shared_ptr<TulvanWalletPayBindCardRequest>;

}  // namespace qxw
