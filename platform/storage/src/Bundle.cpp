#include <px/storage/Bundle.h>

#include <cstdlib>
#include <map>
#include <mutex>

#include <px/base/Format.h>
#include <px/storage/FileManager.h>

#include "PlistCodec.h"
#include "SessionAccess.h"

namespace px::storage {

namespace {

Dictionary readInfo(const String& folder) {
    auto fm = FileManager::create();
    String p = folder.stringByAppendingPathComponent("Info.plist");
    if (!fm->fileExistsAtPath(p)) return {};
    return detail::readPropertyList(fm->contentsAtPath(p)).dictionary();
}

#ifdef PX_STORAGE_HAS_SESSION
// The resource bundles a launch has opened, by folder: like the platform's bundle objects, one
// is made once per folder and launch (its Info values are read then), not on every lookup.
struct ResourceBundles {
    static std::shared_ptr<ResourceBundles> create() { return std::make_shared<ResourceBundles>(); }
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Bundle>> byPath;
};
#endif

}  // namespace

std::shared_ptr<Bundle> Bundle::bundleWithPath(const String& path) {
    bool dir = false;
    if (path.isNil() || !FileManager::create()->fileExistsAtPath(path, &dir) || !dir) return nullptr;
    auto b = std::shared_ptr<Bundle>(new Bundle());
    b->path_ = path;
    b->info_ = readInfo(path);
    return b;
}

std::shared_ptr<Bundle> Bundle::create() {
#ifdef PX_STORAGE_HAS_SESSION
    if (auto s = px::system::Session::current(); s && s->app()) {
        auto b = bundleWithPath(s->app()->bundlePath());
        if (!b) return nullptr;
        Dictionary info = s->app()->infoDictionary();
        for (const auto& [k, v] : b->info_)
            if (!info.contains(k)) info.set(k, v);
        b->info_ = std::move(info);
        return b;
    }
#endif
    return nullptr;
}

std::shared_ptr<Bundle> Bundle::mainBundle() { return detail::sessionSingleton<Bundle>(); }

std::vector<String> Bundle::resourceSearchPaths() {
    std::vector<String> paths;
    if (auto main = mainBundle()) paths.push_back(main->bundlePath());
    // The framework's resources, where the host ships them. No folder of the build machine is
    // ever searched: the bundle holds the security settings.
    if (const char* env = std::getenv("QXW_RESOURCES_DIR"); env && *env) paths.emplace_back(env);
    return paths;
}

std::shared_ptr<Bundle> Bundle::resourceBundle(const String& name) {
    if (name.isNil() || name.isEmpty() || name.utf8().find('/') != std::string::npos) return nullptr;
#ifdef PX_STORAGE_HAS_SESSION
    auto opened = detail::sessionSingleton<ResourceBundles>();
#endif
    for (const auto& dir : resourceSearchPaths()) {
        const String path = dir.stringByAppendingPathComponent(name + ".bundle");
#ifdef PX_STORAGE_HAS_SESSION
        if (opened) {
            std::lock_guard lock(opened->mutex);
            auto it = opened->byPath.find(path.utf8());
            // A folder gone since is not found, as before.
            bool isDir = false;
            if (it != opened->byPath.end() && FileManager::create()->fileExistsAtPath(path, &isDir) && isDir)
                return it->second;
        }
#endif
        if (auto b = bundleWithPath(path)) {
#ifdef PX_STORAGE_HAS_SESSION
            if (opened) {
                std::lock_guard lock(opened->mutex);
                opened->byPath[path.utf8()] = b;
            }
#endif
            return b;
        }
    }
    return nullptr;
}

std::shared_ptr<Bundle> Bundle::settingsBundle() {
    auto main = mainBundle();
    return main ? bundleWithPath(main->bundlePath().stringByAppendingPathComponent("Settings.bundle")) : nullptr;
}

String Bundle::bundleIdentifier() const { return info_.objectForKey("CFBundleIdentifier").string(); }

String Bundle::pathForResource(const String& name, const String& type, const String& directory) const {
    if (name.isNil() || name.isEmpty()) return String();
    String file = (type.isNil() || type.isEmpty()) ? name : name.stringByAppendingPathExtension(type);
    String folder = path_;
    if (!directory.isNil() && !directory.isEmpty()) folder = folder.stringByAppendingPathComponent(directory);
    String p = folder.stringByAppendingPathComponent(file);
    bool isDir = false;
    if (!FileManager::create()->fileExistsAtPath(p, &isDir)) return String();
    // A folder resource (such as a nested bundle) is only found when asked by type.
    if (isDir && (type.isNil() || type.isEmpty())) return String();
    return p;
}

String Bundle::pathForScaledResource(const String& name, const String& type, const String& directory) const {
    for (const char* suffix : {"", "@2x", "@3x"}) {
        String p = pathForResource(name + suffix, type, directory);
        if (!p.isNil()) return p;
    }
    return String();
}

URLRef Bundle::URLForResource(const String& name, const String& type, const String& directory) const {
    String p = pathForResource(name, type, directory);
    return p.isNil() ? nullptr : URL::fileURLWithPath(p);
}

Value Bundle::propertyListNamed(const String& name) const {
    String p = pathForResource(name, "plist");
    if (p.isNil()) return Value();
    return detail::readPropertyList(FileManager::create()->contentsAtPath(p));
}

String Bundle::className() const { return "NSBundle"; }

String Bundle::description() const { return format("NSBundle <%@>", path_); }

}  // namespace px::storage
