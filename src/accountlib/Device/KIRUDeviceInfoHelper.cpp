#include "accountlib/Device/KIRUDeviceInfoHelper.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>

#include <px/base/Date.h>
#include <px/base/Format.h>
#include <px/crypto/Random.h>
#include <px/device/DeviceInfo.h>
#include <px/device/Telephony.h>
#include <px/storage/Bundle.h>
#include <px/storage/UserDefaults.h>
#include <px/system/Session.h>

#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Device/KIRULocationHelper.h"
#include "accountlib/Encrypt/NSData+KIRUAESAdditions.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"

namespace qxw {

namespace {

px::String decimal(long long v) { return px::String(std::to_string(v)); }

px::String kib(std::uint64_t bytes) {
    return (bytes >> 10) == 0 ? px::String::empty() : decimal((long long)(bytes >> 10));
}

// The process-wide caches of the fingerprint: device facts kept once read, the shared-account
// list for five minutes. Requests are built on any queue, so they sit under one lock.
struct Caches {
    std::mutex mutex;
    px::String model, cpu, memory, disk;
    std::vector<KIRUTOLoginModelRef> shared;
    double sharedReadAt = -1;
    std::shared_ptr<px::system::Session> session;
};

Caches& caches() {
    static Caches c;
    return c;
}

// A fresh launch starts with fresh caches.
void resetIfNewLaunch(Caches& c) {
    auto current = px::system::Session::current();
    if (c.session != current) {
        c.session = current;
        c.model = c.cpu = c.memory = c.disk = px::String();
        c.shared.clear();
        c.sharedReadAt = -1;
    }
}

px::String cached(px::String Caches::*field, const std::function<px::String()>& compute) {
    Caches& c = caches();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        resetIfNewLaunch(c);
        if (!(c.*field).isEmpty()) return c.*field;
    }
    const px::String value = compute();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.*field = value;
    return value;
}

std::vector<KIRUTOLoginModelRef> sharedAccounts() {
    Caches& c = caches();
    const double now = px::Date::now().timeIntervalSince1970();
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        resetIfNewLaunch(c);
        if (c.sharedReadAt >= 0 && now - c.sharedReadAt <= 300) return c.shared;
    }
    auto list = KIRULoginShareService::sharedInstance()->readAllSharedLoginModels();
    std::lock_guard<std::mutex> lock(c.mutex);
    c.shared = list;
    c.sharedReadAt = now;
    return list;
}

px::String infoText(const char* key) {
    auto bundle = px::storage::Bundle::mainBundle();
    const px::String v = bundle ? bundle->objectForInfoDictionaryKey(key).string() : px::String();
    return v.isNil() ? px::String::empty() : v;
}

using QXWalletStringAdditions::orEmpty;

std::mutex& usedTimesMutex() {
    static std::mutex m;
    return m;
}

using Field = px::String (*)();
struct NamedField {
    const char* name;
    Field field;
};

