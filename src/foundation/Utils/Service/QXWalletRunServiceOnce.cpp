#include "foundation/Utils/Service/QXWalletRunServiceOnce.h"

#include <px/rt/ClassRegistry.h>
#include <px/rt/Responds.h>
#include <px/rt/Selector.h>
#include <px/storage/Bundle.h>

#include "foundation/Utils/Service/QXWalletService.h"

namespace qxw {

px::String QXWalletRunServiceOnce::configPath() {
    auto bundle = px::storage::Bundle::resourceBundle();
    if (!bundle) return px::String();
    return bundle->pathForResource("ServiceOnce", "plist");
}

void QXWalletRunServiceOnce::loadClasses() {
    // In place of the system's class loading: each class that declares a "load" class method
    // gets it once per launch, before any run-once service starts.
    auto& registry = px::rt::ClassRegistry::shared();
    for (const px::String& name : registry.allClassNames()) {
        auto info = registry.classNamed(name);
        if (info && info->classMethods.count("load")) px::rt::performClassSelector(name, "load");
    }
}

void QXWalletRunServiceOnce::runAllService() {
    loadClasses();
    const px::String path = configPath();
    if (path.isNil() || path.isEmpty()) return;
    auto bundle = px::storage::Bundle::resourceBundle();
    if (!bundle) return;
    const px::Value list = bundle->propertyListNamed("ServiceOnce");
    for (const px::Value& element : list.array()) {
        const px::String cls = element["class"].string();
        if (cls.isNil() || cls.isEmpty() || !px::rt::classExists(cls)) continue;
        px::ObjectRef instance = px::rt::createInstance(cls);
        if (auto service = px::rt::responds<QXWalletService>(instance)) service->start();
    }
}

}  // namespace qxw
