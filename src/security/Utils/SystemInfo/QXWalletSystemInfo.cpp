#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

#include <px/base/Base64.h>
#include <px/base/Format.h>
#include <px/crypto/Random.h>
#include <px/device/DeviceInfo.h>
#include <px/device/Telephony.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/net/Reachability.h>
#include <px/rt/Selector.h>
#include <px/storage/Keychain.h>
#include <px/storage/UserDefaults.h>
#include <px/system/Session.h>

#include "foundation/Utils/QXWalletStringAdditions+Checks.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/Encrypt/LibPolarssl/encrypt_util.h"
#include "security/Utils/SystemInfo/QXWalletGetIPAddress.h"
#include "security/Utils/SystemInfo/QXWalletSHA1MD5.h"

namespace qxw {

namespace {

using QXWalletStringAdditions::nilIfEmpty;

px::String infoText(const char* key) {
    auto session = px::system::Session::current();
    if (!session || !session->app()) return px::String();
    return nilIfEmpty(session->app()->objectForInfoDictionaryKey(key).string());
}

// The advertising identifier, reached by name so that a host without the class
// takes the absent path. An all-zero identifier (tracking switched off) is the
// same on every device and so is no identifier at all.
px::String advertisingIdentifier() {
    const char* cls = "ASIdentifierManager";
    if (!px::rt::classRespondsToSelector(cls, "sharedManager")) return px::String();
    px::Value manager = px::rt::performClassSelector(cls, "sharedManager");
    if (!px::rt::respondsToSelector(manager, "advertisingIdentifier")) return px::String();
    px::Value uuid = px::rt::perform(manager, "advertisingIdentifier");
    if (!px::rt::respondsToSelector(uuid, "UUIDString")) return px::String();
    px::String text = nilIfEmpty(px::rt::perform(uuid, "UUIDString").string());
    if (text && text.utf8().find_first_not_of("0-") == std::string::npos) return px::String();
    return text;
}

}  // namespace

std::shared_ptr<QXWalletSystemInfo> QXWalletSystemInfo::create() {
    auto info = std::shared_ptr<QXWalletSystemInfo>(new QXWalletSystemInfo());
    info->init();
    return info;
}

std::shared_ptr<QXWalletSystemInfo> QXWalletSystemInfo::shareSystemInfo() {
    return px::system::session().singleton<QXWalletSystemInfo>();
}

QXWalletSystemInfo::~QXWalletSystemInfo() {
    std::lock_guard<std::mutex> lock(locationMutex_);
    if (locationManager_) locationManager_->stopUpdatingLocation();
}

void QXWalletSystemInfo::init() {
    loadData();
    std::weak_ptr<QXWalletSystemInfo> weak = self<QXWalletSystemInfo>();
    px::dispatch::NotificationCenter::defaultCenter()->addObserver(weak, kQXWalletDidEnterBackgroundNotification,
                                                                   nullptr, [weak](const px::dispatch::Notification&) {
                                                                       if (auto s = weak.lock())
                                                                           s->stopUpdatingLocation();
                                                                   });
}

void QXWalletSystemInfo::loadData() {
    px::device::DeviceInfo device;
    brand_ = "APPLE";
    px::String m = macAddressMD5();
    if (m.isNil() || m.length() != 32) m = QXWalletSHA1MD5::md5("000000000000");
    mac_ = m.lowercaseString();
    displayName_ = getAppDisplayName();
    bundleId_ = getBundleIdentifier();
    system_ = px::format("IOS%@", device.systemVersion());
    if (px::String model = getDeviceInfo()) termType_ = model;

    if (device.systemVersionAtLeast("9.0")) {
        ip_ = QXWalletGetIPAddress::QXWallet_GetIPAddressv4();
        if (ip_.isNil() || ip_.isEmpty()) {
            if (px::String v6 = QXWalletGetIPAddress::QXWallet_GetIPAddress(false)) ipv6_ = v6;
        }
    } else {
        ip_ = QXWalletGetIPAddress::QXWallet_GetIPAddress(true);
    }

    if (auto reachability = px::net::Reachability::shared())
        netPoint_ = (reachability->flags() & px::net::kReachabilityFlagsIsWWAN) ? "WWAN" : "WIFI";

    if (auto carrier = px::device::TelephonyNetworkInfo::create(device.device())->subscriberCellularProvider()) {
        px::String mcc = nilIfEmpty(carrier->mobileCountryCode()), mnc = nilIfEmpty(carrier->mobileNetworkCode());
        if (mcc && mnc) operators_ = px::format("%@-%@", mcc, mnc);
    }

    px::system::Screen screen = device.device() ? device.screen() : px::system::Screen{0, 0, 1};
    screenWidth_ = px::format("%f", screen.width);
    screenHeight_ = px::format("%f", screen.height);
    isBreak_ = isJailbroken();
    // The status bar of this platform never rotates: it is always portrait (orientation 1).
    isLandScape_ = "true";

    if (px::device::LocationManager::authorizationStatus(device.device()) !=
        px::device::LocationAuthorizationStatus::NotDetermined)
        getCurrentLocation();

    cuid_ = uuid();
    cuidPass_ = cuid_pass();
}

px::String QXWalletSystemInfo::uuid() {
    std::lock_guard<std::mutex> lock(uuidMutex_);
    if (uuid_.isNil()) uuid_ = createUuid();
    return uuid_;
}

void QXWalletSystemInfo::storeUuid(const px::String& value) const {
    // The keychain keeps the identifier across reinstalls; an item already holding it is left as
    // it is (each launch finds the same identifier again).
    if (px::storage::KeychainQuery::passwordForServiceAccount(kQXWalletCuidKeychainService,
                                                              kQXWalletCuidKeychainAccount) != value)
        px::storage::KeychainQuery::setPasswordForServiceAccount(value, kQXWalletCuidKeychainService,
                                                                 kQXWalletCuidKeychainAccount);
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setObjectForKey(value, kQXWalletDeviceUuidDefaultsKey);
    defaults->synchronize();
}

px::String QXWalletSystemInfo::createUuid() {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    px::String found = nilIfEmpty(defaults->stringForKey(kQXWalletDeviceUuidDefaultsKey));
    if (!found)
        found = nilIfEmpty(px::storage::KeychainQuery::passwordForServiceAccount(kQXWalletCuidKeychainService,
                                                                                 kQXWalletCuidKeychainAccount));
    if (!found) found = nilIfEmpty(cuid_pass());
    if (!found) found = advertisingIdentifier();
    if (!found) found = px::crypto::uuidString();
    storeUuid(found);
    return found;
}

px::String QXWalletSystemInfo::cuid_pass() const {
    px::String s = nilIfEmpty(px::storage::UserDefaults::standardUserDefaults()->stringForKey(kKiruShareLoginUdidKey));
    return s ? s : px::String::empty();
}

px::String QXWalletSystemInfo::getAppDisplayName() const {
    if (px::String s = infoText("CFBundleDisplayName")) return s;
    if (px::String s = infoText("CFBundleName")) return s;
    return px::String::empty();
}

px::String QXWalletSystemInfo::getBundleIdentifier() const {
    px::String s = infoText("CFBundleIdentifier");
    return s ? s : px::String::empty();
}

px::String QXWalletSystemInfo::app_version() const {
    px::String s = infoText("CFBundleVersion");
    return s ? s : px::String::empty();
}

px::String QXWalletSystemInfo::getDeviceInfo() const { return nilIfEmpty(px::device::DeviceInfo().machine()); }

bool QXWalletSystemInfo::isJailbroken() const { return px::device::DeviceInfo().isJailbroken(); }

px::String QXWalletSystemInfo::macAddressMD5() {
    // The platform gives apps no link-level address of its interfaces.
    return px::String();
}

px::String QXWalletSystemInfo::stringInBase64FromData(const px::Data& data) {
    px::String s = px::Base64::encode(data);
    if (s.isNil()) return s;
    std::string t = s.utf8();
    while (!t.empty() && t.back() == '=') t.pop_back();
    return px::String(std::move(t));
}

void QXWalletSystemInfo::getCurrentLocation() {
    std::weak_ptr<QXWalletSystemInfo> weak = self<QXWalletSystemInfo>();
    auto start = [weak] {
        auto s = weak.lock();
        if (!s) return;
        px::device::LocationManagerRef manager = s->locationManager();
        manager->startUpdatingLocation();
    };
    if (px::dispatch::isMainThread()) start();
    else px::dispatch::Queue::main()->async(start);
}

px::device::LocationManagerRef QXWalletSystemInfo::locationManager() {
    std::lock_guard<std::mutex> lock(locationMutex_);
    if (!locationManager_) {
        locationManager_ = px::device::LocationManager::create();
        locationManager_->setDesiredAccuracy(px::device::kLocationAccuracyHundredMeters);
        locationManager_->setDelegate(weak_from_this());
    }
    return locationManager_;
}

void QXWalletSystemInfo::stopUpdatingLocation() {
    px::device::LocationManagerRef manager;
    {
        std::lock_guard<std::mutex> lock(locationMutex_);
        manager = locationManager_;
    }
    if (manager) manager->stopUpdatingLocation();
}

px::device::LocationRef QXWalletSystemInfo::location() {
    {
        std::lock_guard<std::mutex> lock(locationMutex_);
        if (location_) return location_;
    }
    if (px::device::LocationManager::authorizationStatus() != px::device::LocationAuthorizationStatus::NotDetermined)
        getCurrentLocation();
    return nullptr;
}

void QXWalletSystemInfo::locationManagerDidUpdateLocations(px::device::LocationManager& manager,
                                                           const std::vector<px::device::LocationRef>& locations) {
    if (!locations.empty()) {
        std::lock_guard<std::mutex> lock(locationMutex_);
        location_ = locations.back();
    }
    manager.stopUpdatingLocation();
}

void QXWalletSystemInfo::locationManagerDidFailWithError(px::device::LocationManager& manager, const px::ErrorRef&) {
    manager.stopUpdatingLocation();
}

void QXWalletSystemInfo::alertViewClickedButtonAtIndex(const px::ObjectRef&, long buttonIndex) {
    if (buttonIndex != 1) return;
    auto session = px::system::Session::current();
    if (!session || !session->device() || !session->device()->router()) return;
    session->device()->router()->openURL(kQXWalletOpenSettingsURLString,
                                         session->app() ? session->app()->bundleIdentifier() : px::String());
}

px::Dictionary QXWalletSystemInfo::deviceInfoBlock(bool fingerprintInfoExists, bool alwaysSetWmip) {
    px::Dictionary block;
    auto add = [&block](const char* key, const px::String& cipher) {
        if (!cipher.isNil() && !cipher.isEmpty()) block.setObjectForKey(cipher, key);
    };
    auto put = [&add](const char* key, const px::String& plain) {
        add(key, TulvanWalletEncrypt::safePayEncrypt(plain));
    };
    // The values read once for the launch: the session key's cipher text of a value is always
    // the same, so a value that is still the one sealed last time is not sealed again.
    std::lock_guard<std::mutex> lock(sealedMutex_);
    const unsigned char* sessionKey = encrypt_util::randomKey();
    auto putKept = [&](std::size_t slot, const char* key, const px::String& plain) {
        SealedValue& kept = sealed_[slot];
        if (kept.key != sessionKey || kept.plain.isNil() != plain.isNil() || kept.plain != plain) {
            kept.key = sessionKey;
            kept.plain = plain;
            kept.cipher = TulvanWalletEncrypt::safePayEncrypt(plain);
        }
        add(key, kept.cipher);
    };
    putKept(0, "cuid_1", cuid_);
    putKept(1, "cuid_2", cuidPass_);
    if (alwaysSetWmip || (!ip_.isNil() && !ip_.isEmpty())) putKept(2, "wmip", ip_);
    if (!ipv6_.isNil() && !ipv6_.isEmpty()) putKept(3, "wmipv6", ipv6_);
    // Where the phone is changes from one request to the next.
    auto here = location();
    put("wloc", px::format("%f%@%f", here ? here->latitude() : 0.0, px::String(":"), here ? here->longitude() : 0.0));
    putKept(4, "wibk", isBreak_ ? "true" : "false");
    putKept(5, "nettype", netPoint_);
    putKept(6, "operator", operators_);
    putKept(7, "bundle", bundleId_);
    putKept(8, "termtype", termType_);
    putKept(9, "appname", displayName_);
    put("fpie", fingerprintInfoExists ? "true" : "false");
    return block;
}

}  // namespace qxw
