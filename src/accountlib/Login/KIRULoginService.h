#pragma once
#include <functional>
#include <memory>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

#include "accountlib/Models/KIRULoginModel.h"
#include "accountlib/Models/KIRUTOLoginModel.h"

namespace qxw {

// The account library's login service: announces logins, fetches session tokens and keeps the
// web and native sessions in step. The main manager owns the one instance (`loginService`).
class KIRULoginService : public px::Object {
public:
    using ModelSuccess = std::function<void(const KIRULoginModelRef&)>;
    using StokenSuccess = std::function<void(const px::Dictionary&)>;
    using Failure = std::function<void(const px::ErrorRef&)>;

    static std::shared_ptr<KIRULoginService> create();

    // Announces a shared login of a valid model ("kLoginSucceedNotification"), else a failure.
    void loginWithLoginModel(const KIRULoginModelRef& model);
    // Posts the login-succeeded notification (unshared when sharing is off) with the extra info.
    void handleLoginWithModelExtraInfo(const KIRUTOLoginModelRef& model, const px::Dictionary& extraInfo);
    // The account of a web session, for keeping web and native login in step.
    void getUserInfoForSyncH5LoginStatusWithQxussPtokenSuccessQxussExpiredFailure(const px::String& qxuss,
                                                                                  const px::String& ptoken,
                                                                                  ModelSuccess success,
                                                                                  std::function<void()> qxussExpired,
                                                                                  Failure failure);
    // The stokens of the tpls: returned (and given to success) at once when all are stored, else
    // fetched; nil then.
    px::Value getStokenForQxussTargetTPLListSuccessFailure(const px::String& qxuss, const px::Array& tpls,
                                                           StokenSuccess success, Failure failure);
    px::String getQxussFromCookie();
    void setQxussToCookie(const px::String& qxuss);
    // Cancels every request in flight.
    void clearAllRequest();

    px::String className() const override { return "KIRULoginService"; }

protected:
    KIRULoginService() = default;
};

}  // namespace qxw