const std::vector<NamedField>& namedFields() {
    static const std::vector<NamedField> fields = {
        {"packageName", &KIRUDeviceInfoHelper::packageName},
        {"appVersion", &KIRUDeviceInfoHelper::appVersion},
        {"sdkVersion", &KIRUDeviceInfoHelper::sdkVersion},
        {"deviceModel", &KIRUDeviceInfoHelper::deviceModel},
        {"systemVersion", &KIRUDeviceInfoHelper::systemVersion},
        {"systemType", &KIRUDeviceInfoHelper::systemType},
        {"cuid", &KIRUDeviceInfoHelper::cuid},
        {"tpl", &KIRUDeviceInfoHelper::tpl},
        {"sharedUidCount", &KIRUDeviceInfoHelper::sharedUidCount},
        {"sharedUids", &KIRUDeviceInfoHelper::sharedUids},
        {"interfaceForLogin", &KIRUDeviceInfoHelper::interfaceForLogin},
        {"usedTimes", &KIRUDeviceInfoHelper::usedTimes},
        {"currentLoginUid", &KIRUDeviceInfoHelper::currentLoginUid},
        {"getNetWorkStates", &KIRUDeviceInfoHelper::getNetWorkStates},
        {"isDeviceBroken", &KIRUDeviceInfoHelper::isDeviceBroken},
        {"getWiFiInfo", &KIRUDeviceInfoHelper::getWiFiInfo},
        {"imei", &KIRUDeviceInfoHelper::imei},
        {"deviceType", &KIRUDeviceInfoHelper::deviceType},
        {"macAddress", &KIRUDeviceInfoHelper::macAddress},
        {"cpuType", &KIRUDeviceInfoHelper::cpuType},
        {"memorySize", &KIRUDeviceInfoHelper::memorySize},
        {"diskSize", &KIRUDeviceInfoHelper::diskSize},
        {"freeDiskSize", &KIRUDeviceInfoHelper::freeDiskSize},
        {"systemUptime", &KIRUDeviceInfoHelper::systemUptime},
        {"gpsLocation", &KIRUDeviceInfoHelper::gpsLocation},
        {"packageList", &KIRUDeviceInfoHelper::packageList},
        {"localIPAddress", &KIRUDeviceInfoHelper::localIPAddress},
        {"deviceName", &KIRUDeviceInfoHelper::deviceName},
        {"qxMapLocation", &KIRUDeviceInfoHelper::qxMapLocation},
        {"deviceSN", &KIRUDeviceInfoHelper::deviceSN},
        {"deviceUUID", &KIRUDeviceInfoHelper::deviceUUID},
        {"deviceInfoForLogin", &KIRUDeviceInfoHelper::deviceInfoForLogin},
    };
    return fields;
}

}  // namespace

px::String KIRUDeviceInfoHelper::deviceInfoKey() {
    return orEmpty(KIRUSettings::shared()->stringForSetting("deviceInfoKey"));
}
px::String KIRUDeviceInfoHelper::checkWord() {
    return orEmpty(KIRUSettings::shared()->stringForSetting("deviceInfoCheckWord"));
}
px::String KIRUDeviceInfoHelper::ivCode() {
    return orEmpty(KIRUSettings::shared()->stringForSetting("deviceInfoIVCode"));
}

px::String KIRUDeviceInfoHelper::deviceInfoStringWithInterface(const px::String& interface) {
    try {
        return generateDeviceInfoWithPlainString(plainDeviceInfoWithInterface(interface));
    } catch (const std::exception&) {
        return px::String::empty();
    }
}

px::String KIRUDeviceInfoHelper::deviceInfoForLogin() { return deviceInfoStringWithInterface(interfaceForLogin()); }

px::String KIRUDeviceInfoHelper::interfaceForLogin() {
    auto url = KIRUMainManager::sharedManager()->mainLoginUrl();
    return url ? orEmpty(url->path()) : px::String::empty();
}

px::String KIRUDeviceInfoHelper::plainDeviceInfoWithInterface(const px::String& interface) {
    const Field fields[] = {&packageName, &appVersion, &sdkVersion, &deviceModel,    &systemVersion,
                            &systemType,  &cuid,       &tpl,        &sharedUidCount, &sharedUids};
    const Field rest[] = {&usedTimes,      &currentLoginUid, &getNetWorkStates, &isDeviceBroken, &getWiFiInfo,
                          &imei,           &deviceType,      &macAddress,       &cpuType,        &memorySize,
                          &diskSize,       &freeDiskSize,    &systemUptime,     &gpsLocation,    &packageList,
                          &localIPAddress, &deviceName,      &qxMapLocation,    &deviceSN,       &deviceUUID};
    std::vector<px::String> parts;
    try {
        for (Field f : fields) parts.push_back(orEmpty(f()));
        parts.push_back(orEmpty(interface));
        for (Field f : rest) parts.push_back(orEmpty(f()));
    } catch (const std::exception&) {
        // The fields produced so far stand.
    }
    return px::String::componentsJoinedByString(parts, px::String::fromCodePoint(1));
}

