#pragma once
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace px::system {

// Info keys the platform reads.
inline constexpr const char* kInfoDisplayName = "CFBundleDisplayName";
inline constexpr const char* kInfoName = "CFBundleName";
inline constexpr const char* kInfoIdentifier = "CFBundleIdentifier";
inline constexpr const char* kInfoShortVersion = "CFBundleShortVersionString";
inline constexpr const char* kInfoVersion = "CFBundleVersion";
inline constexpr const char* kInfoURLTypes = "CFBundleURLTypes";
inline constexpr const char* kInfoURLSchemes = "CFBundleURLSchemes";
inline constexpr const char* kInfoMerrowContext = "MerrowContext";
// The team prefix of the app identifier ("TEAM."), when the Info values carry it.
inline constexpr const char* kInfoAppIdentifierPrefix = "AppIdentifierPrefix";

inline constexpr const char* kDefaultTeamIdentifier = "TEAM";

// An installed application: its identity (the Info values of its bundle and
// its team), its bundle folder, and its sandbox (data container) on disk.
class App : public Object {
public:
    // An app from Info values. `sandboxRoot` is the app's data container
    // (created on demand); `bundlePath` its bundle folder (Info.plist,
    // Settings.bundle, resources), nil when it has none. The team is
    // `teamIdentifier`, else the Info's "AppIdentifierPrefix" without its
    // trailing ".", else "TEAM".
    static std::shared_ptr<App> create(Dictionary info, String sandboxRoot, String bundlePath = {},
                                       String teamIdentifier = {});
    // An app from its bundle folder: the Info values are <bundlePath>/Info.plist.
    // Throws px::Exception when the file is missing, malformed or not a dictionary.
    static std::shared_ptr<App> createFromBundle(String bundlePath, String sandboxRoot, String teamIdentifier = {});

    const Dictionary& infoDictionary() const { return info_; }
    Value objectForInfoDictionaryKey(const String& key) const { return info_.objectForKey(key); }

    String bundleIdentifier() const;
    // "CFBundleDisplayName", else "CFBundleName".
    String displayName() const;
    String bundleName() const;
    String shortVersion() const;  // "CFBundleShortVersionString"
    String buildVersion() const;  // "CFBundleVersion"
    // Every scheme of every entry of "CFBundleURLTypes", in order.
    std::vector<String> urlSchemes() const;
    Value merrowContext() const;
    const String& teamIdentifier() const { return team_; }
    // "<team>.<bundle id>", the keychain access group the app gets by default.
    String defaultAccessGroup() const;

    const String& bundlePath() const { return bundlePath_; }

    // The sandbox folders; each accessor creates its folder when missing.
    const String& sandboxPath() const { return sandbox_; }
    String documentsPath() const;    // <sandbox>/Documents
    String libraryPath() const;      // <sandbox>/Library
    String cachesPath() const;       // <sandbox>/Library/Caches
    String preferencesPath() const;  // <sandbox>/Library/Preferences
    String temporaryPath() const;    // <sandbox>/tmp
    // Deletes the whole sandbox (as uninstalling does). Device-wide state such
    // as the keychain is not in it and stays.
    void removeSandbox() const;

    String description() const override;

protected:
    App() = default;

private:
    String ensure(const String& relative) const;

    Dictionary info_;
    String sandbox_;
    String bundlePath_;
    String team_;
};

using AppRef = std::shared_ptr<App>;

}  // namespace px::system
