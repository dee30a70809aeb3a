#include "foundation/Utils/Context/QXWalletApplicationManager.h"

#include <algorithm>
#include <px/base/Exception.h>
#include <px/base/Log.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Responds.h>
#include <px/storage/Bundle.h>
#include <px/ui/Application.h>
#include <px/ui/Window.h>

#include "foundation/Utils/Context/QXWalletContext.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackBaseViewController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"

namespace qxw {

std::shared_ptr<QXWalletApplicationManager> QXWalletApplicationManager::create() {
    auto m = std::shared_ptr<QXWalletApplicationManager>(new QXWalletApplicationManager());
    m->init();
    return m;
}

void QXWalletApplicationManager::init() {
    applications_.reserve(32);
    applicationStack_.reserve(4);
    px::Dictionary config;
    if (auto main = px::storage::Bundle::mainBundle())
        config = main->objectForInfoDictionaryKey(kQXWalletMerrowContextKey).dictionary();
    applicationFactory_ = QXWalletApplicationFactory::createWithConfig(config);
}

QXWalletApplicationRef QXWalletApplicationManager::launcherApplication() {
    if (!launcherApplication_ && applicationFactory_) {
        launcherApplication_ = applicationFactory_->createLauncherApplication();
        if (launcherApplication_) {
            if (auto d = px::rt::responds<QXWalletApplicationDelegate_applicationDidCreate>(
                    launcherApplication_->delegate()))
                d->applicationDidCreate(launcherApplication_);
        }
    }
    return launcherApplication_;
}

bool QXWalletApplicationManager::startLauncherApplication() {
    auto launcher = launcherApplication();
    if (!launcher) return false;
    return startApplicationParamsAnimated(launcher, px::Dictionary(), false);
}

QXWalletApplicationRef QXWalletApplicationManager::applicationForNameParamsCreateIfNotExists(
    const px::String& name, const px::Dictionary& params, bool createIfNotExists) {
    if (!createIfNotExists) return nullptr;
    const px::String cls = params.objectForKey(kQXWalletApplicationDelegateKey).string();
    if (cls.isNil() || !px::rt::classExists(cls)) return nullptr;
    auto app = QXWalletApplication::create();
    app->setName(name);
    app->setDelegate(px::rt::createInstance(cls));
    return app;
}

QXWalletApplicationRef QXWalletApplicationManager::currentApplication() const {
    return applicationStack_.empty() ? nullptr : applicationStack_.back();
}

void QXWalletApplicationManager::placeRootController(const px::ui::ViewControllerRef& root, const px::Value& hostValue,
                                                     bool animated) {
    auto contextNavigation = [] { return QXWalletContextGet()->navigationController(); };
    const px::ObjectRef host = hostValue.object();
    if (std::dynamic_pointer_cast<QXWalletUIStackBaseViewController>(root)) {
        // Every SDK screen goes through the UI stack.
        QXWalletUIStackManager::shareInstance()->pushRootViewControllerToViewControllerAnimated(host, root, animated);
    } else if (!host) {
        contextNavigation()->pushViewControllerAnimated(root, animated);
    } else if (auto hostNav = std::dynamic_pointer_cast<px::ui::NavigationController>(host)) {
        px::log::info("QXWallet %@ will StartUP !", root->description());
        hostNav->pushViewControllerAnimated(root, animated);
        px::log::info("0===QXWallet Push %@ Finished !", root->description());
    } else if (auto hostVC = std::dynamic_pointer_cast<px::ui::ViewController>(host)) {
        px::log::info("QXWallet %@ will StartUP !", root->description());
        if (auto nav = hostVC->navigationController()) {
            nav->pushViewControllerAnimated(root, animated);
            px::log::info("1===QXWallet Push %@ Finished !", root->description());
        } else {
            px::log::info("===== vc %@ does not have navigationController", hostVC->className());
            auto modal = contextNavigation();
            modal->setViewControllers({root});
            navi_ = modal;
            hostVC->presentViewControllerAnimatedCompletion(modal, animated, nullptr);
            px::log::info("2===QXWallet Present %@ Finished !", root->description());
        }
    } else {
        contextNavigation()->pushViewControllerAnimated(root, animated);
    }
}

bool QXWalletApplicationManager::startApplicationParamsAnimated(const px::ObjectRef& object,
                                                                const px::Dictionary& params, bool animated) {
    if (!object) {
        px::log::error("QXWallet catch parameter app nil");
        throw px::Exception(px::kInvalidArgumentException, "The parameter 'app' Must Not be nil");
    }
    auto app = std::dynamic_pointer_cast<QXWalletApplication>(object);
    if (!app) {
        px::log::error("QXWallet catch parameter app is not application");
        return false;
    }
    px::log::info(" QXWallet Check %@ Ready to StartUP 。", app->name());
    auto previous = currentApplication();
    applicationStack_.push_back(app);

    if (auto d = px::rt::responds<QXWalletApplicationDelegate_applicationWillStartLaunchWithOptions>(app->delegate()))
        d->applicationWillStartLaunchWithOptions(app, params);
    if (previous) {
        if (auto d = px::rt::responds<QXWalletApplicationDelegate_applicationWillPause>(previous->delegate()))
            d->applicationWillPause(previous);
    }

    if (auto root = app->rootController())
        placeRootController(root, params.objectForKey(kQXWalletHostViewControllerKey), animated);

    if (auto d = px::rt::responds<QXWalletApplicationDelegate_applicationDidFinishLaunching>(app->delegate()))
        d->applicationDidFinishLaunching(app);
    return true;
}

void QXWalletApplicationManager::applicationWillTerminateAnimated(const QXWalletApplicationRef& app, bool animated) {
    if (!app) return;
    const px::ObjectRef& delegate = app->delegate();
    if (auto d = px::rt::responds<QXWalletApplicationDelegate_applicationWillPause>(delegate))
        d->applicationWillPause(app);
    if (auto d = px::rt::responds<QXWalletApplicationDelegate_applicationWillTerminate>(delegate))
        d->applicationWillTerminate(app);
    else if (auto d2 = px::rt::responds<QXWalletApplicationDelegate_applicationWillTerminateAnimated>(delegate))
        d2->applicationWillTerminateAnimated(app, animated);
}

px::ui::ViewControllerRef QXWalletApplicationManager::exitApplicationAnimated(const QXWalletApplicationRef& app,
                                                                              bool animated) {
    return exitApplicationAnimatedOptions(app, animated, px::Dictionary());
}

px::ui::ViewControllerRef QXWalletApplicationManager::exitApplicationAnimatedOptions(const QXWalletApplicationRef& app,
                                                                                     bool animated,
                                                                                     const px::Dictionary& options) {
    auto current = currentApplication();
    // The hooks go to `app`; the stack always loses its last (current) application.
    if (!current) return nullptr;
    px::ui::ViewControllerRef root = current->rootController();
    if (app && app == launcherApplication_) px::log::warning("The launcher app cannot be exited .");
    applicationWillTerminateAnimated(app, animated);
    applicationStack_.pop_back();
    if (auto next = currentApplication()) {
        if (auto d = px::rt::responds<QXWalletApplicationDelegate_applicationWillResumeWithOptions>(next->delegate()))
            d->applicationWillResumeWithOptions(next, options);
    }
    // SDK screens leave through the UI stack.
    if (!root || std::dynamic_pointer_cast<QXWalletUIStackBaseViewController>(root)) return root;
    auto nav = root->navigationController();
    const auto& stack = nav ? nav->viewControllers() : std::vector<px::ui::ViewControllerRef>();
    auto it = std::find(stack.begin(), stack.end(), root);
    if (it == stack.end()) {
        px::log::warning("The launcher app cannot be exited .");
        return root;
    }
    if (it == stack.begin()) {
        px::log::warning("warnning , occre dismiss !");
        return root;
    }
    auto below = *(it - 1);
    nav->popToViewControllerAnimated(below, animated);
    return below;
}

px::ui::ViewControllerRef QXWalletApplicationManager::getCurrentVC() const {
    auto application = px::ui::Application::sharedApplication();
    px::ui::WindowRef window = application->keyWindow();
    if (window && window->windowLevel() != px::ui::WindowLevelNormal) {
        window = nullptr;
        for (const auto& w : application->windows())
            if (w->windowLevel() == px::ui::WindowLevelNormal) {
                window = w;
                break;
            }
    }
    if (!window) return nullptr;
    if (!window->subviews().empty()) {
        if (auto vc = std::dynamic_pointer_cast<px::ui::ViewController>(window->subviews().front()->nextResponder()))
            return vc;
    }
    return window->rootViewController();
}

bool QXWalletApplicationManager::exitApplicationAtIndexAnimatedOptions(std::size_t index, bool animated,
                                                                       const px::Dictionary& options) {
    if (index >= applicationStack_.size()) return false;
    return exitApplicationAnimatedOptions(applicationStack_[index], animated, options) != nullptr;
}

void QXWalletApplicationManager::exitAllApplication() {
    if (applicationStack_.empty()) return;
    QXWalletUIStackManager::shareInstance()->popUIStackRootViewController(false);
    applicationStack_.clear();
}

}  // namespace qxw
