#pragma once
#include <memory>
#include <vector>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/NavigationController.h>

#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"

namespace qxw {

class QXWalletUIStackRootNavigationController;

// Posted (no object) when the last of the SDK's screens has left the host's navigation, however
// it went: the SDK took it away, or the host popped back past it.
inline constexpr const char* kQXWalletUIStackDidExitNotification = "QXWalletUIStack_Did_Exit";

// Shows the SDK's screens over the host's navigation without taking it over, and takes them
// away again. Holds the host's navigation controller and the presented one weakly.
class QXWalletUIStackManager : public px::Object {
    PX_CLASS("QXWalletUIStackManager")
    static std::shared_ptr<QXWalletUIStackManager> create();
    static std::shared_ptr<QXWalletUIStackManager> shareInstance();

    // `from`: the host's controller or navigation controller (nil allowed).
    void pushRootViewControllerToViewControllerAnimated(const px::ObjectRef& from, const px::ui::ViewControllerRef& to,
                                                        bool animated);
    void popUIStackRootViewController(bool animated);
    void popToViewControllerAnimated(const px::ui::ViewControllerRef& vc, bool animated);
    bool isExistInUIStackWithViewController(const px::ObjectRef& vc);
    std::shared_ptr<QXWalletUIStackRootViewController> topSDKRootViewController() const;
    bool isEqualSDKRootVCWithTopVCInHostUIStack() const { return topSDKRootViewController() != nullptr; }
    bool isCompleteExitUIStack() const;
    void exitAllApplication();
    void clearHostNavigationController();

    px::ui::NavigationControllerRef hostNavigationController() const { return hostNavigationController_.lock(); }
    void setHostNavigationController(const px::ui::NavigationControllerRef& nc) { hostNavigationController_ = nc; }
    std::shared_ptr<QXWalletUIStackRootNavigationController> presentNavigationController() const;
    void setPresentNavigationController(const std::shared_ptr<QXWalletUIStackRootNavigationController>& nc);

    // Whether the device's system version is at least `version` (numeric comparison).
    static bool systemVersionAtLeast(double version);

protected:
    QXWalletUIStackManager() = default;

private:
    void triggerTrackerPoint() const;
    // Ends the current applications, from the top, whose root screen was in a dismissed navigation.
    void exitApplicationsShownIn(const std::vector<std::weak_ptr<px::ui::ViewController>>& gone);
    std::weak_ptr<px::ui::NavigationController> hostNavigationController_;
    std::weak_ptr<QXWalletUIStackRootNavigationController> presentNavigationController_;
};

}  // namespace qxw
