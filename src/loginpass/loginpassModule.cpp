#include "loginpass/loginpassModule.h"

#include <px/rt/ClassRegistry.h>

#include "loginpass/Service/QXWalletLoginPassManagerServiceImpl.h"
#include "loginpass/UI/KIRULoginViewController.h"

namespace qxw::loginpass {
// Nothing is registered with the SDK's modules: the login module is the host's choice.
void registerClasses() {}

void registerEmbeddedLogin() {
    using px::rt::ClassBuilder;
    ClassBuilder<QXWalletLoginPassManagerServiceImpl>("NSObject")
        .protocol("QXWalletService")
        .protocol("QXWalletLoginPassManagerService")
        .protocol("QXWalletSDKMainManagerDelegate")
        .protocol("KIRUMainManagerDelegate")
        .classMethod(
            "sharedEmbeddedLoginService",
            [] { return px::Value(px::ObjectRef(QXWalletLoginPassManagerServiceImpl::sharedEmbeddedLoginService())); })
        .registerClass();
    ClassBuilder<KIRULoginViewController>(QXWalletBaseViewController::kClassName).hookPoint("goBack:").registerClass();
}
}  // namespace qxw::loginpass
