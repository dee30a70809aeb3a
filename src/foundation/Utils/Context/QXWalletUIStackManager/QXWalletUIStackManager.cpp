/*
 * Keeps track of where the SDK's screens are and routes pushes, pops and lookups there. They live
 * either under stack roots on the host's navigation, each with its own loader, or in one presented
 * navigation. Both navigations are held weakly, so each use locks the reference first and copes
 * with null. After screens leave, the manager ends the applications that were rooted in them, and
 * the tracker is told once a pop leaves nothing of the SDK on show.
 */
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"

#include <algorithm>
#include <px/rt/Responds.h>
#include <px/system/Session.h>

#include "foundation/Utils/Context/QXWalletApplication.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackBaseViewController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Service/QXWalletTrackerMessages.h"

namespace qxw {

namespace {

bool contains(const std::vector<px::ui::ViewControllerRef>& stack, const px::ui::ViewControllerRef& vc) {
    return std::find(stack.begin(), stack.end(), vc) != stack.end();
}

}  // namespace

std::shared_ptr<QXWalletUIStackManager> QXWalletUIStackManager::create() {
    return std::shared_ptr<QXWalletUIStackManager>(new QXWalletUIStackManager());
}

// The instance belongs to the session, so code that may run while the session shuts down checks
// Session::isRunning() before calling this.
std::shared_ptr<QXWalletUIStackManager> QXWalletUIStackManager::shareInstance() {
    return px::system::session().singleton<QXWalletUIStackManager>();
}

// Without a session or device the answer is true, which selects the path for newer systems. A
// version of 7.1 passes for 7.0 but not for 8.0.
bool QXWalletUIStackManager::systemVersionAtLeast(double version) {
    auto session = px::system::Session::current();
    if (!session || !session->device()) return true;
    return session->device()->systemVersion().doubleValue() >= version;
}

std::shared_ptr<QXWalletUIStackRootNavigationController> QXWalletUIStackManager::presentNavigationController() const {
    return presentNavigationController_.lock();
}

void QXWalletUIStackManager::setPresentNavigationController(
    const std::shared_ptr<QXWalletUIStackRootNavigationController>& nc) {
    presentNavigationController_ = nc;
}

// Null also when the host has pushed a screen of its own above the SDK's root, since only the top
// controller is looked at.
std::shared_ptr<QXWalletUIStackRootViewController> QXWalletUIStackManager::topSDKRootViewController() const {
    auto host = hostNavigationController();
    if (!host) return nullptr;
    return std::dynamic_pointer_cast<QXWalletUIStackRootViewController>(host->topViewController());
}

void QXWalletUIStackManager::pushRootViewControllerToViewControllerAnimated(const px::ObjectRef& from,
                                                                            const px::ui::ViewControllerRef& to,
                                                                            bool animated) {
    auto root = topSDKRootViewController();
    // Reusing the loader of the root on top makes the new screen join that root's navigation. A
    // new loader has neither root nor navigation, so it goes on to the later routes; the pending
    // call keeps it alive meanwhile.
    auto loader = root && root->loader() ? root->loader() : QXWalletUIStackLoader::create();
    loader->pushRootViewControllerToViewControllerAnimated(from, to, animated);
}

void QXWalletUIStackManager::triggerTrackerPoint() const {
    auto tracker = QXWalletContextGet()->findServiceByName(kQXWalletTrackerServiceName);
    if (auto t = px::rt::responds<QXWalletTracker_triggerTrackerPoint>(tracker)) t->triggerTrackerPoint();
}

void QXWalletUIStackManager::popUIStackRootViewController(bool animated) {
    auto root = topSDKRootViewController();
    if (!root) {
        if (auto presented = presentNavigationController()) {
            auto self = this->self<QXWalletUIStackManager>();
            // Weak references keep the completion from prolonging the life of the navigation or
            // its screens. The list is taken now because the navigation may be gone when the
            // completion runs.
            std::weak_ptr<QXWalletUIStackRootNavigationController> dismissed = presented;
            std::vector<std::weak_ptr<px::ui::ViewController>> shown(presented->viewControllers().begin(),
                                                                     presented->viewControllers().end());
            presented->dismissViewControllerAnimatedCompletion(animated, [self, dismissed, shown] {
                // A dismissed navigation controller is no longer presented, whoever still holds it.
                auto nav = dismissed.lock();
                if (!nav || !nav->presentingViewController()) {
                    // The comparison protects a different navigation presented in the meantime.
                    // The reset must come before the two steps below: the lookup of live screens
                    // and isCompleteExitUIStack both still count a registered navigation.
                    if (self->presentNavigationController() == nav) self->presentNavigationController_.reset();
                }
                self->exitApplicationsShownIn(shown);
                if (self->isCompleteExitUIStack()) self->triggerTrackerPoint();
            });
        }
        return;
    }
    // The local root reference delays the root's destructor, with its own reconciliation, until
    // this method returns.
    if (root->loader()) root->loader()->popUIStackRootViewController(animated);
    if (isCompleteExitUIStack()) triggerTrackerPoint();
    clearHostNavigationController();
}

void QXWalletUIStackManager::popToViewControllerAnimated(const px::ui::ViewControllerRef& vc, bool animated) {
    if (!vc) return;
    // A target that is not an SDK screen means leaving the SDK. The top stack root or the
    // presented navigation goes as a whole, and the host is not popped further to reach the
    // target.
    if (!std::dynamic_pointer_cast<QXWalletUIStackBaseViewController>(vc)) {
        popUIStackRootViewController(animated);
        return;
    }
    auto root = topSDKRootViewController();
    if (hostNavigationController() && root && root->loader()) {
        root->loader()->popToViewControllerAnimated(vc, animated);
    } else if (auto presented = presentNavigationController()) {
        presented->popToViewControllerAnimated(vc, animated);
    }
}

bool QXWalletUIStackManager::isExistInUIStackWithViewController(const px::ObjectRef& object) {
    auto vc = std::dynamic_pointer_cast<px::ui::ViewController>(object);
    if (!vc) return false;
    if (auto host = hostNavigationController()) {
        for (const auto& c : host->viewControllers()) {
            auto root = std::dynamic_pointer_cast<QXWalletUIStackRootViewController>(c);
            if (root && root->loader() && root->loader()->isExistInUIStackWithViewController(vc)) return true;
        }
        // With a host known, the loaders' answer is final. The presented navigation is examined
        // below only when there is no host.
        return false;
    }
    auto presented = presentNavigationController();
    return presented && !presented->viewControllers().empty() && !presented->isBeingDismissed() &&
           contains(presented->viewControllers(), vc);
}

bool QXWalletUIStackManager::isCompleteExitUIStack() const {
    if (auto host = hostNavigationController()) {
        for (const auto& c : host->viewControllers())
            if (std::dynamic_pointer_cast<QXWalletUIStackRootViewController>(c)) return false;
    }
    // The presented navigation counts for as long as its object lives and is registered, even
    // after it has left the screen. That is why the dismissal's completion resets the reference.
    return presentNavigationController() == nullptr;
}

void QXWalletUIStackManager::clearHostNavigationController() {
    auto host = hostNavigationController();
    if (!host) return;
    // Several roots can share a host. With [H, R1, R2], where H is the host's own screen, popping
    // R2 keeps the reference because of R1, and it is dropped once R1 has gone too.
    for (const auto& c : host->viewControllers())
        if (std::dynamic_pointer_cast<QXWalletUIStackRootViewController>(c)) return;
    hostNavigationController_.reset();
}

void QXWalletUIStackManager::exitApplicationsShownIn(const std::vector<std::weak_ptr<px::ui::ViewController>>& gone) {
    // While the dismissal ran, the presented navigation still held these screens, so the
    // reconciliation of their disappearance kept the applications: end them now, from the top.
    auto wasShown = [&gone](const px::ui::ViewControllerRef& vc) {
        for (const auto& w : gone)
            if (w.lock() == vc) return true;
        return false;
    };
    auto context = QXWalletContextGet();
    while (auto app = context->currentApplication()) {
        auto root = app->rootController();
        // The null test comes first because an expired entry locks to null and would match a
        // missing root. If A and B were dismissed and the applications are rooted, from the top,
        // at B, A and H, the first two end and the loop stops at H.
        if (!root || !wasShown(root) || isExistInUIStackWithViewController(root)) break;
        context->exitApplication();
    }
}

void QXWalletUIStackManager::exitAllApplication() {
    if (auto host = hostNavigationController()) {
        // Iterates over a copy, since ending applications may change the host's stack.
        const auto controllers = host->viewControllers();
        for (const auto& c : controllers) {
            auto root = std::dynamic_pointer_cast<QXWalletUIStackRootViewController>(c);
            if (root && root->loader()) root->loader()->exitAllApplication();
        }
        // If the last root has already left the host, the loop above finds none. That root's
        // destructor then does the work through its loader.
        return;
    }
    auto presented = presentNavigationController();
    if (!presented) return;
    auto context = QXWalletContextGet();
    while (true) {
        auto app = context->currentApplication();
        auto root = app ? app->rootController() : nullptr;
        // Unlike isExistInUIStackWithViewController, contains() also counts a navigation that is
        // being dismissed, so its applications last until the completion handler ends them.
        if (!root || contains(presented->viewControllers(), root) || isExistInUIStackWithViewController(root)) break;
        context->exitApplication();
    }
}

}  // namespace qxw
