#include "loginpass/Utils/KIRU/Plugins/KIRUForgetPwdPlugin.h"

#include <px/ui/NavigationController.h>

#include "accountlib/Manager/KIRUMainManager.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRUForgetPwdViewController.h"

namespace qxw {

std::shared_ptr<KIRUForgetPwdPlugin> KIRUForgetPwdPlugin::create() {
    auto p = std::shared_ptr<KIRUForgetPwdPlugin>(new KIRUForgetPwdPlugin());
    p->init();
    return p;
}

void KIRUForgetPwdPlugin::init() {
    addCommand("action_forget_pwd", [this](const KIRUInvokeCommandRef& c) { action_forget_pwd(c); });
}

void KIRUForgetPwdPlugin::action_forget_pwd(const KIRUInvokeCommandRef& command) {
    auto url = px::URL::URLWithString(KIRUMainManager::sharedManager()->forgetPwdUrl());
    auto screen = KIRUForgetPwdViewController::createWithURL(url);
    auto host = webViewController();
    if (auto nav = host ? host->navigationController() : nullptr) nav->pushViewControllerAnimated(screen, true);
    toCallBackSuccessCallBackId(px::Dictionary{{"result", 1}}, command->callBackId);
}

}  // namespace qxw
