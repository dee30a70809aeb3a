#include "loginpass/loginpassModule.h"

#include <px/rt/ClassRegistry.h>

#include "foundation/Utils/Context/QXWalletApplicationDelegate.h"
#include "loginpass/Service/QXWalletLoginPassManagerServiceImpl.h"
#include "loginpass/Utils/KIRU/Plugins/KIRUControlPlugin.h"
#include "loginpass/Utils/KIRU/Plugins/KIRUForgetPwdPlugin.h"
#include "loginpass/Utils/KIRU/Plugins/KIRUNavPlugin.h"
#include "loginpass/Utils/KIRU/TulvanWallet_LoginPassAppDelegate.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRUAccountPageViewController.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRUForgetPwdViewController.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRULoginViewController.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRURegisterViewController.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRUSMSLoginViewController.h"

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
    ClassBuilder<KIRUAccountPageViewController>(QXWalletBaseViewController::kClassName)
        .protocol("KIRUMainWebViewDelegate")
        .registerClass();
    ClassBuilder<KIRULoginViewController>(KIRUAccountPageViewController::kClassName)
        .hookPoint("goBack:")
        .hookPoint("rightItemClick:")
        .registerClass();
    ClassBuilder<KIRUSMSLoginViewController>(KIRUAccountPageViewController::kClassName).registerClass();
    ClassBuilder<KIRURegisterViewController>(KIRUAccountPageViewController::kClassName).registerClass();
    ClassBuilder<KIRUForgetPwdViewController>("UIViewController").protocol("KIRUMainWebViewDelegate").registerClass();
    ClassBuilder<TulvanWallet_LoginPassAppDelegate>("NSObject")
        .protocol(kQXWalletApplicationDelegateProtocol)
        .registerClass();
}
}  // namespace qxw::loginpass
