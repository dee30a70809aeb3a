#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <px/base/Value.h>
#include <px/device/Profile.h>
#include <px/system/Device.h>

namespace px::device {

enum class Idiom { Phone = 0, Pad = 1 };

// The Wi-Fi network the device is on, as the captive-network service reports it.
struct WiFiNetwork {
    String ssid;
    String bssid;
    // {"SSID": ..., "BSSID": ..., "SSIDDATA": <the SSID's bytes>}
    Dictionary networkInfo() const;
};

// Address families as the phone's system numbers them.
inline constexpr int kAddressFamilyIPv4 = 2;
inline constexpr int kAddressFamilyIPv6 = 30;

// One address of a network interface, as getifaddrs lists it on the phone.
struct InterfaceAddress {
    String name;  // "en0" (Wi-Fi), "pdp_ip0" (cellular), "utun0" (VPN), "lo0"
    int family = kAddressFamilyIPv4;
    String address;  // standard text form
    String netmask;
    bool up = true;
    bool loopback = false;
};

// Facts about one device, read from its profile on every call (so a test's
// override is seen at once). A null device answers the defaults.
class DeviceInfo {
public:
    // The current session's device.
    DeviceInfo();
    explicit DeviceInfo(system::DeviceRef device);

    const system::DeviceRef& device() const { return device_; }

    // The kernel's machine identifier ("iPhone8,1", the "hw.machine" value and
    // uname's machine field).
    String machine() const;
    String model() const;  // "iPhone"
    String localizedModel() const;
    String name() const;  // the user-visible device name
    String systemName() const;
    String systemVersion() const;  // "9.3.2"
    // The system version compared numerically ("9.3.2" >= "8.0").
    bool systemVersionAtLeast(const String& version) const;
    system::Screen screen() const;
    Idiom idiom() const;
    bool isSimulator() const;
    bool isJailbroken() const;

    // Hardware (what sysctl answers).
    int cpuType() const;
    int cpuSubtype() const;
    std::uint64_t physicalMemory() const;
    std::uint64_t diskSize() const;
    std::uint64_t freeDiskSize() const;
    // Seconds since the system started, on the session clock.
    double systemUptime() const;
    // What sysctlbyname answers for the names the system reads: "hw.machine" (text),
    // "hw.model" (text), "hw.memsize" / "hw.physmem" (bytes), "hw.cputype",
    // "hw.cpusubtype", "kern.boottime" (seconds since 1970); nil for any other name.
    Value sysctlByName(const String& name) const;
    // The status bar's data-network type: 5 on Wi-Fi; else by the radio access
    // technology 1 (2G: GPRS, Edge, CDMA 1x), 2 (3G: WCDMA, HSDPA, HSUPA,
    // CDMA EV-DO 0/A/B, eHRPD), 3 (LTE); 0 without a data network.
    int dataNetworkType() const;

    // Identifiers.
    String identifierForVendor() const;  // the same for apps of one team on one device
    String advertisingIdentifier() const;
    bool isAdvertisingTrackingEnabled() const;

    // Wi-Fi: absent when the device is not on Wi-Fi.
    std::optional<WiFiNetwork> currentWiFi() const;
    // The interfaces the captive-network service supports ("en0").
    Array supportedNetworkInterfaces() const;
    // CNCopyCurrentNetworkInfo: the network info of an interface; nil when not on Wi-Fi.
    Value currentNetworkInfo(const String& interfaceName) const;

    // The phone's interface addresses: the profile's "networkInterfaces" (an array of
    // {"name", "family" 2|30, "address", "netmask", "up"}), else lo0, en0 while on Wi-Fi and
    // pdp_ip0 while a radio link carries data (see docs/platform/device.md for the addresses).
    // This machine's own interfaces are px::net::interfaceAddresses().
    std::vector<InterfaceAddress> interfaceAddresses() const;
    // The six bytes of an interface's link-level address: the profile's "linkAddresses"
    // {"en0": "aa:bb:cc:dd:ee:ff"}, else 02:00:00:00:00:00 for en0 (what the phone gives apps);
    // nil for other interfaces.
    Data linkAddress(const String& interfaceName) const;
    // The Foundation framework's version number: the profile's "foundationVersionNumber",
    // else the number of the system version (6.1: 993.0, 7.1: 1047.25, 8.3: 1144.17, ...).
    double foundationVersionNumber() const;

private:
    Value value(const char* key) const;
    system::DeviceRef device_;
};

// Compares dotted version texts numerically ("9.3.2" vs "10.0"): -1, 0, 1.
int compareVersions(const String& a, const String& b);

}  // namespace px::device
