#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultViewController.h"

namespace qxw {

std::shared_ptr<QXWalletMobileRechargePayResultViewController>
QXWalletMobileRechargePayResultViewController::createWithPayDescChargeTypeOrderNo(const px::String& payDesc,
                                                                                  int32_t chargeType,
                                                                                  const px::String& orderNo) {
    auto vc = px::ui::make<QXWalletMobileRechargePayResultViewController>();
    vc->initWithPayDescChargeTypeOrderNo(payDesc, chargeType, orderNo);
    return vc;
}

void QXWalletMobileRechargePayResultViewController::initWithPayDescChargeTypeOrderNo(const px::String& payDesc,
                                                                                     int32_t chargeType,
                                                                                     const px::String& orderNo) {
    init();
    payDesc_ = payDesc;
    chargeType_ = chargeType;
    orderNo_ = orderNo;
}

void QXWalletMobileRechargePayResultViewController::registerClass() {
    px::rt::ClassBuilder<QXWalletMobileRechargePayResultViewController>("QXWalletBaseViewController").registerClass();
}

}  // namespace qxw
