#pragma once
#include <memory>
#include <optional>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "foundation/Utils/Service/QXWalletService.h"
#include "security/Logic/OTPManager/QXWalletOTPLoginSource.h"

namespace qxw {

// Names the current user for the soft-token storage from the main manager: its host delegate's
// login information for the current tpl, else its own uid. A run-once service (listed in the
// resource "ServiceOnce"): when the runtime context starts it, it makes itself the way the
// session's QXWalletOTPLoginSource is made.
class QXWalletOTPLoginService : public px::Object, public QXWalletService, public QXWalletOTPLoginSource {
    PX_CLASS("QXWalletOTPLoginService")
    static std::shared_ptr<QXWalletOTPLoginService> create();
    static void registerClass();

    void start() override;
    std::optional<px::Value> hostLoginInfo() override;
    px::String qxWalletUid() override;

protected:
    QXWalletOTPLoginService() = default;
};

}  // namespace qxw