px::Data KIRUDeviceInfoHelper::paddingBlock(const px::Data& data) {
    std::vector<uint8_t> bytes(data.bytes(), data.bytes() + data.length());
    while (bytes.size() % 16 != 0) bytes.push_back(' ');
    return px::Data(bytes.data(), bytes.size());
}

px::String KIRUDeviceInfoHelper::generateIV() {
    char random[8];
    std::snprintf(random, sizeof random, "%02d", int(px::crypto::random32() % 100));
    std::string time = std::to_string((long long)std::floor(px::Date::now().timeIntervalSince1970()));
    while (time.size() < 10) time.insert(time.begin(), '0');
    std::string iv = std::string(random) + time + ivCode().utf8();
    while (iv.size() < 16) iv += '0';
    return px::String(iv);
}

px::String KIRUDeviceInfoHelper::generateDeviceInfoWithPlainString(const px::String& plain) {
    try {
        const px::String iv = generateIV();
        const px::Data padded = paddingBlock(px::Data::fromUtf8(orEmpty(plain)));
        const px::String cipher = KIRUAESAdditions::kiru_AES128EncryptWithKey(padded, deviceInfoKey(), iv).utf8String();
        if (cipher.isNil()) return px::String::empty();
        const px::String body = iv + "_" + cipher;
        const px::String check = KIRUStringAdditions::kiru_md5Encrypt(body + "_" + checkWord()).substringToIndex(6);
        return body + "_" + check;
    } catch (const std::exception&) {
        return px::String::empty();
    }
}

const px::Dictionary& KIRUDeviceInfoHelper::deviceInfoKeyMapper() {
    static const px::Dictionary mapper = {
        {"PackageName", "packageName"},
        {"AppVersion", "appVersion"},
        {"SdkVersion", "sdkVersion"},
        {"PhoneModel", "deviceModel"},
        {"SystemVersion", "systemVersion"},
        {"SystemType", "systemType"},
        {"cuid", "cuid"},
        {"tpl", "tpl"},
        {"uid_count", "sharedUidCount"},
        {"uid_list", "sharedUids"},
        {"usetype", "interfaceForLogin"},
        {"used_times", "usedTimes"},
        {"cur_uid", "currentLoginUid"},
        {"net_type", "getNetWorkStates"},
        {"is_root", "isDeviceBroken"},
        {"wifi", "getWiFiInfo"},
        {"imei", "imei"},
        {"emulator", "deviceType"},
        {"mac_address", "macAddress"},
        {"cpu_info", "cpuType"},
        {"ram", "memorySize"},
        {"internal_memory", "diskSize"},
        {"internal_avail_memory", "freeDiskSize"},
        {"up_time", "systemUptime"},
        {"gps", "gpsLocation"},
        {"package_list", "packageList"},
        {"ip", "localIPAddress"},
        {"device_name", "deviceName"},
        {"map_location", "qxMapLocation"},
        {"device_sn", "deviceSN"},
        {"device_uuid", "deviceUUID"},
        {"di", "deviceInfoForLogin"},
    };
    return mapper;
}

px::String KIRUDeviceInfoHelper::fieldNamed(const px::String& name) {
    for (const auto& f : namedFields())
        if (name == f.name) return orEmpty(f.field());
    return {};
}

px::Dictionary KIRUDeviceInfoHelper::retrieveDeviceInfoForKeys(const px::Value& keys) {
    px::Dictionary out;
    for (const auto& key : keys.array()) {
        if (!key.isString()) continue;
        const px::String op = deviceInfoKeyMapper()[key.string()].string();
        if (op.isNil()) continue;
        const px::String v = fieldNamed(op);
        if (!v.isNil()) out.setObjectForKey(v, key.string());
    }
    return out;
}

