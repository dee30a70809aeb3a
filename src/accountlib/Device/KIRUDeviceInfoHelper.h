#pragma once
#include <vector>

#include <px/base/Data.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// The device fingerprint `di` of account requests and the `DVIF` cookie: 31 device and context
// fields joined by U+0001, AES-128-CBC under the shared device-information key and a fresh IV,
// written "IV_Base64_check". Fields the platform does not give are empty texts.
class KIRUDeviceInfoHelper {
public:
    // `di` for a request: callers pass the path of the request URL.
    static px::String deviceInfoStringWithInterface(const px::String& interface);
    static px::String deviceInfoForLogin();
    // The path of the main login page, else the empty text.
    static px::String interfaceForLogin();
    // The `DVIF` cookie value: the fields the server asked for; empty without keys.
    static px::String deviceInfoStringForCookie();
    static px::String plainDeviceInfoWithInterface(const px::String& interface);
    static px::String generateDeviceInfoWithPlainString(const px::String& plain);
    // Two random digits, the time in seconds (at least 10 digits), the IV code, "0"s to 16.
    static px::String generateIV();
    static px::Data paddingBlock(const px::Data& data);
    static px::Dictionary retrieveDeviceInfoForKeys(const px::Value& keys);
    // Cookie key → the name of the field that gives it.
    static const px::Dictionary& deviceInfoKeyMapper();
    // The value of a named field (the operation names of the mapper); nil for an unknown name.
    static px::String fieldNamed(const px::String& name);
    static px::String getIPAddress(bool preferIPv4);
    static px::Value getIPAddresses();
    static px::String getNetWorkStatesInPossible();

    // The fields, in the order of the plain text.
    static px::String packageName();
    static px::String appVersion();
    static px::String sdkVersion();
    static px::String deviceModel();
    static px::String systemVersion();
    static px::String systemType() { return "ios"; }
    static px::String cuid();
    static px::String tpl();
    static px::String sharedUidCount();
    static px::String sharedUids();
    static px::String usedTimes();
    static px::String currentLoginUid();
    static px::String getNetWorkStates();
    static px::String isDeviceBroken() { return "false"; }
    static px::String getWiFiInfo();
    static px::String imei() { return px::String::empty(); }
    static px::String deviceType();
    static px::String macAddress() { return px::String::empty(); }
    static px::String cpuType();
    static px::String memorySize();
    static px::String diskSize();
    static px::String freeDiskSize();
    static px::String systemUptime();
    static px::String gpsLocation();
    static px::String packageList() { return px::String::empty(); }
    static px::String localIPAddress();
    static px::String deviceName();
    static px::String qxMapLocation() { return px::String::empty(); }
    static px::String deviceSN() { return px::String::empty(); }
    static px::String deviceUUID() { return px::String::empty(); }

    // The CPU name of a hardware CPU type and subtype.
    static px::String cpuName(int type, int subtype);
    // The settings shared with the account server.
    static px::String deviceInfoKey();
    static px::String checkWord();
    static px::String ivCode();
};

inline constexpr const char* kKIRUDIUsedTimesKey = "KIRU_DI_Used_Times_Key";

}  // namespace qxw
