#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// Fire-and-forget statistics pings of the account library: one GET of the statistics image per
// named event. Nothing is stored, retried or reported back.
class KIRULogService : public px::Object {
public:
    static std::shared_ptr<KIRULogService> create();
    static std::shared_ptr<KIRULogService> sharedInstance();

    void sendLogForName(const px::String& name);
    void sendLogForNameExtraParams(const px::String& name, const px::Value& extraParams);

    // "sdk_api_logout": a logout of the login service.
    void sendLogoutLog();
    // "sslerr_interface" with "na_err_code": a certificate failure of an account request.
    void sendSSLErrInterfaceLogWithErrCode(long errCode);
    // "w2na_na": the native login replaced the web login.
    void sendNativeOverrideWebLog();

    px::String className() const override { return "KIRULogService"; }

protected:
    KIRULogService() = default;
};

}  // namespace qxw
