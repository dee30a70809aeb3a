#include "foundation/Utils/Context/QXWalletApplicationManager.h"

#include <px/base/Exception.h>
#include <px/base/Log.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Responds.h>
#include <px/storage/Bundle.h>

#include "foundation/Utils/Context/QXWalletContext.h"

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

bool QXWalletApplicationManager::startApplicationParamsAnimated(const px::ObjectRef& object,
                                                                const px::Dictionary& params, bool animated) {
    (void)animated;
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

    px::ObjectRef root = app->rootController();
    if (root) {
        // Placing the root controller over the host's navigation belongs to the UI toolkit's
        // navigation controllers and the UI stack.
        px::log::info("QXWallet %@ will StartUP !", app->name());
    }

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

px::ObjectRef QXWalletApplicationManager::exitApplicationAnimated(const QXWalletApplicationRef& app, bool animated) {
    return exitApplicationAnimatedOptions(app, animated, px::Dictionary());
}

px::ObjectRef QXWalletApplicationManager::exitApplicationAnimatedOptions(const QXWalletApplicationRef& app,
                                                                         bool animated,
                                                                         const px::Dictionary& options) {
    auto current = currentApplication();
    // The hooks go to `app`; the stack always loses its last (current) application.
    if (!current) return nullptr;
    px::ObjectRef root = current->rootController();
    if (app && app == launcherApplication_) px::log::warning("The launcher app cannot be exited .");
    applicationWillTerminateAnimated(app, animated);
    applicationStack_.pop_back();
    if (auto next = currentApplication()) {
        if (auto d = px::rt::responds<QXWalletApplicationDelegate_applicationWillResumeWithOptions>(next->delegate()))
            d->applicationWillResumeWithOptions(next, options);
    }
    return root;
}

bool QXWalletApplicationManager::exitApplicationAtIndexAnimatedOptions(std::size_t index, bool animated,
                                                                       const px::Dictionary& options) {
    if (index >= applicationStack_.size()) return false;
    return exitApplicationAnimatedOptions(applicationStack_[index], animated, options) != nullptr;
}

void QXWalletApplicationManager::exitAllApplication() {
    if (applicationStack_.empty()) return;
    applicationStack_.clear();
}

}  // namespace qxw
