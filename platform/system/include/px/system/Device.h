#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/system/URLRouter.h>

namespace px::system {

// Profile keys the platform itself reads. Other layers (device facts) keep
// their own keys in the same profile dictionary.
inline constexpr const char* kProfileName = "name";
inline constexpr const char* kProfileModel = "model";
inline constexpr const char* kProfileLocalizedModel = "localizedModel";
inline constexpr const char* kProfileMachine = "machine";
inline constexpr const char* kProfileSystemName = "systemName";
inline constexpr const char* kProfileSystemVersion = "systemVersion";
inline constexpr const char* kProfileIdentifier = "identifier";
inline constexpr const char* kProfileScreenWidth = "screenWidth";
inline constexpr const char* kProfileScreenHeight = "screenHeight";
inline constexpr const char* kProfileScreenScale = "screenScale";
// The apps installed on the phone: a dictionary from bundle id to what the app's signature says,
// {"teamIdentifier": team, "keychain-access-groups": [groups]}.
inline constexpr const char* kProfileInstalledApps = "installedApps";
inline constexpr const char* kInstalledAppTeamIdentifier = "teamIdentifier";
inline constexpr const char* kInstalledAppKeychainAccessGroups = "keychain-access-groups";

// An app installed on the phone as the phone knows it from the app's signature, which the app
// cannot choose: the team that signed it and the keychain access groups it is entitled to
// besides its default "<team>.<bundle id>".
struct InstalledApp {
    String bundleIdentifier;
    String teamIdentifier;
    std::vector<String> keychainAccessGroups;
};

// The screen in points, and its scale (pixels per point).
struct Screen {
    double width = 375;
    double height = 667;
    double scale = 2;
    friend bool operator==(const Screen&, const Screen&) = default;
};

// The phone: its profile (model, system, screen, identifier, ...), a folder on
// disk for device-wide state (the keychain database and the per-device secret
// key), the clock, and the URL router between the apps installed on it.
// Device-wide state outlives every app's sandbox.
class Device : public Object {
public:
    // A device whose state lives in `directory` (created when missing). The
    // profile starts from the defaults, then the folder's profile.plist (when
    // present; a malformed one throws px::Exception), then `profile`.
    static std::shared_ptr<Device> create(String directory, Dictionary profile = {});
    // A device whose state lives in a fresh temporary folder, removed when the
    // device is destroyed.
    static std::shared_ptr<Device> createTemporary(Dictionary profile = {});
    ~Device() override;

    // The profile defaults: an iPhone running iOS 9.3.2 with a 375x667 @2x screen.
    static Dictionary defaultProfile();

    // A snapshot of the whole profile.
    Dictionary profile() const;
    Value profileValue(const String& key) const;
    // Overrides one profile value (nil removes it). Not written to disk.
    void setProfileValue(const String& key, const Value& value);

    String name() const;
    String model() const;
    String localizedModel() const;
    String systemName() const;
    String systemVersion() const;
    // A UUID text identifying this device: from the profile, else generated once
    // and kept in the device folder.
    String identifier() const;
    Screen screen() const;

    // The phone's record of an installed app (the profile's "installedApps"), nullopt when the
    // app is not installed or its record has no team.
    std::optional<InstalledApp> installedApp(const String& bundleIdentifier) const;
    // Records an app as installed, replacing an earlier record of its bundle id (in memory, as
    // setProfileValue). A host or test that makes a phone in code installs its apps with it.
    void installApp(const InstalledApp& app);

    // The device's folder, and the files in it.
    const String& directoryPath() const { return directory_; }
    String profilePath() const;           // <dir>/profile.plist
    String keychainDatabasePath() const;  // <dir>/keychain.db (the storage layer owns its format)
    // 32 random bytes made on first use and kept in <dir>/device.key (mode 0600);
    // the same folder always gives the same key.
    Data secretKey() const;

    // The device clock (the dispatch clock: mock under test).
    Date now() const { return Date::now(); }

    const URLRouterRef& router() const { return router_; }

    String description() const override;

protected:
    Device() = default;

private:
    void load(Dictionary profile);

    String directory_;
    bool temporary_ = false;
    mutable std::mutex mutex_;
    Dictionary profile_;
    mutable String identifier_;
    mutable Data secretKey_;
    URLRouterRef router_;
};

using DeviceRef = std::shared_ptr<Device>;

}  // namespace px::system
