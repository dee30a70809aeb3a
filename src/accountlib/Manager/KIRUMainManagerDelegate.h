#pragma once
#include <memory>

#include <px/base/Value.h>

#include "accountlib/Models/KIRULoginModel.h"

namespace qxw {

class KIRUMainManager;

// Told of account events by the manager, on the main thread. A delegate "conforms" when it
// derives from this class; the login-success message and the optional ones are capabilities
// below, sent only when the delegate answers them.
class KIRUMainManagerDelegate {
public:
    virtual ~KIRUMainManagerDelegate() = default;
    virtual void kiruManagerDidLoginFail(const std::shared_ptr<KIRUMainManager>& manager,
                                         const KIRULoginModelRef& model) = 0;
    virtual void kiruManagerDidFillUnameSucceed(const std::shared_ptr<KIRUMainManager>& manager,
                                                const KIRULoginModelRef& model) = 0;
    virtual void kiruManagerDidRegistVerified(const std::shared_ptr<KIRUMainManager>& manager,
                                              const KIRULoginModelRef& model) = 0;
    virtual void kiruManagerDidOauthLoginSucceed(const std::shared_ptr<KIRUMainManager>& manager,
                                                 const KIRULoginModelRef& model) = 0;
    virtual void kiruManagerDidLogOut(const std::shared_ptr<KIRUMainManager>& manager,
                                      const KIRULoginModelRef& model) = 0;
};

// kiruManager:didLoginSucceed:extraInfo: (the protocol's login message).
class KIRUMainManagerDelegate_didLoginSucceedExtraInfo {
public:
    virtual ~KIRUMainManagerDelegate_didLoginSucceedExtraInfo() = default;
    virtual void kiruManagerDidLoginSucceedExtraInfo(const std::shared_ptr<KIRUMainManager>& manager,
                                                     const KIRULoginModelRef& model,
                                                     const px::Dictionary& extraInfo) = 0;
};

// kiruManager:didLoginSucceed: (optional; sent when the message above is not answered).
class KIRUMainManagerDelegate_didLoginSucceed {
public:
    virtual ~KIRUMainManagerDelegate_didLoginSucceed() = default;
    virtual void kiruManagerDidLoginSucceed(const std::shared_ptr<KIRUMainManager>& manager,
                                            const KIRULoginModelRef& model) = 0;
};

// kiruManager:beforeLoginSucceed: (optional).
class KIRUMainManagerDelegate_beforeLoginSucceed {
public:
    virtual ~KIRUMainManagerDelegate_beforeLoginSucceed() = default;
    virtual void kiruManagerBeforeLoginSucceed(const std::shared_ptr<KIRUMainManager>& manager,
                                               const KIRULoginModelRef& model) = 0;
};

// kiruManager:silenceLoginSucceedWithOptions: (optional).
class KIRUMainManagerDelegate_silenceLoginSucceedWithOptions {
public:
    virtual ~KIRUMainManagerDelegate_silenceLoginSucceedWithOptions() = default;
    virtual void kiruManagerSilenceLoginSucceedWithOptions(const std::shared_ptr<KIRUMainManager>& manager,
                                                           const px::Value& options) = 0;
};

// The notifications the manager observes.
inline constexpr const char* kLoginSucceedNotification = "kLoginSucceedNotification";
inline constexpr const char* kUnsharedLoginSucceedNotification = "kUnsharedLoginSucceedNotification";
inline constexpr const char* kLoginFailNotification = "kLoginFailNotification";
inline constexpr const char* kFillUnameSucceedNotification = "kFillUnameSucceedNotification";
inline constexpr const char* kOauthLoginNotification = "kOauthLoginNotification";
inline constexpr const char* kRegistVerifiedNotification = "kRegistVerifiedNotification";
inline constexpr const char* kLogOutNotification = "kLogOutNotification";

}  // namespace qxw
