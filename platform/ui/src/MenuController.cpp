#include <px/ui/MenuController.h>

#include <px/system/Session.h>
#include <px/ui/Make.h>

namespace px::ui {

std::shared_ptr<MenuController> MenuController::create() { return make<MenuController>(); }

std::shared_ptr<MenuController> MenuController::sharedMenuController() {
    if (system::Session::isRunning()) return system::session().singleton<MenuController>();
    static auto processWide = create();
    return processWide;
}

void MenuController::setMenuVisibleAnimated(bool visible, bool) {
    if (visible && actions_.empty()) return;
    visible_ = visible;
    if (!visible) {
        actions_.clear();
        responder_.reset();
    }
}

void MenuController::showActionsForResponder(const std::vector<String>& actions, const ResponderRef& responder) {
    if (actions.empty()) {
        setMenuVisibleAnimated(false, false);
        return;
    }
    actions_ = actions;
    responder_ = responder;
    visible_ = true;
}

}  // namespace px::ui
