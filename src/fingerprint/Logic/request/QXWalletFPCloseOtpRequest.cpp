/*
 * Builds the POST request that closes the token: create() runs init(), which copies the stored
 * serial number, and requestParams() later puts that copy into the parameters.
 */
#include "fingerprint/Logic/request/QXWalletFPCloseOtpRequest.h"

#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "security/Logic/OTPManager/QXWalletOTPManager.h"

namespace qxw {

std::shared_ptr<QXWalletFPCloseOtpRequest> QXWalletFPCloseOtpRequest::create() {
    // Plain new is used because the constructor is protected, out of reach of std::make_shared.
    auto r = std::shared_ptr<QXWalletFPCloseOtpRequest>(new QXWalletFPCloseOtpRequest());
    r->init();
    return r;
}

void QXWalletFPCloseOtpRequest::registerClass() {
    px::rt::ClassBuilder<QXWalletFPCloseOtpRequest>("TulvanWalletRequest").registerClass();
}

px::String QXWalletFPCloseOtpRequest::requestURL() {
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + "_u/otp/closetoken/";
}

void QXWalletFPCloseOtpRequest::init() {
    TulvanWalletRequest::init();
    const px::Value serial = QXWalletOTPManager::qxWalletGetOTPInfo()[kQXWalletOTPInfoSerialNum];
    // A missing or empty serial leaves serial_num_ nil, and requestParams() then sends "pay_type"
    // alone.
    if (serial.isString() && !serial.string().isEmpty()) serial_num_ = serial.string();
}

px::Value QXWalletFPCloseOtpRequest::requestParams() {
    px::Dictionary d{{"pay_type", "1"}};
    if (!serial_num_.isNil()) d.set("serial_num", serial_num_);
    return d;
}

}  // namespace qxw
