#include "accountlib/Device/KIRULocationHelper.h"

#include <cmath>

#include <px/base/Date.h>
#include <px/base/Format.h>
#include <px/device/DeviceInfo.h>
#include <px/system/Session.h>

namespace qxw {

std::shared_ptr<KIRULocationHelper> KIRULocationHelper::create() {
    return std::shared_ptr<KIRULocationHelper>(new KIRULocationHelper());
}

std::shared_ptr<KIRULocationHelper> KIRULocationHelper::sharedInstance() {
    return px::system::session().singleton<KIRULocationHelper>();
}

px::device::LocationRef KIRULocationHelper::lastKnownLocation() {
    return px::device::LocationManager::create()->location();
}

bool KIRULocationHelper::isLocationTimestampAvailable(const px::device::LocationRef& location) {
    if (!location) return false;
    return px::Date::now().timeIntervalSinceDate(location->timestamp()) <= 3600;
}

std::shared_ptr<px::device::LocationManager> KIRULocationHelper::locationManager() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!locationManager_) {
        locationManager_ = px::device::LocationManager::create();
        locationManager_->setDelegate(std::static_pointer_cast<KIRULocationHelper>(shared_from_this()));
        locationManager_->setDesiredAccuracy(100);
        locationManager_->setDistanceFilter(100.0);
    }
    return locationManager_;
}

px::device::LocationRef KIRULocationHelper::cacheLocation() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cacheLocation_;
}

void KIRULocationHelper::setCacheLocation(const px::device::LocationRef& location) {
    std::lock_guard<std::mutex> lock(mutex_);
    cacheLocation_ = location;
}

px::String KIRULocationHelper::locationStringForDeviceInfo() {
    px::device::LocationRef location = cacheLocation();
    if (!isLocationTimestampAvailable(location)) {
        location = lastKnownLocation();
        if (isLocationTimestampAvailable(location)) {
            setCacheLocation(location);
        } else {
            location = nullptr;
        }
    }
    if (!location) {
        updateCurrentLocationIfAuthorized();
        return px::String::empty();
    }
    return px::format("%@,%@", px::Value(location->longitude()), px::Value(location->latitude()));
}

void KIRULocationHelper::updateCurrentLocationIfAuthorized() {
    using Status = px::device::LocationAuthorizationStatus;
    if (!px::device::LocationManager::locationServicesEnabled()) return;
    const double foundation = std::floor(px::device::DeviceInfo().foundationVersionNumber());
    const Status status = px::device::LocationManager::authorizationStatus();
    const bool authorized = foundation > 1047.25
                                ? (status == Status::AuthorizedAlways || status == Status::AuthorizedWhenInUse)
                                : status == Status::AuthorizedAlways;
    if (!authorized) return;  // "Location has not authorization"
    auto manager = locationManager();
    if (foundation > 1144.17) {
        manager->requestLocation();
    } else {
        manager->startUpdatingLocation();
    }
}

void KIRULocationHelper::locationManagerDidUpdateLocations(px::device::LocationManager& manager,
                                                           const std::vector<px::device::LocationRef>& locations) {
    manager.stopUpdatingLocation();
    if (!locations.empty()) setCacheLocation(locations.back());
}

void KIRULocationHelper::locationManagerDidFailWithError(px::device::LocationManager& manager, const px::ErrorRef&) {
    manager.stopUpdatingLocation();
    setCacheLocation(nullptr);
}

}  // namespace qxw
