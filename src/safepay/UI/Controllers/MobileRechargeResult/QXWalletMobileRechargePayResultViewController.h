#pragma once
#include <cstdint>
#include <memory>
#include <px/rt/ClassRegistry.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"

namespace qxw {

// The result page of a mobile recharge: its description, the kind of charge and the order.
class QXWalletMobileRechargePayResultViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletMobileRechargePayResultViewController")
    static std::shared_ptr<QXWalletMobileRechargePayResultViewController> createWithPayDescChargeTypeOrderNo(
        const px::String& payDesc, int32_t chargeType, const px::String& orderNo);
    static void registerClass();
    virtual void initWithPayDescChargeTypeOrderNo(const px::String& payDesc, int32_t chargeType,
                                                  const px::String& orderNo);

    const px::String& payDesc() const { return payDesc_; }
    int32_t chargeType() const { return chargeType_; }
    const px::String& orderNo() const { return orderNo_; }

protected:
    QXWalletMobileRechargePayResultViewController() = default;
    friend struct px::ui::UiAccess;

private:
    px::String payDesc_;
    int32_t chargeType_ = 0;
    px::String orderNo_;
};

}  // namespace qxw
