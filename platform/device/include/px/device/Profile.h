#pragma once
#include <px/base/Value.h>
#include <px/system/Device.h>

namespace px::device {

// Profile keys of the device facts, read from the device's profile dictionary
// (px::system::Device::profile: the profile file in the device folder, values
// given in code, and setProfileValue overrides in tests). A key that is absent
// takes the demo default given here.
//
// Identity and hardware
inline constexpr const char* kIdiom = "idiom";                              // "phone" | "pad"   ("phone")
inline constexpr const char* kSimulator = "simulator";                      // bool              (false)
inline constexpr const char* kJailbroken = "jailbroken";                    // bool              (false)
inline constexpr const char* kCPUType = "cpuType";                          // integer           (16777228, ARM64)
inline constexpr const char* kCPUSubtype = "cpuSubtype";                    // integer           (0)
inline constexpr const char* kPhysicalMemory = "physicalMemory";            // bytes             (2 GiB)
inline constexpr const char* kDiskSize = "diskSize";                        // bytes             (64 GB)
inline constexpr const char* kFreeDiskSize = "freeDiskSize";                // bytes             (16 GB)
inline constexpr const char* kBootTime = "bootTime";                        // seconds since 1970 (first read - 3600)
inline constexpr const char* kIdentifierForVendor = "identifierForVendor";  // UUID text (derived per team)
inline constexpr const char* kAdvertisingIdentifier = "advertisingIdentifier";            // UUID text
inline constexpr const char* kAdvertisingTrackingEnabled = "advertisingTrackingEnabled";  // bool (true)
// Telephony (no carrier when kCarrierName and both codes are absent or kHasSIM is false)
inline constexpr const char* kHasSIM = "hasSIM";                        // bool              (true)
inline constexpr const char* kCarrierName = "carrierName";              // text              ("中国移动")
inline constexpr const char* kMobileCountryCode = "mobileCountryCode";  // text              ("460")
inline constexpr const char* kMobileNetworkCode = "mobileNetworkCode";  // text              ("00")
inline constexpr const char* kISOCountryCode = "isoCountryCode";        // text              ("cn")
inline constexpr const char* kAllowsVOIP = "allowsVOIP";                // bool              (true)
inline constexpr const char* kRadioAccessTechnology =
    "radioAccessTechnology";  // text ("CTRadioAccessTechnologyLTE"); "" none
// Wi-Fi (absent when kOnWiFi is false)
inline constexpr const char* kOnWiFi = "onWiFi";        // bool              (true)
inline constexpr const char* kWiFiSSID = "wifiSSID";    // text              ("QXW-Demo")
inline constexpr const char* kWiFiBSSID = "wifiBSSID";  // text              ("a0:b1:c2:d3:e4:f5")
// Network interfaces and the system's framework version (see DeviceInfo)
inline constexpr const char* kNetworkInterfaces = "networkInterfaces";              // array of dictionaries
inline constexpr const char* kLinkAddresses = "linkAddresses";                      // {name: "aa:bb:cc:dd:ee:ff"}
inline constexpr const char* kFoundationVersionNumber = "foundationVersionNumber";  // number (from the system)
// The device's own telephone number (outgoing text messages carry it)
inline constexpr const char* kPhoneNumber = "phoneNumber";  // text              ("13800000000")
// Location
inline constexpr const char* kLocationServicesEnabled = "locationServicesEnabled";  // bool (true)
inline constexpr const char* kLocationAuthorization = "locationAuthorization";      // integer 0-4 (4, when in use)
inline constexpr const char* kLocationAuthorizationAnswer =
    "locationAuthorizationAnswer";                                        // status a request gives (4)
inline constexpr const char* kLatitude = "latitude";                      // degrees           (31.230416)
inline constexpr const char* kLongitude = "longitude";                    // degrees           (121.473701)
inline constexpr const char* kAltitude = "altitude";                      // metres            (4)
inline constexpr const char* kHorizontalAccuracy = "horizontalAccuracy";  // metres          (65)
inline constexpr const char* kLocationAge = "locationAge";                // seconds the fix is old when delivered (0)
inline constexpr const char* kLocationError = "locationError";            // integer: fail with this error code
inline constexpr const char* kLastKnownLocation = "lastKnownLocation";    // bool: a new manager knows a fix (true)
// Biometrics
inline constexpr const char* kBiometryAvailable = "biometryAvailable";  // bool              (true)
inline constexpr const char* kBiometryEnrolled = "biometryEnrolled";    // bool              (true)
inline constexpr const char* kBiometryLockedOut = "biometryLockedOut";  // bool              (false)
inline constexpr const char* kPasscodeSet = "passcodeSet";              // bool              (true)
inline constexpr const char* kBiometryEnrollment =
    "biometryEnrollment";                                           // text naming the enrolled fingers ("finger-1")
inline constexpr const char* kBiometryOutcome = "biometryOutcome";  // "success" | "failed" | "userCancel" |
                                                                    // "userFallback" | "systemCancel" | a code
// Push registration
inline constexpr const char* kPushToken = "pushToken";                          // hex text of the token (32 bytes)
inline constexpr const char* kPushRegistrationError = "pushRegistrationError";  // integer: fail with this code
// Capture authorisation: 0 not determined, 1 restricted, 2 denied, 3 authorised
inline constexpr const char* kCameraAuthorization = "cameraAuthorization";              // (0)
inline constexpr const char* kCameraAuthorizationAnswer = "cameraAuthorizationAnswer";  // bool a request gives (true)
inline constexpr const char* kMicrophoneAuthorization = "microphoneAuthorization";      // (0)
inline constexpr const char* kMicrophoneAuthorizationAnswer = "microphoneAuthorizationAnswer";  // (true)

// The current session's device; nullptr when no session runs (facts then
// answer the defaults).
system::DeviceRef currentDevice();

// A profile value of the device (nil when absent or no device).
Value profileValue(const system::DeviceRef& device, const String& key);

}  // namespace px::device
