#pragma once
#include <memory>
#include <mutex>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletAuthUserModel;

// The real-name authentication flow's session: the parameters every card, SMS, bind and
// info-repair request of that flow carries.
class QXWalletRealNameAuthManager : public px::Object {
    PX_CLASS("QXWalletRealNameAuthManager")
    static void registerClass();
    static std::shared_ptr<QXWalletRealNameAuthManager> create();
    static std::shared_ptr<QXWalletRealNameAuthManager> getInstance();

    // The running session's parameters (the host's parameters plus "service_type"); empty when no
    // real-name session runs.
    px::Dictionary authInParams() const;
    void setAuthInParams(px::Dictionary params);
    // The user of the running authentication (nil when none).
    std::shared_ptr<QXWalletAuthUserModel> getCurAuthUserModel() const;
    void setCurAuthUserModel(std::shared_ptr<QXWalletAuthUserModel> user);

protected:
    QXWalletRealNameAuthManager() = default;

private:
    mutable std::mutex mutex_;
    px::Dictionary authInParams_;
    std::shared_ptr<QXWalletAuthUserModel> curAuthUserModel_;
};

}  // namespace qxw
