#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/NavigationController.h>

namespace qxw {

// Where a flow's screens go: the door screen it started from (held weakly) and the navigation
// controller its screens are pushed on.
class QXWTEnviroment : public px::Object {
    PX_CLASS("QXWTEnviroment")
    static std::shared_ptr<QXWTEnviroment> createWithDoorViewConroller(const px::ui::ViewControllerRef& vc);
    static void registerClass();
    // The door is vc; the navigation controller is vc itself, else vc's own, else a new empty one.
    virtual void initWithDoorViewConroller(const px::ui::ViewControllerRef& vc);

    // Pushes vc on the navigation controller when it has screens; otherwise a new navigation
    // controller with vc as its root is presented by the door.
    void bigbangWithViewController(const px::ui::ViewControllerRef& vc);
    void destroy() {}

    px::ui::ViewControllerRef doorViewController() const { return doorViewController_.lock(); }
    px::ui::NavigationControllerRef rootNavigationController() const { return rootNavigationController_; }

protected:
    QXWTEnviroment() = default;

private:
    std::weak_ptr<px::ui::ViewController> doorViewController_;
    px::ui::NavigationControllerRef rootNavigationController_;
};

}  // namespace qxw
