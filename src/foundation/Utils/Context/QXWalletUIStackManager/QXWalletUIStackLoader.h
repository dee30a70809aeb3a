#pragma once
#include <memory>
#include <vector>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/NavigationController.h>

namespace qxw {

class QXWalletUIStackRootViewController;
class QXWalletUIStackNavigationController;

// One stack root's helper: shows screens (embedded in the host's navigation or presented),
// pops them and reconciles the application stack with what is still on screen.
class QXWalletUIStackLoader : public px::Object {
    PX_CLASS("QXWalletUIStackLoader")
    static std::shared_ptr<QXWalletUIStackLoader> create();

    // Deferred by 0.05 s on the main queue; a nil `to` does nothing.
    void pushRootViewControllerToViewControllerAnimated(const px::ObjectRef& from, const px::ui::ViewControllerRef& to,
                                                        bool animated);
    // {"fromViewController", "toViewController", "animated"}.
    void pushRootViewController(const px::Dictionary& request);
    void pushUIStackRootViewControllerToViewControllerAnimated(const px::ui::NavigationControllerRef& hostNav,
                                                               const px::ui::ViewControllerRef& to, bool animated);
    void popUIStackRootViewController(bool animated);
    void popToViewControllerAnimated(const px::ui::ViewControllerRef& vc, bool animated);
    bool isExistInUIStackWithViewController(const px::ObjectRef& vc) const;
    void exitAllApplication();

    std::shared_ptr<QXWalletUIStackRootViewController> rootViewController() const { return rootViewController_.lock(); }
    const std::shared_ptr<QXWalletUIStackNavigationController>& navigationController() const {
        return navigationController_;
    }
    void releaseNavigationController() { navigationController_.reset(); }

protected:
    QXWalletUIStackLoader() = default;

private:
    // The SDK controllers this loader answers for.
    std::vector<px::ui::ViewControllerRef> stack(bool* has) const;
    std::weak_ptr<QXWalletUIStackRootViewController> rootViewController_;
    std::shared_ptr<QXWalletUIStackNavigationController> navigationController_;
};

}  // namespace qxw
