#pragma once
#include <px/base/String.h>

namespace qxw {

// The receiver of a login's outcome (the SDK's main manager). A login reports
// success then success-after-the-login-view-closed, or failure then
// failure-after-the-login-view-closed; the arguments are informational.
class QXWalletSDKLoginDelegate {
public:
    virtual ~QXWalletSDKLoginDelegate() = default;
    virtual void QXWalletSDKLoginSuccessedWithLoginTypeToken(int loginType, const px::String& token) = 0;
    virtual void QXWalletSDKLoginFailedWithErrorCodeErrorMsg(int errorCode, const px::String& errorMsg) = 0;
    virtual void QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(int loginType,
                                                                                       const px::String& token) = 0;
    virtual void QXWalletSDKLoginFailedAfterLoginViewDidDisappearWithErrorCodeErrorMsg(int errorCode,
                                                                                       const px::String& errorMsg) = 0;
};

}  // namespace qxw
