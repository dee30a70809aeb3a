/*
 * Creates the password payload, wipes its secrets and registers it with the class registry.
 */
#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"

#include "commonlogic/UI/Models/QXWalletCardInfo.h"

namespace qxw {

std::shared_ptr<ModifyMobilePasswordInfo> ModifyMobilePasswordInfo::create() {
    auto o = std::shared_ptr<ModifyMobilePasswordInfo>(new ModifyMobilePasswordInfo());
    return o;
}

// Leaves cardInfo in place. A new secret member needs a line here and must stay out of
// registerClass.
void ModifyMobilePasswordInfo::clearSecrets() {
    mobile_pass = px::String();
    mobile_pass_confirm = px::String();
    sess_key = px::String();
    sms_token = px::String();
    pc_pwd = px::String();
}

void ModifyMobilePasswordInfo::registerClass() {
    using C = ModifyMobilePasswordInfo;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("cardInfo", &C::cardInfo);
    b.registerClass();
}

}  // namespace qxw
