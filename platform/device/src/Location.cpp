#include <px/device/Location.h>

#include <cstdio>

#include <px/base/Format.h>
#include <px/device/Profile.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Responds.h>

namespace px::device {

namespace {

system::DeviceRef deviceOr(const system::DeviceRef& d) { return d ? d : currentDevice(); }

double number(const system::DeviceRef& d, const char* key, double fallback) {
    Value v = profileValue(d, key);
    return v.isNil() ? fallback : v.doubleValue();
}

bool flag(const system::DeviceRef& d, const char* key, bool fallback) {
    Value v = profileValue(d, key);
    return v.isNil() ? fallback : v.boolValue();
}

bool authorised(LocationAuthorizationStatus s) {
    return s == LocationAuthorizationStatus::AuthorizedAlways || s == LocationAuthorizationStatus::AuthorizedWhenInUse;
}

}  // namespace

std::shared_ptr<Location> Location::create(double latitude, double longitude, double altitude,
                                           double horizontalAccuracy, Date timestamp) {
    auto l = std::shared_ptr<Location>(new Location());
    l->latitude_ = latitude;
    l->longitude_ = longitude;
    l->altitude_ = altitude;
    l->accuracy_ = horizontalAccuracy;
    l->timestamp_ = timestamp;
    return l;
}

String Location::description() const {
    // px::format writes numbers in the C locale, whatever the process locale.
    return format("<%+.8f,%+.8f> +/- %.2fm (speed -1.00 mps / course -1.00) @ ", latitude_, longitude_, accuracy_) +
           timestamp_.description();
}

std::shared_ptr<LocationManager> LocationManager::create(system::DeviceRef device) {
    auto m = std::shared_ptr<LocationManager>(new LocationManager());
    m->device_ = deviceOr(device);
    return m;
}

bool LocationManager::locationServicesEnabled(const system::DeviceRef& device) {
    return flag(deviceOr(device), kLocationServicesEnabled, true);
}

LocationAuthorizationStatus LocationManager::authorizationStatus(const system::DeviceRef& device) {
    Value v = profileValue(deviceOr(device), kLocationAuthorization);
    long long s = v.isNil() ? 4 : v.integerValue();
    if (s < 0 || s > 4) s = 0;
    return LocationAuthorizationStatus(s);
}

void LocationManager::setDelegate(std::weak_ptr<Object> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

std::shared_ptr<Object> LocationManager::delegate() const {
    std::lock_guard lock(mutex_);
    return delegate_.lock();
}

double LocationManager::desiredAccuracy() const {
    std::lock_guard lock(mutex_);
    return desiredAccuracy_;
}
void LocationManager::setDesiredAccuracy(double metres) {
    std::lock_guard lock(mutex_);
    desiredAccuracy_ = metres;
}
double LocationManager::distanceFilter() const {
    std::lock_guard lock(mutex_);
    return distanceFilter_;
}
void LocationManager::setDistanceFilter(double metres) {
    std::lock_guard lock(mutex_);
    distanceFilter_ = metres;
}

void LocationManager::requestWhenInUseAuthorization() {
    requestAuthorization(LocationAuthorizationStatus::AuthorizedWhenInUse);
}
void LocationManager::requestAlwaysAuthorization() {
    requestAuthorization(LocationAuthorizationStatus::AuthorizedAlways);
}

void LocationManager::requestAuthorization(LocationAuthorizationStatus preferred) {
    if (authorizationStatus(device_) != LocationAuthorizationStatus::NotDetermined) return;
    Value answer = profileValue(device_, kLocationAuthorizationAnswer);
    long long s = answer.isNil() ? static_cast<long long>(preferred) : answer.integerValue();
    if (s < 0 || s > 4) s = static_cast<long long>(LocationAuthorizationStatus::Denied);
    if (device_) device_->setProfileValue(kLocationAuthorization, Value(s));
    std::weak_ptr<LocationManager> weak = self<LocationManager>();
    auto status = LocationAuthorizationStatus(s);
    dispatch::Queue::main()->async([weak, status] {
        auto m = weak.lock();
        if (!m) return;
        if (auto d = rt::responds<LocationManagerDidChangeAuthorizationStatus>(m->delegate())) {
            d->locationManagerDidChangeAuthorizationStatus(*m, status);
        }
        // Updates asked for before the answer start now.
        bool resume;
        {
            std::lock_guard lock(m->mutex_);
            resume = (m->updating_ || m->oneShot_) && !m->pending_;
        }
        if (resume) m->schedule();
    });
}

void LocationManager::startUpdatingLocation() {
    {
        std::lock_guard lock(mutex_);
        updating_ = true;
    }
    schedule();
}

void LocationManager::requestLocation() {
    {
        std::lock_guard lock(mutex_);
        oneShot_ = true;
    }
    schedule();
}

void LocationManager::stopUpdatingLocation() {
    std::lock_guard lock(mutex_);
    updating_ = false;
    oneShot_ = false;
    pending_ = false;
    ++generation_;
}

bool LocationManager::isUpdatingLocation() const {
    std::lock_guard lock(mutex_);
    return updating_;
}

void LocationManager::schedule() {
    if (authorizationStatus(device_) == LocationAuthorizationStatus::NotDetermined &&
        locationServicesEnabled(device_)) {
        return;  // waits for the authorisation answer
    }
    unsigned long generation;
    {
        std::lock_guard lock(mutex_);
        if (pending_) return;
        pending_ = true;
        generation = generation_;
    }
    std::weak_ptr<LocationManager> weak = self<LocationManager>();
    dispatch::Queue::main()->async([weak, generation] {
        if (auto m = weak.lock()) m->deliver(generation);
    });
}

LocationRef LocationManager::profileFix() const {
    double age = number(device_, kLocationAge, 0);
    return Location::create(number(device_, kLatitude, 31.230416), number(device_, kLongitude, 121.473701),
                            number(device_, kAltitude, 4), number(device_, kHorizontalAccuracy, 65),
                            Date::now().dateByAddingTimeInterval(-age));
}

void LocationManager::deliver(unsigned long generation) {
    {
        std::lock_guard lock(mutex_);
        if (generation != generation_ || !pending_) return;  // stopped meanwhile
        pending_ = false;
    }
    ErrorRef error;
    if (!locationServicesEnabled(device_) || !authorised(authorizationStatus(device_))) {
        error = Error::create(kLocationErrorDomain, kLocationErrorDenied);
    } else if (Value code = profileValue(device_, kLocationError); !code.isNil()) {
        error = Error::create(kLocationErrorDomain, code.integerValue());
    }
    auto d = delegate();
    if (error) {
        if (auto f = rt::responds<LocationManagerDidFailWithError>(d)) f->locationManagerDidFailWithError(*this, error);
        std::lock_guard lock(mutex_);
        oneShot_ = false;
        return;
    }
    LocationRef fix = profileFix();
    {
        std::lock_guard lock(mutex_);
        last_ = fix;
        oneShot_ = false;
    }
    if (auto u = rt::responds<LocationManagerDidUpdateLocations>(d)) u->locationManagerDidUpdateLocations(*this, {fix});
}

LocationRef LocationManager::location() const {
    {
        std::lock_guard lock(mutex_);
        if (last_) return last_;
    }
    if (!locationServicesEnabled(device_) || !authorised(authorizationStatus(device_))) return nullptr;
    if (!flag(device_, kLastKnownLocation, true)) return nullptr;
    return profileFix();
}

}  // namespace px::device