px::String KIRUDeviceInfoHelper::deviceInfoStringForCookie() {
    const px::Value keys = px::Value(KIRULoginParamManager::sharedInstance()->loginCookieDeviceInfoKeys());
    if (keys.count() == 0) return px::String::empty();
    const px::Dictionary info = retrieveDeviceInfoForKeys(keys);
    if (keys.array().containsObject(px::Value("di"))) return orEmpty(info["di"].string());
    return generateDeviceInfoWithPlainString(KIRUJSONUtility::stringFromJSONObject(px::Value(info)));
}

// ---- fields ----------------------------------------------------------------------------------

px::String KIRUDeviceInfoHelper::packageName() {
    auto bundle = px::storage::Bundle::mainBundle();
    return bundle ? orEmpty(bundle->bundleIdentifier()) : px::String::empty();
}

px::String KIRUDeviceInfoHelper::appVersion() { return infoText("CFBundleShortVersionString"); }

px::String KIRUDeviceInfoHelper::sdkVersion() { return KIRUMainManager::sharedManager()->version(); }

px::String KIRUDeviceInfoHelper::deviceModel() {
    return cached(&Caches::model, [] {
        const px::String machine = px::device::DeviceInfo().machine();
        return machine.isEmpty() ? px::String("未知iOS设备") : machine;
    });
}

px::String KIRUDeviceInfoHelper::systemVersion() { return orEmpty(px::device::DeviceInfo().systemVersion()); }

px::String KIRUDeviceInfoHelper::cuid() { return orEmpty(KIRULoginShareService::sharedInstance()->KIRUUDID()); }

px::String KIRUDeviceInfoHelper::tpl() { return orEmpty(KIRUMainManager::sharedManager()->tpl()); }

px::String KIRUDeviceInfoHelper::sharedUidCount() { return decimal((long long)sharedAccounts().size()); }

px::String KIRUDeviceInfoHelper::sharedUids() {
    std::vector<px::String> uids;
    const auto list = sharedAccounts();
    for (std::size_t i = 0; i < list.size() && i < 5; ++i)
        if (list[i] && !list[i]->uid().isEmpty()) uids.push_back(list[i]->uid());
    return px::String::componentsJoinedByString(uids, ",");
}

px::String KIRUDeviceInfoHelper::usedTimes() {
    std::lock_guard<std::mutex> lock(usedTimesMutex());
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    const px::String stored = defaults->stringForKey(kKIRUDIUsedTimesKey);
    const px::String next = stored.isNil() ? px::String("1") : decimal(stored.longLongValue() + 1);
    defaults->setObjectForKey(next, kKIRUDIUsedTimesKey);
    defaults->synchronize();
    return next;
}

px::String KIRUDeviceInfoHelper::currentLoginUid() {
    auto model = KIRUMainManager::sharedManager()->currentLoginModel();
    return model ? orEmpty(model->uid()) : px::String::empty();
}

px::String KIRUDeviceInfoHelper::getNetWorkStates() {
    px::String result;
    switch (px::device::DeviceInfo().dataNetworkType()) {
    case 0:
        break;
    case 1:
        result = "2G";
        break;
    case 2:
        result = "3G";
        break;
    case 3:
        result = "4G";
        break;
    case 5:
        result = "WIFI";
        break;
    default:
        result = "UNKNOWN";
        break;
    }
    return result.isNil() ? getNetWorkStatesInPossible() : result;
}

px::String KIRUDeviceInfoHelper::getNetWorkStatesInPossible() {
    if (std::floor(px::device::DeviceInfo().foundationVersionNumber()) > 993.0) {
        const px::String tech = px::device::TelephonyNetworkInfo::create()->currentRadioAccessTechnology();
        if (!tech.isEmpty()) return tech;
    }
    return "UNKNOWN";
}

