#include "foundation/Utils/Context/QXWalletContext.h"

#include <px/base/Date.h>
#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/rt/Responds.h>
#include <px/system/Session.h>

#include "foundation/Utils/Context/QXWalletApplicationManager.h"
#include "foundation/Utils/Context/QXWalletClientDelegate.h"
#include "foundation/Utils/Service/QXWalletRunServiceOnce.h"

namespace qxw {

std::shared_ptr<QXWalletContext> QXWalletContext::create() {
    auto context = std::shared_ptr<QXWalletContext>(new QXWalletContext());
    context->applicationManager_ = QXWalletApplicationManager::create();
    context->serviceManager_ = QXWalletServiceManager::create();
    context->navigationController_ = px::ui::NavigationController::create();
    return context;
}

std::shared_ptr<QXWalletContext> QXWalletContext::sharedContext() {
    // The stand-alone wallet's application delegate owns the context.
    if (auto client = QXWalletClientDelegate::sharedClientDelegate()) {
        if (client->context()) return client->context();
    }
    auto& session = px::system::session();
    auto context = session.singleton<QXWalletContext>();
    // The run-once services run after the context exists, so a service may reach the context
    // from its start(); the first caller runs them, exactly once per launch.
    if (!context->servicesRun_.exchange(true)) QXWalletRunServiceOnce::runAllService();
    return context;
}

QXWalletContextRef QXWalletContextGet() { return QXWalletContext::sharedContext(); }

bool QXWalletContext::startApplicationParamsAnimated(const px::String& name, const px::Dictionary& params,
                                                     bool animated) {
    // Every start is a new application; it keeps the bare module name for comparisons and gets
    // a counter (not the clock's text, which repeats within a second) for its unique name.
    const px::String uniqueName = px::format("%@#%lld", name, static_cast<long long>(++startedApplications_));
    if (auto d = px::rt::responds<QXWalletContextDelegate>(delegate_)) {
        if (!d->initQXWalletContextWithPortal(params.objectForKey(kQXWalletHostViewControllerKey).object()))
            throw px::Exception(px::kInvalidArgumentException,
                                "The parameter 'app' HOST APP SetUp environment Exception!");
    }
    auto app = applicationManager_->applicationForNameParamsCreateIfNotExists(name, params, true);
    if (!app) return false;
    app->setUniqueName(uniqueName);
    applicationManager_->startApplicationParamsAnimated(app, params, animated);
    return true;
}

bool QXWalletContext::exitApplication() {
    applicationManager_->exitApplicationAnimated(applicationManager_->currentApplication(), true);
    return true;
}

void QXWalletContext::exitAllApplication() { applicationManager_->exitAllApplication(); }

std::shared_ptr<QXWalletApplication> QXWalletContext::currentApplication() const {
    auto shared = sharedContext();
    return shared->applicationManager_ ? shared->applicationManager_->currentApplication() : nullptr;
}

px::ObjectRef QXWalletContext::findServiceByName(const px::String& name) {
    return serviceManager_->findServiceByName(name);
}

bool QXWalletContext::registerServiceForName(const px::ObjectRef& service, const px::String& name) {
    return serviceManager_->registerServiceForName(service, name);
}

void QXWalletContext::unregisterServiceForName(const px::String& name) {
    serviceManager_->unregisterServiceForName(name);
}

}  // namespace qxw
