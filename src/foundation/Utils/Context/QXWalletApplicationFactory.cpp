#include "foundation/Utils/Context/QXWalletApplicationFactory.h"

#include <px/rt/ClassRegistry.h>

namespace qxw {

std::shared_ptr<QXWalletApplicationFactory> QXWalletApplicationFactory::create() {
    return createWithConfig(px::Dictionary());
}

std::shared_ptr<QXWalletApplicationFactory> QXWalletApplicationFactory::createWithConfig(const px::Dictionary& config) {
    auto f = std::shared_ptr<QXWalletApplicationFactory>(new QXWalletApplicationFactory());
    f->initWithConfig(config);
    return f;
}

QXWalletApplicationRef QXWalletApplicationFactory::createLauncherApplication() const {
    const px::String launcher = config_.objectForKey("Launcher").string();
    if (launcher.isNil() || launcher.isEmpty()) return nullptr;
    return createWithName(launcher);
}

QXWalletApplicationRef QXWalletApplicationFactory::createWithName(const px::String& name) const {
    for (const px::Value& entry : config_.objectForKey("Applications").array())
        if (entry["name"].string() == name) return createWithConfig(entry);
    return nullptr;
}

QXWalletApplicationRef QXWalletApplicationFactory::createWithConfig(const px::Value& entry) const {
    const px::String delegateClass = entry["delegate"].string();
    if (delegateClass.isNil() || delegateClass.isEmpty()) return nullptr;
    auto app = QXWalletApplication::create();
    app->setName(entry["name"].string());
    app->setDelegate(px::rt::createInstance(delegateClass));
    return app;
}

}  // namespace qxw
