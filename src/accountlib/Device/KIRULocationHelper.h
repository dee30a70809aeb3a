#pragma once
#include <memory>
#include <mutex>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/device/Location.h>

namespace qxw {

// A coarse location for the device fingerprint, at most an hour old.
class KIRULocationHelper : public px::Object,
                           public px::device::LocationManagerDidUpdateLocations,
                           public px::device::LocationManagerDidFailWithError {
public:
    static std::shared_ptr<KIRULocationHelper> create();
    static std::shared_ptr<KIRULocationHelper> sharedInstance();
    // The last location a new location manager knows.
    static px::device::LocationRef lastKnownLocation();

    void updateCurrentLocationIfAuthorized();
    // "longitude,latitude" of a fresh location; else empty, and an update starts.
    px::String locationStringForDeviceInfo();
    static bool isLocationTimestampAvailable(const px::device::LocationRef& location);

    std::shared_ptr<px::device::LocationManager> locationManager();
    px::device::LocationRef cacheLocation() const;
    void setCacheLocation(const px::device::LocationRef& location);

    void locationManagerDidUpdateLocations(px::device::LocationManager& manager,
                                           const std::vector<px::device::LocationRef>& locations) override;
    void locationManagerDidFailWithError(px::device::LocationManager& manager, const px::ErrorRef& error) override;

    px::String className() const override { return "KIRULocationHelper"; }

protected:
    KIRULocationHelper() = default;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<px::device::LocationManager> locationManager_;
    px::device::LocationRef cacheLocation_;
};

}  // namespace qxw
