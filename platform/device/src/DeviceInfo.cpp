#include <px/device/DeviceInfo.h>

#include <cctype>
#include <cstdio>

#include <px/base/Date.h>
#include <px/device/Telephony.h>
#include <px/system/Session.h>

namespace px::device {

namespace {

constexpr const char* kDefaultAdvertisingIdentifier = "6D7A1C4E-2B3F-4A5D-9E8F-0A1B2C3D4E5F";
constexpr int kCPUTypeARM64 = 0x0100000C;

std::uint64_t fnv1a(const std::string& s, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// A stable UUID text for a name (version 4 layout bits, FNV-1a over the name).
String uuidForName(const std::string& name) {
    std::uint64_t a = fnv1a(name, 14695981039346656037ull);
    std::uint64_t b = fnv1a(name + "#", a ^ 0x9e3779b97f4a7c15ull);
    a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%04X-%012llX", unsigned(a >> 32), unsigned((a >> 16) & 0xFFFF),
                  unsigned(a & 0xFFFF), unsigned(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return String(buf);
}

String textOr(const Value& v, const char* fallback) {
    String s = v.isString() ? v.string() : v.stringValue();
    return s.isNil() ? String(fallback) : s;
}

bool boolOr(const Value& v, bool fallback) { return v.isNil() ? fallback : v.boolValue(); }

}  // namespace

Dictionary WiFiNetwork::networkInfo() const {
    return Dictionary{{"SSID", ssid}, {"BSSID", bssid}, {"SSIDDATA", Data::fromUtf8(ssid)}};
}

DeviceInfo::DeviceInfo() : device_(currentDevice()) {}
DeviceInfo::DeviceInfo(system::DeviceRef device) : device_(std::move(device)) {}

Value DeviceInfo::value(const char* key) const { return profileValue(device_, key); }

String DeviceInfo::machine() const { return textOr(value(system::kProfileMachine), "iPhone8,1"); }
String DeviceInfo::model() const { return textOr(value(system::kProfileModel), "iPhone"); }
String DeviceInfo::localizedModel() const { return textOr(value(system::kProfileLocalizedModel), "iPhone"); }
String DeviceInfo::name() const { return textOr(value(system::kProfileName), "iPhone"); }
String DeviceInfo::systemName() const { return textOr(value(system::kProfileSystemName), "iPhone OS"); }
String DeviceInfo::systemVersion() const { return textOr(value(system::kProfileSystemVersion), "9.3.2"); }

bool DeviceInfo::systemVersionAtLeast(const String& version) const {
    return compareVersions(systemVersion(), version) >= 0;
}

system::Screen DeviceInfo::screen() const {
    if (device_) return device_->screen();
    return system::Screen{};
}

Idiom DeviceInfo::idiom() const {
    String s = value(kIdiom).string().lowercaseString();
    return s == "pad" ? Idiom::Pad : Idiom::Phone;
}

bool DeviceInfo::isSimulator() const { return boolOr(value(kSimulator), false); }
bool DeviceInfo::isJailbroken() const { return boolOr(value(kJailbroken), false); }

int DeviceInfo::cpuType() const {
    Value v = value(kCPUType);
    return v.isNil() ? kCPUTypeARM64 : v.intValue();
}
int DeviceInfo::cpuSubtype() const { return value(kCPUSubtype).intValue(); }

std::uint64_t DeviceInfo::physicalMemory() const {
    Value v = value(kPhysicalMemory);
    return v.isNil() ? (2ull << 30) : std::uint64_t(std::max(0LL, v.integerValue()));
}
std::uint64_t DeviceInfo::diskSize() const {
    Value v = value(kDiskSize);
    return v.isNil() ? 64000000000ull : std::uint64_t(std::max(0LL, v.integerValue()));
}
std::uint64_t DeviceInfo::freeDiskSize() const {
    Value v = value(kFreeDiskSize);
    return v.isNil() ? 16000000000ull : std::uint64_t(std::max(0LL, v.integerValue()));
}

double DeviceInfo::systemUptime() const {
    double now = Date::now().timeIntervalSince1970();
    Value boot = value(kBootTime);
    if (boot.isNil()) {
        if (!device_) return 3600;
        // Fixed on first read: the device has been up an hour.
        boot = Value(now - 3600);
        device_->setProfileValue(kBootTime, boot);
    }
    return std::max(0.0, now - boot.doubleValue());
}

Value DeviceInfo::sysctlByName(const String& name) const {
    if (name == "hw.machine") return Value(machine());
    if (name == "hw.model") return Value(model());
    if (name == "hw.memsize" || name == "hw.physmem") return Value(static_cast<unsigned long long>(physicalMemory()));
    if (name == "hw.cputype") return Value(cpuType());
    if (name == "hw.cpusubtype") return Value(cpuSubtype());
    if (name == "kern.boottime") return Value(Date::now().timeIntervalSince1970() - systemUptime());
    return Value();
}

int DeviceInfo::dataNetworkType() const {
    if (currentWiFi()) return 5;
    String radio = TelephonyNetworkInfo::create(device_)->currentRadioAccessTechnology();
    if (radio.isNil()) return 0;
    if (radio == kRadioAccessTechnologyLTE) return 3;
    if (radio == kRadioAccessTechnologyGPRS || radio == kRadioAccessTechnologyEdge ||
        radio == kRadioAccessTechnologyCDMA1x) {
        return 1;
    }
    return 2;
}

String DeviceInfo::identifierForVendor() const {
    Value v = value(kIdentifierForVendor);
    if (v.isString() && !v.string().isEmpty()) return v.string();
    String team;
    if (auto s = system::Session::current()) team = s->app()->teamIdentifier();
    String deviceId = device_ ? device_->identifier() : String("device");
    return uuidForName("vendor:" + deviceId.utf8() + ":" + team.utf8());
}

String DeviceInfo::advertisingIdentifier() const {
    return textOr(value(kAdvertisingIdentifier), kDefaultAdvertisingIdentifier);
}

bool DeviceInfo::isAdvertisingTrackingEnabled() const { return boolOr(value(kAdvertisingTrackingEnabled), true); }

std::optional<WiFiNetwork> DeviceInfo::currentWiFi() const {
    if (!boolOr(value(kOnWiFi), true)) return std::nullopt;
    return WiFiNetwork{textOr(value(kWiFiSSID), "QXW-Demo"), textOr(value(kWiFiBSSID), "a0:b1:c2:d3:e4:f5")};
}

Array DeviceInfo::supportedNetworkInterfaces() const { return Array{"en0"}; }

Value DeviceInfo::currentNetworkInfo(const String& interfaceName) const {
    if (interfaceName != "en0") return Value();
    auto w = currentWiFi();
    return w ? Value(w->networkInfo()) : Value();
}

std::vector<InterfaceAddress> DeviceInfo::interfaceAddresses() const {
    std::vector<InterfaceAddress> out;
    Value given = value(kNetworkInterfaces);
    if (given.isArray()) {
        for (const Value& e : given.array()) {
            InterfaceAddress a;
            a.name = e["name"].string();
            a.family = e["family"].isNil() ? kAddressFamilyIPv4 : e["family"].intValue();
            a.address = e["address"].string();
            a.netmask = e["netmask"].string();
            a.up = boolOr(e["up"], true);
            a.loopback = boolOr(e["loopback"], a.name == "lo0");
            if (a.name.isEmpty() || a.address.isEmpty()) continue;
            if (a.family != kAddressFamilyIPv4 && a.family != kAddressFamilyIPv6) continue;
            out.push_back(a);
        }
        return out;
    }
    out.push_back({"lo0", kAddressFamilyIPv4, "127.0.0.1", "255.0.0.0", true, true});
    out.push_back({"lo0", kAddressFamilyIPv6, "::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", true, true});
    if (currentWiFi()) {
        out.push_back({"en0", kAddressFamilyIPv6, "fe80::1c8e:4bff:fe2a:9d01", "ffff:ffff:ffff:ffff::", true, false});
        out.push_back({"en0", kAddressFamilyIPv4, "192.168.1.23", "255.255.255.0", true, false});
    }
    if (!TelephonyNetworkInfo::create(device_)->currentRadioAccessTechnology().isNil())
        out.push_back({"pdp_ip0", kAddressFamilyIPv4, "10.64.12.34", "255.255.255.255", true, false});
    return out;
}

Data DeviceInfo::linkAddress(const String& interfaceName) const {
    String text = value(kLinkAddresses)[interfaceName].string();
    if (text.isNil()) {
        if (interfaceName != "en0") return Data();
        text = "02:00:00:00:00:00";
    }
    auto parts = text.componentsSeparatedByString(":");
    if (parts.size() != 6) return Data();
    std::vector<uint8_t> bytes;
    for (const String& p : parts) {
        const std::string h = p.utf8();
        if (h.size() != 2 || !std::isxdigit(static_cast<unsigned char>(h[0])) ||
            !std::isxdigit(static_cast<unsigned char>(h[1])))
            return Data();
        bytes.push_back(uint8_t(std::stoi(h, nullptr, 16)));
    }
    return Data(bytes.data(), bytes.size());
}

double DeviceInfo::foundationVersionNumber() const {
    Value given = value(kFoundationVersionNumber);
    if (given.isNumber()) return given.doubleValue();
    // The platform's published numbers per system version.
    static const std::pair<const char*, double> kNumbers[] = {
        {"2.0", 678.24},  {"2.1", 678.26},  {"2.2", 678.29},  {"3.0", 678.47},  {"3.1", 678.51},  {"3.2", 678.60},
        {"4.0", 751.32},  {"4.1", 751.37},  {"4.2", 751.49},  {"4.3", 751.49},  {"5.0", 881.00},  {"5.1", 890.10},
        {"6.0", 992.00},  {"6.1", 993.00},  {"7.0", 1047.20}, {"7.1", 1047.25}, {"8.0", 1140.11}, {"8.1", 1141.1},
        {"8.2", 1142.14}, {"8.3", 1144.17}, {"8.4", 1144.17}, {"9.0", 1240.1},  {"9.1", 1241.14}, {"9.2", 1242.12},
        {"9.3", 1242.12}, {"9.4", 1280.25},
    };
    const String version = systemVersion();
    if (compareVersions(version, "10.0") >= 0) {
        // Later systems: above every number of the table, one hundred per major version.
        long long major = version.componentsSeparatedByString(".").front().longLongValue();
        return 1300.0 + 100.0 * double(major - 10);
    }
    double number = 0;
    for (auto& [v, n] : kNumbers)
        if (compareVersions(version, v) >= 0) number = n;
    return number;
}

int compareVersions(const String& a, const String& b) {
    auto pa = a.componentsSeparatedByString(".");
    auto pb = b.componentsSeparatedByString(".");
    std::size_t n = std::max(pa.size(), pb.size());
    for (std::size_t i = 0; i < n; ++i) {
        long long x = i < pa.size() ? pa[i].longLongValue() : 0;
        long long y = i < pb.size() ? pb[i].longLongValue() : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace px::device
