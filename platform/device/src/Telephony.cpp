#include <px/device/Telephony.h>

#include <px/base/Format.h>
#include <px/device/Profile.h>

namespace px::device {

std::shared_ptr<Carrier> Carrier::create(String name, String mcc, String mnc, String iso, bool allowsVOIP) {
    auto c = std::shared_ptr<Carrier>(new Carrier());
    c->name_ = std::move(name);
    c->mcc_ = std::move(mcc);
    c->mnc_ = std::move(mnc);
    c->iso_ = std::move(iso);
    c->voip_ = allowsVOIP;
    return c;
}

String Carrier::description() const {
    return format(
        "CTCarrier (%@) {\n\tCarrier name: [%@]\n\tMobile Country Code: [%@]\n\tMobile Network Code:[%@]\n"
        "\tISO Country Code:[%@]\n\tAllows VOIP? [%@]\n}",
        Object::description(), carrierName(), mobileCountryCode(), mobileNetworkCode(), isoCountryCode(),
        String(voip_ ? "YES" : "NO"));
}

std::shared_ptr<TelephonyNetworkInfo> TelephonyNetworkInfo::create(system::DeviceRef device) {
    auto t = std::shared_ptr<TelephonyNetworkInfo>(new TelephonyNetworkInfo());
    t->device_ = device ? std::move(device) : currentDevice();
    return t;
}

namespace {
// A profile text; the default when the key is absent; nil when the profile holds null.
String text(const system::DeviceRef& d, const char* key, const char* fallback) {
    Value v = profileValue(d, key);
    if (v.isNil()) return String(fallback);
    if (v.isNull()) return String();
    return v.isString() ? v.string() : v.stringValue();
}
}  // namespace

std::shared_ptr<Carrier> TelephonyNetworkInfo::subscriberCellularProvider() const {
    Value sim = profileValue(device_, kHasSIM);
    if (!sim.isNil() && !sim.boolValue()) return nullptr;
    String name = text(device_, kCarrierName, "中国移动");
    String mcc = text(device_, kMobileCountryCode, "460");
    String mnc = text(device_, kMobileNetworkCode, "00");
    String iso = text(device_, kISOCountryCode, "cn");
    if (name.isNil() && mcc.isNil() && mnc.isNil()) return nullptr;
    Value voip = profileValue(device_, kAllowsVOIP);
    return Carrier::create(name, mcc, mnc, iso, voip.isNil() ? true : voip.boolValue());
}

String TelephonyNetworkInfo::currentRadioAccessTechnology() const {
    Value sim = profileValue(device_, kHasSIM);
    if (!sim.isNil() && !sim.boolValue()) return String();
    String r = text(device_, kRadioAccessTechnology, kRadioAccessTechnologyLTE);
    return r.isEmpty() ? String() : r;
}

}  // namespace px::device
