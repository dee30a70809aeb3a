#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

class QXWalletOrderInfo;

// The request for the user information of a payment scene. The scene is the
// order's `order_type`; it picks the URL path, the method and the GET text.
//
class TulvanWalletUserInfoRequest : public TulvanWalletRequest {
    PX_CLASS("TulvanWalletUserInfoRequest")
    static std::shared_ptr<TulvanWalletUserInfoRequest> create();
    static void registerClass();

    std::shared_ptr<QXWalletOrderInfo> orderInfo() const { return orderInfo_; }
    void setOrderInfo(std::shared_ptr<QXWalletOrderInfo> order) { orderInfo_ = std::move(order); }
    // Extra parameters of a fetch without order (a dictionary or nil).
    const px::Value& params() const { return params_; }
    void setParams(px::Value params) { params_ = std::move(params); }

    // The pay server's HTTPS host followed by the scene's path; nil for a scene without one.
    px::String requestURL() override;
    int32_t requestMethod() override;
    // The order's bind-card parameters when it has them, else `params` (nil when unset).
    px::Value requestParams() override;
    // The text a GET request puts before the common parameters (empty: none).
    px::String requestGetParamsString() override;

    // The path of a scene ("" for a fetch without order); nil when the scene has none.
    static px::String pathForOrderType(const std::shared_ptr<QXWalletOrderInfo>& order);

protected:
    TulvanWalletUserInfoRequest() = default;

private:
    std::shared_ptr<QXWalletOrderInfo> orderInfo_;
    px::Value params_;
};

using TulvanWalletUserInfoRequestRef = std::shared_ptr<TulvanWalletUserInfoRequest>;

}  // namespace qxw
