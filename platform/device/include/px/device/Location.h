#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/Date.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/system/Device.h>

namespace px::device {

enum class LocationAuthorizationStatus {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    AuthorizedAlways = 3,
    AuthorizedWhenInUse = 4,
};

inline constexpr const char* kLocationErrorDomain = "kCLErrorDomain";
enum LocationErrorCode : long {
    kLocationErrorLocationUnknown = 0,
    kLocationErrorDenied = 1,
    kLocationErrorNetwork = 2
};

inline constexpr double kLocationAccuracyBest = -1;
inline constexpr double kLocationAccuracyHundredMeters = 100;
inline constexpr double kDistanceFilterNone = -1;

// One position fix.
class Location : public Object {
public:
    static std::shared_ptr<Location> create(double latitude, double longitude, double altitude = 0,
                                            double horizontalAccuracy = 0, Date timestamp = Date::now());
    double latitude() const { return latitude_; }
    double longitude() const { return longitude_; }
    double altitude() const { return altitude_; }
    double horizontalAccuracy() const { return accuracy_; }
    Date timestamp() const { return timestamp_; }
    String className() const override { return "CLLocation"; }
    // "<+31.23041600,+121.47370100> +/- 65.00m (speed -1.00 mps / course -1.00) @ <date>"
    String description() const override;

protected:
    Location() = default;

private:
    double latitude_ = 0, longitude_ = 0, altitude_ = 0, accuracy_ = 0;
    Date timestamp_;
};
using LocationRef = std::shared_ptr<Location>;

class LocationManager;

// The delegate's optional messages (capability interfaces).
class LocationManagerDidUpdateLocations {
public:
    virtual ~LocationManagerDidUpdateLocations() = default;
    virtual void locationManagerDidUpdateLocations(LocationManager& manager,
                                                   const std::vector<LocationRef>& locations) = 0;
};
class LocationManagerDidFailWithError {
public:
    virtual ~LocationManagerDidFailWithError() = default;
    virtual void locationManagerDidFailWithError(LocationManager& manager, const ErrorRef& error) = 0;
};
class LocationManagerDidChangeAuthorizationStatus {
public:
    virtual ~LocationManagerDidChangeAuthorizationStatus() = default;
    virtual void locationManagerDidChangeAuthorizationStatus(LocationManager& manager,
                                                             LocationAuthorizationStatus status) = 0;
};

// Location updates answered from the device's profile. Every delegate message
// arrives later on the main queue (never inside the call that asked).
//
// startUpdatingLocation / requestLocation: with location services off, or the
// app restricted or denied, the delegate gets kLocationErrorDenied; not yet
// determined: nothing until authorisation is granted; a profile
// "locationError" code fails with that code; otherwise one update with the
// profile's fix (timestamp now minus "locationAge"). requestLocation stops
// after that one answer; startUpdatingLocation keeps updating (no further fixes
// come: the profile position does not move) until stopUpdatingLocation. A stop
// before the answer arrives cancels it.
class LocationManager : public Object {
public:
    // For the current session's device (nullptr: the defaults).
    static std::shared_ptr<LocationManager> create(system::DeviceRef device = nullptr);

    static bool locationServicesEnabled(const system::DeviceRef& device = nullptr);
    static LocationAuthorizationStatus authorizationStatus(const system::DeviceRef& device = nullptr);

    void setDelegate(std::weak_ptr<Object> delegate);
    std::shared_ptr<Object> delegate() const;
    double desiredAccuracy() const;
    void setDesiredAccuracy(double metres);
    double distanceFilter() const;
    void setDistanceFilter(double metres);

    // When not determined: the status becomes the profile's
    // "locationAuthorizationAnswer" (default when in use, or always for the
    // always-request), and the delegate hears of the change.
    void requestWhenInUseAuthorization();
    void requestAlwaysAuthorization();

    void startUpdatingLocation();
    void stopUpdatingLocation();
    void requestLocation();
    bool isUpdatingLocation() const;

    // The last fix delivered to this manager; before any, the fix the device
    // already knows (when authorised and the profile's "lastKnownLocation" is not
    // false); else nullptr.
    LocationRef location() const;

    String className() const override { return "CLLocationManager"; }

protected:
    LocationManager() = default;

private:
    void requestAuthorization(LocationAuthorizationStatus preferred);
    void schedule();
    void deliver(unsigned long generation);
    LocationRef profileFix() const;

    system::DeviceRef device_;
    mutable std::mutex mutex_;
    std::weak_ptr<Object> delegate_;
    double desiredAccuracy_ = kLocationAccuracyBest;
    double distanceFilter_ = kDistanceFilterNone;
    bool updating_ = false;
    bool pending_ = false;
    bool oneShot_ = false;
    unsigned long generation_ = 0;
    LocationRef last_;
};
using LocationManagerRef = std::shared_ptr<LocationManager>;

}  // namespace px::device
