#pragma once
#include <memory>
#include <vector>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/URL.h>
#include <px/base/Value.h>

namespace px::storage {

// The SDK's resource bundle.
inline constexpr const char* kPortalResourceBundleName = "TulvanWallet_Portal";

// A folder of resources: the main bundle (the app's bundle folder), the SDK's
// resource bundle, the host's Settings.bundle, or any "<name>.bundle".
class Bundle : public Object {
public:
    // The bundle at `path`; nil when it is not a folder.
    static std::shared_ptr<Bundle> bundleWithPath(const String& path);
    // The current session's main bundle (the session's singleton).
    static std::shared_ptr<Bundle> mainBundle();
    // Makes the main bundle of the current session (nil without a session or
    // bundle folder); used by the session singleton.
    static std::shared_ptr<Bundle> create();
    // "<name>.bundle" from the first folder of resourceSearchPaths() that has it.
    static std::shared_ptr<Bundle> resourceBundle(const String& name = kPortalResourceBundleName);
    // Where resource bundles are looked for, in order: the main bundle (the app's) and the
    // folder named by the environment variable QXW_RESOURCES_DIR (the framework's resources
    // as the host ships them). Nothing else: tests and the demo host name theirs.
    static std::vector<String> resourceSearchPaths();
    // The main bundle's "Settings.bundle".
    static std::shared_ptr<Bundle> settingsBundle();

    const String& bundlePath() const { return path_; }
    const String& resourcePath() const { return path_; }
    // Info.plist of the folder; for the main bundle the app's Info values.
    const Dictionary& infoDictionary() const { return info_; }
    Value objectForInfoDictionaryKey(const String& key) const { return info_.objectForKey(key); }
    String bundleIdentifier() const;

    // The path of "<name>.<type>" (type nil or empty: `name` as given) in the
    // bundle or in its sub-folder `directory`; nil when no such file exists.
    String pathForResource(const String& name, const String& type, const String& directory = String()) const;
    // Like pathForResource, trying "name", then "name@2x", then "name@3x".
    String pathForScaledResource(const String& name, const String& type, const String& directory = String()) const;
    // The file URL of the resource; nil when it does not exist.
    URLRef URLForResource(const String& name, const String& type, const String& directory = String()) const;
    // The property list "<name>.plist" of the bundle (XML or binary), nil when
    // missing or unreadable.
    Value propertyListNamed(const String& name) const;

    String className() const override;
    String description() const override;

protected:
    Bundle() = default;

private:
    String path_;
    Dictionary info_;
};

using BundleRef = std::shared_ptr<Bundle>;

}  // namespace px::storage
