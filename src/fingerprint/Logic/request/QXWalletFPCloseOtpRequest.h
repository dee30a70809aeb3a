#pragma once
#include <memory>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"

namespace qxw {

// Closes the user's fingerprint-payment token on the server. The stored token's serial number
// (encrypted) is read when the request is created, on the caller's thread.
class QXWalletFPCloseOtpRequest : public TulvanWalletRequest {
    PX_CLASS("QXWalletFPCloseOtpRequest")
    static std::shared_ptr<QXWalletFPCloseOtpRequest> create();
    static void registerClass();
    void init() override;

    px::String requestURL() override;
    int32_t requestMethod() override { return kTulvanWalletMethodPOST; }
    int32_t requestType() override { return 0; }
    // "pay_type" "1" and, when a token is stored, its encrypted "serial_num".
    px::Value requestParams() override;

protected:
    QXWalletFPCloseOtpRequest() = default;

private:
    px::String serial_num_;
};

}  // namespace qxw
