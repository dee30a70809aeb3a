/*
 * Puts SDK screens on show, pops them, and ends the applications whose screens have gone. A push
 * request waits briefly on the main queue, then joins an SDK navigation that is already up or
 * opens a new one: embedded under a stack root on the host's navigation, or presented modally
 * where the host has none. The loader owns the embedded navigation but refers to its stack root
 * weakly, so a null root means that it was never made or has gone. Pops and lookups prefer the
 * embedded navigation and fall back on the presented one that the manager knows.
 */
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"

#include <algorithm>
#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/ui/View.h>

#include "foundation/Utils/Context/QXWalletApplication.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackBaseViewController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"

namespace qxw {

std::shared_ptr<QXWalletUIStackLoader> QXWalletUIStackLoader::create() {
    return std::shared_ptr<QXWalletUIStackLoader>(new QXWalletUIStackLoader());
}

void QXWalletUIStackLoader::pushRootViewControllerToViewControllerAnimated(const px::ObjectRef& from,
                                                                           const px::ui::ViewControllerRef& to,
                                                                           bool animated) {
    if (!to) return;
    // A missing source is stored as an explicit null and reads back as no object. The push can
    // still succeed without it if an SDK navigation is already up.
    px::Dictionary request{{"fromViewController", from ? px::Value(from) : px::Value::null()},
                           {"toViewController", to},
                           {"animated", animated}};
    auto self = this->self<QXWalletUIStackLoader>();  // the pending call keeps the loader alive
    px::dispatch::Queue::main()->after(0.05, [self, request] { self->pushRootViewController(request); });
}

// The routes are tried from the least intrusive to the most: this loader's embedded navigation,
// the presented one, the navigation of an SDK source screen, the host's navigation, and last a
// modal presentation. The first that fits returns, so a second stack root or presentation is not
// opened over a usable one.
void QXWalletUIStackLoader::pushRootViewController(const px::Dictionary& request) {
    auto manager = QXWalletUIStackManager::shareInstance();
    const px::ObjectRef from = request.objectForKey("fromViewController").object();
    auto to = request.objectForKey("toViewController").as<px::ui::ViewController>();
    const bool animated = request.objectForKey("animated").boolValue();
    if (rootViewController() && navigationController_ && to) {
        navigationController_->pushViewControllerAnimated(to, animated);
        return;
    }
    if (auto presented = manager->presentNavigationController(); presented && to) {
        presented->pushViewControllerAnimated(to, animated);
        return;
    }
    // From here on a source controller is required, because there is no known SDK navigation to
    // join. Without one the request ends with nothing shown.
    auto fromVC = std::dynamic_pointer_cast<px::ui::ViewController>(from);
    if (!fromVC || !to) return;
    if (auto screen = std::dynamic_pointer_cast<QXWalletUIStackBaseViewController>(fromVC)) {
        auto nav = screen->navigationController();
        if (nav && !nav->viewControllers().empty()) {
            nav->pushViewControllerAnimated(to, animated);
            return;
        }
    }
    // This test must precede the one on fromVC->navigationController(): when the source is itself
    // a navigation controller, it is the host to push on, not a screen inside one.
    if (auto hostNav = std::dynamic_pointer_cast<px::ui::NavigationController>(fromVC)) {
        pushUIStackRootViewControllerToViewControllerAnimated(hostNav, to, animated);
        px::log::info("0===QXWallet Push %@ Finished !", to->description());
        return;
    }
    px::log::info("QXWallet %@ will StartUP !", to->description());
    if (auto hostNav = fromVC->navigationController()) {
        pushUIStackRootViewControllerToViewControllerAnimated(hostNav, to, animated);
        px::log::info("1===QXWallet Push %@ Finished !", to->description());
        return;
    }
    // The manager keeps only a weak reference, so this local one holds the new navigation until
    // the presentation call has been made. Registering it first lets callbacks during the
    // presentation find it through the manager.
    auto presented = QXWalletUIStackRootNavigationController::createWithRoot(to);
    manager->setPresentNavigationController(presented);
    fromVC->presentViewControllerAnimatedCompletion(presented, animated, [] {});
    px::log::info("2===QXWallet Present %@ Finished !", to->description());
}

void QXWalletUIStackLoader::pushUIStackRootViewControllerToViewControllerAnimated(
    const px::ui::NavigationControllerRef& hostNav, const px::ui::ViewControllerRef& to, bool animated) {
    auto root = QXWalletUIStackRootViewController::create();
    // Root and loader are linked both ways before the push, because the root's appearance hooks
    // use its loader, and the manager reaches the loader through the root.
    rootViewController_ = root;
    root->setLoader(self<QXWalletUIStackLoader>());
    // Recorded before the push, while the bar is still as the host left it. The root's
    // viewWillAppear captures the state itself only if none was recorded.
    root->setOldNavigationBarHidden(hostNav->isNavigationBarHidden() ? 1 : 0);
    QXWalletUIStackManager::shareInstance()->setHostNavigationController(hostNav);
    navigationController_ = QXWalletUIStackNavigationController::createWithRoot(to);
    auto sdkView = navigationController_->view();
    // The SDK navigation is added as a plain subview, not as a child controller. The frame fits it
    // to the root now, and the mask makes it follow later size changes.
    sdkView->setFrame(root->view()->bounds());
    sdkView->setAutoresizingMask(px::ui::ViewAutoresizingFlexibleWidth | px::ui::ViewAutoresizingFlexibleHeight);
    root->view()->addSubview(sdkView);
    hostNav->pushViewControllerAnimated(root, animated);
    // The push first ends a transition still running on the host, which can release the stack
    // root of a flow that just left (the wallet's login before the pay goes on); its reconciliation
    // forgets the host before this root is on it. The host is this root's again.
    QXWalletUIStackManager::shareInstance()->setHostNavigationController(hostNav);
}

void QXWalletUIStackLoader::popUIStackRootViewController(bool animated) {
    auto root = rootViewController();
    if (!root) return;
    // One pop on the host removes the root with its whole embedded navigation, whether that holds
    // one screen or five. It takes off whatever is on top of the host, so the root must be there;
    // the manager makes sure of that before calling.
    if (auto nav = root->navigationController()) nav->popViewControllerAnimated(animated);
}

std::vector<px::ui::ViewControllerRef> QXWalletUIStackLoader::stack(bool* has) const {
    auto root = rootViewController();
    // The root must still sit in a navigation. Once it is popped, its screens no longer count,
    // even though the loader may still hold the embedded navigation.
    if (root && root->navigationController() && navigationController_ &&
        !navigationController_->viewControllers().empty()) {
        *has = true;
        return navigationController_->viewControllers();
    }
    auto presented = QXWalletUIStackManager::shareInstance()->presentNavigationController();
    *has = presented != nullptr;
    return presented ? presented->viewControllers() : std::vector<px::ui::ViewControllerRef>();
}

void QXWalletUIStackLoader::popToViewControllerAnimated(const px::ui::ViewControllerRef& vc, bool animated) {
    if (!isExistInUIStackWithViewController(vc)) return;
    auto root = rootViewController();
    if (root && root->navigationController() && navigationController_)
        navigationController_->popToViewControllerAnimated(vc, animated);
    else if (auto presented = QXWalletUIStackManager::shareInstance()->presentNavigationController())
        presented->popToViewControllerAnimated(vc, animated);
}

bool QXWalletUIStackLoader::isExistInUIStackWithViewController(const px::ObjectRef& object) const {
    auto vc = std::dynamic_pointer_cast<px::ui::ViewController>(object);
    if (!vc) return false;
    bool has = false;
    const auto controllers = stack(&has);
    return std::find(controllers.begin(), controllers.end(), vc) != controllers.end();
}

// Ends current applications one by one until it meets one whose root screen must stay. Take
// controllers [A, B, C]. An application rooted at B stops the loop at once. One rooted at A stops
// it only while the stack root lives or a navigation is presented. One rooted in none of them is
// ended, unless the manager finds its screen elsewhere.
void QXWalletUIStackLoader::exitAllApplication() {
    auto manager = QXWalletUIStackManager::shareInstance();
    auto context = QXWalletContextGet();
    while (true) {
        std::vector<px::ui::ViewControllerRef> controllers;
        bool has = false;
        if (navigationController_) {
            controllers = navigationController_->viewControllers();
            has = true;
        } else if (auto presented = manager->presentNavigationController()) {
            controllers = presented->viewControllers();
            has = true;
        }
        auto app = context->currentApplication();
        auto root = app ? app->rootController() : nullptr;
        if (!has || !root) break;
        auto it = std::find(controllers.begin(), controllers.end(), root);
        if (it != controllers.end() && it != controllers.begin()) break;
        if (it == controllers.end() && manager->isExistInUIStackWithViewController(root)) break;
        // During the stack root's destructor the weak reference to it is already empty. With
        // nothing presented, this test then fails and an application rooted at the first screen is
        // ended too.
        if (it == controllers.begin() && it != controllers.end() &&
            (rootViewController() || manager->presentNavigationController()))
            break;
        context->exitApplication();
    }
    // The manager drops the host only if no stack root is left on it, so this call does no harm to
    // another SDK flow on the same host.
    manager->clearHostNavigationController();
}

}  // namespace qxw
