#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletPayInfo;

// Payload of the SMS-code step of a pay.
class QXWalletVcodeInfo : public px::Object {
    PX_CLASS("QXWalletVcodeInfo")
    static std::shared_ptr<QXWalletVcodeInfo> create();
    static void registerClass();

    std::shared_ptr<QXWalletPayInfo> payInfo;
    bool bindWithoutPay = false;

protected:
    QXWalletVcodeInfo() = default;
    virtual void init();
};

using QXWalletVcodeInfoRef = std::shared_ptr<QXWalletVcodeInfo>;

}  // namespace qxw
