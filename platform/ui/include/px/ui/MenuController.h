#pragma once
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/ui/Responder.h>

namespace px::ui {

// The shared edit menu (one per session): the menu of editing actions ("cut:", "copy:",
// "paste:", "select:", "selectAll:") shown for one responder at a time. A text field's
// showEditMenu() shows it with the actions the field allows (nothing when it allows none);
// hiding it keeps nothing.
class MenuController : public Object {
public:
    // The session's menu (a process-wide one outside a session).
    static std::shared_ptr<MenuController> sharedMenuController();
    static std::shared_ptr<MenuController> create();

    bool isMenuVisible() const { return visible_; }
    void setMenuVisible(bool visible) { setMenuVisibleAnimated(visible, false); }
    // Hiding clears the actions and the responder; showing with no actions shows nothing.
    void setMenuVisibleAnimated(bool visible, bool animated);
    // Shows the menu for the responder with these actions (hides it when there are none).
    void showActionsForResponder(const std::vector<String>& actions, const ResponderRef& responder);
    const std::vector<String>& actions() const { return actions_; }
    ResponderRef responder() const { return responder_.lock(); }
    String className() const override { return "UIMenuController"; }

protected:
    MenuController() = default;
    friend struct UiAccess;
    bool visible_ = false;
    std::vector<String> actions_;
    std::weak_ptr<Responder> responder_;
};

using UIMenuController = MenuController;

}  // namespace px::ui
