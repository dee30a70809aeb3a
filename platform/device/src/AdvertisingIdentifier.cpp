/*
 * Answers an app's questions about the advertising identifier from the device facts that
 * DeviceInfo reads. The manager holds only a device, so a changed tracking setting or system
 * version shows at the next call. registerClasses exposes both types to lookup by name, with
 * lambdas that forward to the same C++ methods.
 */
#include <px/device/AdvertisingIdentifier.h>

#include <px/device/DeviceInfo.h>
#include <px/system/Session.h>

namespace px::device {

std::shared_ptr<UUID> UUID::create(String text) {
    auto u = std::shared_ptr<UUID>(new UUID());
    u->text_ = std::move(text);
    return u;
}

bool UUID::isEqual(const Object& other) const {
    // The cast gives null for an object of another class, which then compares unequal. The texts
    // must match exactly, including letter case.
    auto* o = dynamic_cast<const UUID*>(&other);
    return o && o->text_ == text_;
}

std::shared_ptr<AdvertisingIdentifierManager> AdvertisingIdentifierManager::sharedManager() {
    if (auto s = system::Session::current()) return s->singleton<AdvertisingIdentifierManager>();
    // Built once, on the first call made without a session, and kept for the life of the process.
    static auto process = create();
    return process;
}

std::shared_ptr<AdvertisingIdentifierManager> AdvertisingIdentifierManager::create(system::DeviceRef device) {
    auto m = std::shared_ptr<AdvertisingIdentifierManager>(new AdvertisingIdentifierManager());
    m->device_ = device ? std::move(device) : currentDevice();
    return m;
}

std::shared_ptr<UUID> AdvertisingIdentifierManager::advertisingIdentifier() const {
    DeviceInfo info(device_);
    // From system 10 on, limited tracking hides the identifier.
    if (!info.isAdvertisingTrackingEnabled() && info.systemVersionAtLeast("10.0")) {
        // With tracking off, a device on 9.3.2 still gets its own identifier, while one on 10.0
        // gets this fixed text.
        return UUID::create("00000000-0000-0000-0000-000000000000");
    }
    return UUID::create(info.advertisingIdentifier());
}

bool AdvertisingIdentifierManager::isAdvertisingTrackingEnabled() const {
    return DeviceInfo(device_).isAdvertisingTrackingEnabled();
}

void registerClasses() {
    rt::ClassBuilder<UUID>("NSObject")
        .factory(nullptr)
        .method("UUIDString", [](UUID& u) { return u.UUIDString(); })
        .registerClass();
    rt::ClassBuilder<AdvertisingIdentifierManager>("NSObject")
        .factory(nullptr)
        .classMethod("sharedManager", [] { return AdvertisingIdentifierManager::sharedManager(); })
        .method("advertisingIdentifier", [](AdvertisingIdentifierManager& m) { return m.advertisingIdentifier(); })
        .method("isAdvertisingTrackingEnabled",
                [](AdvertisingIdentifierManager& m) { return m.isAdvertisingTrackingEnabled(); })
        .registerClass();
}

}  // namespace px::device
