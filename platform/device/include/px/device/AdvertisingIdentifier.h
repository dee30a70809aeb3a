#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/system/Device.h>

namespace px::device {

// A UUID object ("NSUUID").
class UUID : public Object {
    PX_CLASS("NSUUID")
    static std::shared_ptr<UUID> create(String text);
    const String& UUIDString() const { return text_; }
    String description() const override { return text_; }
    bool isEqual(const Object& other) const override;
    std::size_t hash() const override { return text_.hash(); }

protected:
    UUID() = default;

private:
    String text_;
};

// The advertising-identifier manager. SDK code reaches it only by name
// ("ASIdentifierManager", class selector "sharedManager", instance selectors
// "advertisingIdentifier" and "isAdvertisingTrackingEnabled"), so a host that
// does not register it takes the absent path.
class AdvertisingIdentifierManager : public Object {
    PX_CLASS("ASIdentifierManager")
    static std::shared_ptr<AdvertisingIdentifierManager> sharedManager();
    static std::shared_ptr<AdvertisingIdentifierManager> create(system::DeviceRef device = nullptr);
    // The profile's "advertisingIdentifier"; all zeros when tracking is off on system 10 or later.
    std::shared_ptr<UUID> advertisingIdentifier() const;
    bool isAdvertisingTrackingEnabled() const;

protected:
    AdvertisingIdentifierManager() = default;

private:
    system::DeviceRef device_;
};

// Registers the device classes found by name: "ASIdentifierManager", "NSUUID".
void registerClasses();

}  // namespace px::device
