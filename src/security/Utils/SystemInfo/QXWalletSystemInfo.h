#pragma once
#include <memory>
#include <array>
#include <mutex>
#include <vector>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/device/Location.h>

namespace qxw {

// Name of the user default the account library writes when it shares a login
// between apps: the device identifier of the apps of one keychain access group.
inline constexpr const char* kKiruShareLoginUdidKey = "kiru_share_login_udid_key";
// Where the device identifier is kept (both hold the same text).
inline constexpr const char* kQXWalletDeviceUuidDefaultsKey = "qxwallet_device_uuid";
inline constexpr const char* kQXWalletCuidKeychainService = "QXWalletSystemInfo_Cuid_Service";
inline constexpr const char* kQXWalletCuidKeychainAccount = "QXWalletSystemInfo_Cuid_Account";
// The system's URL of the app's page in the settings.
inline constexpr const char* kQXWalletOpenSettingsURLString = "app-settings:";
inline constexpr const char* kQXWalletDidEnterBackgroundNotification = "UIApplicationDidEnterBackgroundNotification";

// The device facts the wallet sends and reads, gathered once when the launch's
// instance is made. Every property except app_version and location is fixed
// from then on.
class QXWalletSystemInfo : public px::Object,
                           public px::device::LocationManagerDidUpdateLocations,
                           public px::device::LocationManagerDidFailWithError {
    PX_CLASS("QXWalletSystemInfo")
    static std::shared_ptr<QXWalletSystemInfo> create();
    // The launch's instance.
    static std::shared_ptr<QXWalletSystemInfo> shareSystemInfo();
    ~QXWalletSystemInfo() override;

    virtual void init();
    void loadData();

    // The device identifier (chosen once per launch by createUuid).
    px::String uuid();
    px::String createUuid();
    // The shared identifier of the account library, "" when absent or empty.
    px::String cuid_pass() const;
    px::String getAppDisplayName() const;
    px::String getBundleIdentifier() const;
    px::String getDeviceInfo() const;  // the hardware model ("iPhone8,1"), nil when unknown
    bool isJailbroken() const;
    // MD5 (lower case) of the first "en" interface's hardware address; nil when it cannot be read.
    static px::String macAddressMD5();
    // Standard Base64 without "=" padding.
    static px::String stringInBase64FromData(const px::Data& data);

    // Location: updates run on the main queue and stop after the first fix,
    // an error, or entering the background.
    void getCurrentLocation();
    void stopUpdatingLocation();
    px::device::LocationRef location();
    px::device::LocationManagerRef locationManager();
    void locationManagerDidUpdateLocations(px::device::LocationManager& manager,
                                           const std::vector<px::device::LocationRef>& locations) override;
    void locationManagerDidFailWithError(px::device::LocationManager& manager, const px::ErrorRef& error) override;

    // As an alert's delegate: the second button (index 1) opens the app's page of the
    // system settings; other buttons do nothing.
    void alertViewClickedButtonAtIndex(const px::ObjectRef& alertView, long buttonIndex);

    const px::String& brand() const { return brand_; }
    const px::String& mac() const { return mac_; }
    const px::String& system() const { return system_; }
    const px::String& termType() const { return termType_; }
    const px::String& ip() const { return ip_; }
    const px::String& ipv6() const { return ipv6_; }
    const px::String& netPoint() const { return netPoint_; }
    const px::String& operators() const { return operators_; }
    const px::String& screenWidth() const { return screenWidth_; }
    const px::String& screenHeight() const { return screenHeight_; }
    bool isBreak() const { return isBreak_; }
    const px::String& isLandScape() const { return isLandScape_; }
    const px::String& displayName() const { return displayName_; }
    const px::String& bundleId() const { return bundleId_; }
    // Read on every call: the host's "CFBundleVersion", or "".
    px::String app_version() const;
    const px::String& cuid() const { return cuid_; }
    const px::String& cuidPass() const { return cuidPass_; }

    // The device block of the payment requests: every value encrypted with the
    // session key ("cuid_1", "cuid_2", "wmip", "wmipv6", "wloc", "wibk", "nettype",
    // "operator", "bundle", "termtype", "appname", "fpie"). "wmip" is present when the
    // address is not empty, or always with alwaysSetWmip; a value that encrypts to
    // nothing leaves its key out.
    px::Dictionary deviceInfoBlock(bool fingerprintInfoExists, bool alwaysSetWmip = false);

protected:
    QXWalletSystemInfo() = default;

private:
    void storeUuid(const px::String& value) const;

    px::String brand_ = px::String::empty(), mac_ = px::String::empty(), system_ = px::String::empty(),
               termType_ = px::String::empty(), ip_ = px::String::empty(), ipv6_ = px::String::empty(),
               netPoint_ = px::String::empty(), operators_ = "unknown", screenWidth_ = px::String::empty(),
               screenHeight_ = px::String::empty(), isLandScape_ = "false", displayName_ = px::String::empty(),
               bundleId_ = px::String::empty(), cuid_ = px::String::empty(), cuidPass_ = px::String::empty();
    bool isBreak_ = false;

    std::mutex uuidMutex_;
    px::String uuid_;

    // The device block's values as last sealed, with the session key they were sealed with.
    struct SealedValue {
        const unsigned char* key = nullptr;
        px::String plain, cipher;
    };
    std::mutex sealedMutex_;
    std::array<SealedValue, 10> sealed_;

    mutable std::mutex locationMutex_;
    px::device::LocationRef location_;
    px::device::LocationManagerRef locationManager_;
};

}  // namespace qxw
