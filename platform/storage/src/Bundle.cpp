#include <px/storage/Bundle.h>

#include <cstdlib>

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
    for (const auto& dir : resourceSearchPaths())
        if (auto b = bundleWithPath(dir.stringByAppendingPathComponent(name + ".bundle"))) return b;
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
