#include "loginpass/Utils/KIRU/Plugins/KIRUControlPlugin.h"

#include <px/base/Format.h>
#include <px/ui/NavigationController.h>

#include "accountlib/Manager/KIRUMainManager.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRULoginViewController.h"
#include "loginpass/Utils/KIRU/ViewControllers/KIRUSMSLoginViewController.h"

namespace qxw {

std::shared_ptr<KIRUControlPlugin> KIRUControlPlugin::create() {
    auto p = std::shared_ptr<KIRUControlPlugin>(new KIRUControlPlugin());
    p->init();
    return p;
}

void KIRUControlPlugin::init() {
    addCommand("finish", [this](const KIRUInvokeCommandRef& c) { finish(c); });
    addCommand("action_bind_widget_phone_number_exist",
               [this](const KIRUInvokeCommandRef& c) { action_bind_widget_phone_number_exist(c); });
}

void KIRUControlPlugin::finish(const KIRUInvokeCommandRef& command) {
    if (auto screen = webViewController()) {
        if (auto login = std::dynamic_pointer_cast<KIRULoginViewController>(screen)) {
            login->goBack(px::Value());
        } else {
            auto nav = screen->navigationController();
            if (!nav || !nav->popViewControllerAnimated(true))
                screen->dismissViewControllerAnimatedCompletion(true, nullptr);
        }
    }
    toCallBackSuccessWithCommand(command);
}

void KIRUControlPlugin::action_bind_widget_phone_number_exist(const KIRUInvokeCommandRef& command) {
    // The number's text form ("(null)" without one).
    KIRUMainManager::sharedManager()->setInputPlaceholderPhoneNumber(px::format("%@", command->param("mobile")));
    auto screen = webViewController();
    if (auto nav = screen ? screen->navigationController() : nullptr)
        nav->pushViewControllerAnimated(KIRUSMSLoginViewController::create(), true);
}

}  // namespace qxw
