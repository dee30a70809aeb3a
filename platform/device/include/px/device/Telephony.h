#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/system/Device.h>

namespace px::device {

// Radio access technologies as the platform names them.
inline constexpr const char* kRadioAccessTechnologyGPRS = "CTRadioAccessTechnologyGPRS";
inline constexpr const char* kRadioAccessTechnologyEdge = "CTRadioAccessTechnologyEdge";
inline constexpr const char* kRadioAccessTechnologyWCDMA = "CTRadioAccessTechnologyWCDMA";
inline constexpr const char* kRadioAccessTechnologyHSDPA = "CTRadioAccessTechnologyHSDPA";
inline constexpr const char* kRadioAccessTechnologyHSUPA = "CTRadioAccessTechnologyHSUPA";
inline constexpr const char* kRadioAccessTechnologyCDMA1x = "CTRadioAccessTechnologyCDMA1x";
inline constexpr const char* kRadioAccessTechnologyCDMAEVDORev0 = "CTRadioAccessTechnologyCDMAEVDORev0";
inline constexpr const char* kRadioAccessTechnologyCDMAEVDORevA = "CTRadioAccessTechnologyCDMAEVDORevA";
inline constexpr const char* kRadioAccessTechnologyCDMAEVDORevB = "CTRadioAccessTechnologyCDMAEVDORevB";
inline constexpr const char* kRadioAccessTechnologyeHRPD = "CTRadioAccessTechnologyeHRPD";
inline constexpr const char* kRadioAccessTechnologyLTE = "CTRadioAccessTechnologyLTE";

// The subscriber's home carrier.
class Carrier : public Object {
public:
    static std::shared_ptr<Carrier> create(String name, String mcc, String mnc, String iso, bool allowsVOIP);
    const String& carrierName() const { return name_; }
    const String& mobileCountryCode() const { return mcc_; }
    const String& mobileNetworkCode() const { return mnc_; }
    const String& isoCountryCode() const { return iso_; }
    bool allowsVOIP() const { return voip_; }
    String className() const override { return "CTCarrier"; }
    String description() const override;

protected:
    Carrier() = default;

private:
    String name_, mcc_, mnc_, iso_;
    bool voip_ = false;
};

// The telephony network facts of a device (its profile, read when asked).
class TelephonyNetworkInfo : public Object {
public:
    // For the current session's device (nullptr: the defaults).
    static std::shared_ptr<TelephonyNetworkInfo> create(system::DeviceRef device = nullptr);
    // nullptr without a SIM (profile hasSIM false, or no carrier name and codes).
    std::shared_ptr<Carrier> subscriberCellularProvider() const;
    // One of the kRadioAccessTechnology texts; nil when there is no cellular radio link.
    String currentRadioAccessTechnology() const;
    String className() const override { return "CTTelephonyNetworkInfo"; }

protected:
    TelephonyNetworkInfo() = default;

private:
    system::DeviceRef device_;
};

}  // namespace px::device
