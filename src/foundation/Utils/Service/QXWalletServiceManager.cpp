#include "foundation/Utils/Service/QXWalletServiceManager.h"

#include <px/base/Exception.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Responds.h>
#include <px/storage/Bundle.h>

namespace qxw {

namespace {

void checkName(const px::String& name) {
    if (name.isNil() || name.isEmpty())
        throw px::Exception(px::kInvalidArgumentException, kQXWalletServiceParameterNameEmpty);
}

}  // namespace

std::shared_ptr<QXWalletServiceManager> QXWalletServiceManager::create() {
    return std::shared_ptr<QXWalletServiceManager>(new QXWalletServiceManager());
}

bool QXWalletServiceManager::registerServiceForName(const px::ObjectRef& service, const px::String& name) {
    if (!service) throw px::Exception(px::kInvalidArgumentException, kQXWalletServiceParameterServiceNil);
    checkName(name);
    std::lock_guard<std::mutex> g(mapMutex_);
    if (serviceMap_.contains(name)) return false;
    auto info = QXWalletServiceInfo::create();
    info->setName(name);
    info->setObject(service);
    info->setRunning(true);
    info->setLazyLoading(false);
    serviceMap_.setObjectForKey(px::Value(px::ObjectRef(info)), name);
    return true;
}

bool QXWalletServiceManager::registerServiceForNameLazyLoading(const px::String& cls, const px::String& name,
                                                               bool lazyLoading) {
    if (cls.isNil() || cls.isEmpty())
        throw px::Exception(px::kInvalidArgumentException, kQXWalletServiceParameterClsNil);
    checkName(name);
    std::lock_guard<std::mutex> g(mapMutex_);
    if (serviceMap_.contains(name)) return false;
    auto info = QXWalletServiceInfo::create();
    info->setName(name);
    info->setCls(cls);
    info->setRunning(false);
    info->setLazyLoading(lazyLoading);
    serviceMap_.setObjectForKey(px::Value(px::ObjectRef(info)), name);
    return true;
}

void QXWalletServiceManager::unregisterServiceForName(const px::String& name) {
    checkName(name);
    std::lock_guard<std::mutex> g(mapMutex_);
    serviceMap_.removeObjectForKey(name);
}

QXWalletServiceInfoRef QXWalletServiceManager::recordFor(const px::String& name) const {
    std::lock_guard<std::mutex> g(mapMutex_);
    return std::dynamic_pointer_cast<QXWalletServiceInfo>(serviceMap_.objectForKey(name).object());
}

px::ObjectRef QXWalletServiceManager::findServiceByName(const px::String& name) {
    checkName(name);
    auto info = recordFor(name);
    if (!info) return nullptr;
    std::lock_guard<std::recursive_mutex> g(info->lock());
    if (auto existing = info->object()) return existing;
    if (info->cls().isNil()) return nullptr;
    px::ObjectRef instance = px::rt::createInstance(info->cls());
    // Started before it is stored: other threads only ever see a started instance.
    if (auto service = px::rt::responds<QXWalletService>(instance)) service->start();
    info->setObject(instance);
    return instance;
}

void QXWalletServiceManager::registerServiceFromConfig() {
    auto bundle = px::storage::Bundle::resourceBundle();
    if (!bundle) return;
    const px::Value list = bundle->propertyListNamed("service").dictionary().objectForKey("Service");
    for (const px::Value& element : list.array()) {
        const px::Dictionary& entry = element.dictionary();
        if (!element.isDictionary()) continue;
        const px::String cls = entry.objectForKey("class").string();
        const px::String name = entry.objectForKey("name").string();
        if (cls.isNil() || !px::rt::classExists(cls)) continue;
        if (name.isNil() || name.isEmpty()) continue;
        auto info = QXWalletServiceInfo::create();
        info->setName(name);
        info->setCls(cls);
        info->setLazyLoading(entry.objectForKey("lazyLoading").boolValue());
        std::lock_guard<std::mutex> g(mapMutex_);
        serviceMap_.setObjectForKey(px::Value(px::ObjectRef(info)), name);
    }
}

void QXWalletServiceManager::startReadyService() {
    for (const auto& [name, info] : serviceMap()) {
        if (!info || info->lazyLoading() || info->object()) continue;
        findServiceByName(name);
    }
}

std::vector<std::pair<px::String, QXWalletServiceInfoRef>> QXWalletServiceManager::serviceMap() const {
    std::vector<std::pair<px::String, QXWalletServiceInfoRef>> out;
    std::lock_guard<std::mutex> g(mapMutex_);
    for (const auto& key : serviceMap_.allKeys())
        out.emplace_back(key, std::dynamic_pointer_cast<QXWalletServiceInfo>(serviceMap_.objectForKey(key).object()));
    return out;
}

}  // namespace qxw
