#pragma once
#include <functional>
#include <memory>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// The native login manager of the account web bridge: password and dynamic-password logins,
// the SMS-login captcha and the upward-SMS registration. Bad arguments are refused through the
// failure callback with an error whose domain is the message.
class KIRULoginManager : public px::Object {
public:
    using Success = std::function<void(const px::Value&)>;
    using Failure = std::function<void(const px::ErrorRef&)>;

    static std::shared_ptr<KIRULoginManager> create();
    static std::shared_ptr<KIRULoginManager> sharedManager();

    virtual void reloginWithUsernamePasswordSuccessFailure(const px::String& username, const px::String& password,
                                                           Success success, Failure failure);
    virtual void getDpassWithMobileCaptchaSuccessFailure(const px::String& mobile, const px::String& captcha,
                                                         Success success, Failure failure);
    virtual void getCaptchaForSMSLogin(std::function<void(const px::Value&)> completion);
    virtual void loginWithMobileDpassSuccessFailure(const px::String& mobile, const px::String& dpass, Success success,
                                                    Failure failure);
    virtual px::String getUpwardSMSContentForRegister();
    virtual void registerBySendSMSTimeoutSuccessFailure(const px::String& sms, double timeout, Success success,
                                                        Failure failure);

    px::String className() const override { return "KIRULoginManager"; }

protected:
    KIRULoginManager() = default;
};

}  // namespace qxw
