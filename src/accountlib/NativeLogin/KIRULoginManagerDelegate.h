#pragma once
#include <memory>

#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/ui/Image.h>

#include "accountlib/Models/KIRULoginModel.h"

namespace qxw {

// What the native login manager reports of a login it runs for a delegate (the account web
// views and the host). The manager calls every operation without asking, so a delegate
// implements all five.
class KIRULoginManagerDelegate {
public:
    virtual ~KIRULoginManagerDelegate() = default;
    virtual void kiruLoginManagerDidLoginSucceed(const KIRULoginModelRef& model) = 0;
    virtual void kiruLoginManagerDidLoginFailed(const px::ErrorRef& error) = 0;
    // `captcha` is null when none could be fetched.
    virtual void kiruLoginManagerNeedCaptchaForLogin(const px::ui::ImageRef& captcha) = 0;
    // The user must open `url` to go on.
    virtual void kiruLoginManagerNeedAdditionalActionForLogin(const px::String& url) = 0;
    // The server cannot tell whether the account is a phone number.
    virtual void kiruLoginManagerNeedConfirmAccountTypeForLogin() = 0;
};

}  // namespace qxw