px::String KIRUDeviceInfoHelper::getWiFiInfo() {
    const px::device::DeviceInfo device;
    for (const auto& name : device.supportedNetworkInterfaces()) {
        if (!name.isString()) continue;
        const px::Value info = device.currentNetworkInfo(name.string());
        if (info.count() == 0) continue;
        px::Dictionary wifi;
        wifi.setObjectForKey(info["SSID"].isString() ? info["SSID"] : px::Value(""), "ssid");
        wifi.setObjectForKey(info["BSSID"].isString() ? info["BSSID"] : px::Value(""), "bssid");
        return orEmpty(KIRUJSONUtility::stringFromJSONObject(px::Value(wifi)));
    }
    return px::String::empty();
}

px::String KIRUDeviceInfoHelper::deviceType() {
    return px::device::DeviceInfo().isSimulator() ? px::String("simulator") : px::String::empty();
}

px::String KIRUDeviceInfoHelper::cpuName(int type, int subtype) {
    switch (type) {
    case 7:
        return "i386";
    case 12: {
        static const char* arm[] = {"v4t", "v6",  "v5tej", "xscale", "v7",  "v7f",
                                    "v7s", "v7k", "v8",    "v6m",    "v7m", "v7em"};
        if (subtype >= 5 && subtype <= 16) return px::String("arm") + arm[subtype - 5];
        return "arm";
    }
    case 0x1000007:
        return subtype == 8 ? "x86_64h" : "x86_64";
    case 0x100000C:
        return subtype == 1 ? "arm64v8" : "arm64";
    default:
        return px::String::empty();
    }
}

px::String KIRUDeviceInfoHelper::cpuType() {
    return cached(&Caches::cpu, [] {
        const px::device::DeviceInfo device;
        return cpuName(device.cpuType(), device.cpuSubtype());
    });
}

px::String KIRUDeviceInfoHelper::memorySize() {
    return cached(&Caches::memory, [] { return kib(px::device::DeviceInfo().physicalMemory()); });
}

px::String KIRUDeviceInfoHelper::diskSize() {
    return cached(&Caches::disk, [] { return kib(px::device::DeviceInfo().diskSize()); });
}

px::String KIRUDeviceInfoHelper::freeDiskSize() { return kib(px::device::DeviceInfo().freeDiskSize()); }

px::String KIRUDeviceInfoHelper::systemUptime() {
    return decimal((long long)std::llround(px::device::DeviceInfo().systemUptime()));
}

px::String KIRUDeviceInfoHelper::gpsLocation() {
    return orEmpty(KIRULocationHelper::sharedInstance()->locationStringForDeviceInfo());
}

px::Value KIRUDeviceInfoHelper::getIPAddresses() {
    px::Dictionary out;
    for (const auto& a : px::device::DeviceInfo().interfaceAddresses()) {
        if (!a.up) continue;
        if (a.family != px::device::kAddressFamilyIPv4 && a.family != px::device::kAddressFamilyIPv6) continue;
        if (a.address.isEmpty()) continue;
        out.setObjectForKey(a.address, a.name + "/" + (a.family == px::device::kAddressFamilyIPv4 ? "ipv4" : "ipv6"));
    }
    return out.isEmpty() ? px::Value() : px::Value(out);
}

px::String KIRUDeviceInfoHelper::getIPAddress(bool preferIPv4) {
    const px::Value addresses = getIPAddresses();
    if (addresses.isNil()) return px::String::empty();
    const char* v4[] = {"utun0/ipv4", "utun0/ipv6", "en0/ipv4", "en0/ipv6", "pdp_ip0/ipv4", "pdp_ip0/ipv6"};
    const char* v6[] = {"utun0/ipv6", "utun0/ipv4", "en0/ipv6", "en0/ipv4", "pdp_ip0/ipv6", "pdp_ip0/ipv4"};
    for (const char* key : preferIPv4 ? v4 : v6) {
        const px::String a = addresses[key].string();
        if (!a.isNil()) return a;
    }
    return px::String::empty();
}

px::String KIRUDeviceInfoHelper::localIPAddress() { return getIPAddress(true); }

px::String KIRUDeviceInfoHelper::deviceName() { return orEmpty(px::device::DeviceInfo().name()); }

}  // namespace qxw
