#pragma once
#include <cstdint>
#include <optional>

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
    String model() const;           // "iPhone"
    String localizedModel() const;
    String name() const;            // the user-visible device name
    String systemName() const;
    String systemVersion() const;   // "9.3.2"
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

private:
    Value value(const char* key) const;
    system::DeviceRef device_;
};

// Compares dotted version texts numerically ("9.3.2" vs "10.0"): -1, 0, 1.
int compareVersions(const String& a, const String& b);

}  // namespace px::device
