#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletCardInfo;

// Payload of the payment-password requests. The passwords and the session key
// stay out of descriptions and archives; clearSecrets forgets them when the flow ends.
class ModifyMobilePasswordInfo : public px::Object {
    PX_CLASS("ModifyMobilePasswordInfo")
    static std::shared_ptr<ModifyMobilePasswordInfo> create();
    static void registerClass();

    // Forgets the typed passwords, the session key and the SMS token.
    void clearSecrets();

    px::String mobile_pass;
    px::String mobile_pass_confirm;
    px::String sess_key;
    px::String sms_token;
    std::shared_ptr<QXWalletCardInfo> cardInfo;  // the card of a reset
    px::String pc_pwd;

protected:
    ModifyMobilePasswordInfo() = default;
};

using ModifyMobilePasswordInfoRef = std::shared_ptr<ModifyMobilePasswordInfo>;

}  // namespace qxw
