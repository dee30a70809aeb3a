#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>

namespace qxw {

// The login delegate of the user-info manager: the host's delegate, or the
// wallet's embedded login service. Every operation is optional; the manager
// sends one only when the delegate answers it (px::rt::responds).
class QXWalletUserInfoManagerDelegate_isLogin {
public:
    virtual ~QXWalletUserInfoManagerDelegate_isLogin() = default;
    virtual bool isLogin() = 0;
};
class QXWalletUserInfoManagerDelegate_QXWalletLoginInfo {
public:
    virtual ~QXWalletUserInfoManagerDelegate_QXWalletLoginInfo() = default;
    // Login information for the product line: "uid", "qxuss" (login token),
    // "uname", "displayname", "stoken"; nil or anything else when there is none.
    virtual px::Value QXWalletLoginInfo(const px::String& tpl) = 0;
};
class QXWalletUserInfoManagerDelegate_QXWalletLoginSToken {
public:
    virtual ~QXWalletUserInfoManagerDelegate_QXWalletLoginSToken() = default;
    virtual px::String QXWalletLoginSToken(const px::String& tpl) = 0;
};
class QXWalletUserInfoManagerDelegate_loginWithDelegateWithController {
public:
    virtual ~QXWalletUserInfoManagerDelegate_loginWithDelegateWithController() = default;
    // Starts a login presented on `controller`; the result goes to `delegate`.
    virtual void loginWithDelegateWithController(const px::ObjectRef& delegate, const px::ObjectRef& controller) = 0;
};
class QXWalletUserInfoManagerDelegate_logout {
public:
    virtual ~QXWalletUserInfoManagerDelegate_logout() = default;
    virtual void logout(const px::Value& sender) = 0;
};
class QXWalletUserInfoManagerDelegate_onLoginChanaged {
public:
    virtual ~QXWalletUserInfoManagerDelegate_onLoginChanaged() = default;
    virtual void onLoginChanaged(const px::Value& sender) = 0;
};

class QXWalletUserInfoManagerDelegate_getLoginType {
public:
    virtual ~QXWalletUserInfoManagerDelegate_getLoginType() = default;
    virtual int getLoginType() = 0;
};
class QXWalletUserInfoManagerDelegate_handleWalletErrorWithCode {
public:
    virtual ~QXWalletUserInfoManagerDelegate_handleWalletErrorWithCode() = default;
    // 5003: the login has expired.
    virtual void handleWalletErrorWithCode(int code) = 0;
};

// The class name of the wallet's embedded login service. When the class
// exists, login is embedded: its class selector "sharedEmbeddedLoginService"
// answers the instance that becomes the manager's delegate.
inline constexpr const char* kQXWalletEmbeddedLoginServiceClass = "QXWalletLoginPassManagerServiceImpl";
inline constexpr const char* kQXWalletEmbeddedLoginServiceSelector = "sharedEmbeddedLoginService";

}  // namespace qxw
