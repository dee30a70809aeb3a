#include "safepay/Utils/Context/QXWTEnviroment.h"

namespace qxw {

std::shared_ptr<QXWTEnviroment> QXWTEnviroment::createWithDoorViewConroller(const px::ui::ViewControllerRef& vc) {
    auto env = std::shared_ptr<QXWTEnviroment>(new QXWTEnviroment());
    env->initWithDoorViewConroller(vc);
    return env;
}

void QXWTEnviroment::initWithDoorViewConroller(const px::ui::ViewControllerRef& vc) {
    doorViewController_ = vc;
    if (auto nav = std::dynamic_pointer_cast<px::ui::NavigationController>(vc)) {
        rootNavigationController_ = nav;
    } else if (vc && vc->navigationController()) {
        rootNavigationController_ = vc->navigationController();
    } else {
        rootNavigationController_ = px::ui::NavigationController::create();
    }
}

void QXWTEnviroment::bigbangWithViewController(const px::ui::ViewControllerRef& vc) {
    if (!vc) return;
    if (rootNavigationController_ && !rootNavigationController_->viewControllers().empty()) {
        rootNavigationController_->pushViewControllerAnimated(vc, true);
        return;
    }
    rootNavigationController_ = px::ui::NavigationController::createWithRootViewController(vc);
    if (auto door = doorViewController())
        door->presentViewControllerAnimatedCompletion(rootNavigationController_, true, nullptr);
}

void QXWTEnviroment::registerClass() { px::rt::ClassBuilder<QXWTEnviroment>("NSObject").registerClass(); }

}  // namespace qxw
