#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultModel.h"

namespace qxw {

// Fetches the promotion banner of a paid mobile recharge. One per launch; no state of its own.
class TulvanWalletMobileRechargeManager : public px::Object {
    PX_CLASS("TulvanWalletMobileRechargeManager")
    using Completion = std::function<void(const QXWalletMobileRechargePayResultModelRef&, const px::ErrorRef&)>;
    static std::shared_ptr<TulvanWalletMobileRechargeManager> create();
    static std::shared_ptr<TulvanWalletMobileRechargeManager> sharedMobileRechargeManager();
    static void registerClass();

    // Sends the banner request; the completion runs on the main queue with (model or nil, nil) on
    // success, (nil, error) on failure.
    void fetchMobileRechargeOrderNoChargeTypeComplete(const px::String& orderNo, int32_t chargeType,
                                                      Completion complete);

protected:
    TulvanWalletMobileRechargeManager() = default;
};

}  // namespace qxw
