#pragma once
#include <functional>
#include <memory>

#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

#include "commonlogic/Logic/Request/QXWalletFingerprintInfoSource.h"
#include "foundation/Utils/Service/QXWalletService.h"

namespace qxw {

// Gives the requests of the lower modules the stored fingerprint-payment information. A run-once
// service (listed in the resource "ServiceOnce"): when the runtime context starts it, it makes
// itself the way the session's QXWalletFingerprintInfoSource is made.
class QXWalletFPInfoService : public px::Object, public QXWalletService, public QXWalletFingerprintInfoSource {
    PX_CLASS("QXWalletFPInfoService")
    static std::shared_ptr<QXWalletFPInfoService> create();
    static void registerClass();

    void start() override;
    void fingerprintInfoIsExist(const std::function<void(const px::Value&)>& callback) override;

protected:
    QXWalletFPInfoService() = default;
};

}  // namespace qxw
