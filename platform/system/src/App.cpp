#include <px/system/App.h>

#include <filesystem>

#include <px/base/Exception.h>
#include <px/base/Format.h>

#include "SystemFiles.h"

namespace fs = std::filesystem;

namespace px::system {

std::shared_ptr<App> App::create(Dictionary info, String sandboxRoot, String bundlePath, String teamIdentifier) {
    if (sandboxRoot.isEmpty()) throw Exception(kInvalidArgumentException, "an app needs a sandbox folder");
    auto a = std::shared_ptr<App>(new App());
    a->info_ = std::move(info);
    a->sandbox_ = fs::absolute(sandboxRoot.utf8()).lexically_normal().string();
    if (!bundlePath.isEmpty()) a->bundlePath_ = fs::absolute(bundlePath.utf8()).lexically_normal().string();
    if (teamIdentifier.isEmpty()) {
        teamIdentifier = a->info_.objectForKey(kInfoAppIdentifierPrefix).string();
        if (teamIdentifier.hasSuffix("."))
            teamIdentifier = teamIdentifier.substringToIndex(teamIdentifier.length() - 1);
    }
    a->team_ = teamIdentifier.isEmpty() ? String(kDefaultTeamIdentifier) : teamIdentifier;
    return a;
}

std::shared_ptr<App> App::createFromBundle(String bundlePath, String sandboxRoot, String teamIdentifier) {
    if (bundlePath.isEmpty()) throw Exception(kInvalidArgumentException, "no bundle folder given");
    String infoPath = (fs::path(bundlePath.utf8()) / "Info.plist").string();
    if (!fs::exists(infoPath.utf8()))
        throw Exception(kInvalidArgumentException, format("no Info.plist in %@", bundlePath));
    return create(detail::readPropertyListDictionary(infoPath), std::move(sandboxRoot), std::move(bundlePath),
                  std::move(teamIdentifier));
}

String App::bundleIdentifier() const { return info_.objectForKey(kInfoIdentifier).string(); }
String App::bundleName() const { return info_.objectForKey(kInfoName).string(); }

String App::displayName() const {
    String d = info_.objectForKey(kInfoDisplayName).string();
    return d.isNil() ? bundleName() : d;
}

String App::shortVersion() const { return info_.objectForKey(kInfoShortVersion).string(); }
String App::buildVersion() const { return info_.objectForKey(kInfoVersion).string(); }
Value App::merrowContext() const { return info_.objectForKey(kInfoMerrowContext); }

std::vector<String> App::urlSchemes() const {
    std::vector<String> out;
    for (const auto& type : info_.objectForKey(kInfoURLTypes).array())
        for (const auto& scheme : type[kInfoURLSchemes].array())
            if (scheme.isString()) out.push_back(scheme.string());
    return out;
}

String App::defaultAccessGroup() const { return team_ + "." + bundleIdentifier(); }

String App::ensure(const String& relative) const {
    fs::path p = fs::path(sandbox_.utf8()) / relative.utf8();
    std::error_code ec;
    fs::create_directories(p, ec);
    if (ec)
        throw Exception(kInternalInconsistencyException,
                        format("cannot create %s: %s", p.string().c_str(), ec.message().c_str()));
    return p.string();
}

String App::documentsPath() const { return ensure("Documents"); }
String App::libraryPath() const { return ensure("Library"); }
String App::cachesPath() const { return ensure("Library/Caches"); }
String App::preferencesPath() const { return ensure("Library/Preferences"); }
String App::temporaryPath() const { return ensure("tmp"); }

void App::removeSandbox() const {
    std::error_code ec;
    fs::remove_all(sandbox_.utf8(), ec);
}

String App::description() const {
    return format("<App: %@ (%@ %@) at %@>", bundleIdentifier(), shortVersion(), buildVersion(), sandbox_);
}

}  // namespace px::system
