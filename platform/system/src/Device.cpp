#include <px/system/Device.h>

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/base/Log.h>

#include "SystemFiles.h"

namespace fs = std::filesystem;

namespace px::system {

namespace {

constexpr std::size_t kSecretKeyLength = 32;

String uuidText() {
    uint8_t b[16];
    detail::randomBytes(b, sizeof b);
    b[6] = uint8_t((b[6] & 0x0f) | 0x40);  // version 4
    b[8] = uint8_t((b[8] & 0x3f) | 0x80);  // variant 10
    char out[37];
    std::snprintf(out, sizeof out, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return String(std::string(out));
}

bool isUuidText(const std::string& s) {
    if (s.size() != 36) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

}  // namespace

Dictionary Device::defaultProfile() {
    return Dictionary{
        {kProfileName, "iPhone"},       {kProfileModel, "iPhone"},         {kProfileLocalizedModel, "iPhone"},
        {kProfileMachine, "iPhone8,1"}, {kProfileSystemName, "iPhone OS"}, {kProfileSystemVersion, "9.3.2"},
        {kProfileScreenWidth, 375},     {kProfileScreenHeight, 667},       {kProfileScreenScale, 2},
    };
}

std::shared_ptr<Device> Device::create(String directory, Dictionary profile) {
    if (directory.isEmpty()) throw Exception(kInvalidArgumentException, "a device needs a folder");
    std::error_code ec;
    // A folder made here is private: it holds the device key.
    if (fs::create_directories(directory.utf8(), ec))
        fs::permissions(directory.utf8(), fs::perms::owner_all, fs::perm_options::replace, ec);
    if (ec || !fs::is_directory(directory.utf8()))
        throw Exception(kInvalidArgumentException,
                        format("cannot create the device folder %@: %s", directory, ec.message().c_str()));
    auto d = std::shared_ptr<Device>(new Device());
    d->directory_ = fs::absolute(directory.utf8()).lexically_normal().string();
    d->load(std::move(profile));
    return d;
}

std::shared_ptr<Device> Device::createTemporary(Dictionary profile) {
    auto d = create(detail::makeTemporaryDirectory("px-device-"), std::move(profile));
    d->temporary_ = true;
    return d;
}

Device::~Device() {
    if (temporary_) {
        std::error_code ec;
        fs::remove_all(directory_.utf8(), ec);
    }
}

void Device::load(Dictionary profile) {
    profile_ = defaultProfile();
    profile_.addEntriesFromDictionary(detail::readPropertyListDictionary(profilePath()));
    profile_.addEntriesFromDictionary(profile);
    router_ = URLRouter::create();
}

Dictionary Device::profile() const {
    std::lock_guard lock(mutex_);
    Dictionary p = profile_;
    if (!p.contains(kProfileIdentifier) && !identifier_.isNil()) p.set(kProfileIdentifier, identifier_);
    return p;
}

Value Device::profileValue(const String& key) const {
    if (key == kProfileIdentifier) return identifier();
    std::lock_guard lock(mutex_);
    return profile_.objectForKey(key);
}

void Device::setProfileValue(const String& key, const Value& value) {
    std::lock_guard lock(mutex_);
    profile_.setObjectForKey(value, key);
}

String Device::name() const { return profileValue(kProfileName).string(); }
String Device::model() const { return profileValue(kProfileModel).string(); }
String Device::localizedModel() const { return profileValue(kProfileLocalizedModel).string(); }
String Device::systemName() const { return profileValue(kProfileSystemName).string(); }
String Device::systemVersion() const { return profileValue(kProfileSystemVersion).string(); }

Screen Device::screen() const {
    std::lock_guard lock(mutex_);
    Screen s;
    auto num = [&](const char* key, double& out) {
        const Value& v = profile_.objectForKey(key);
        if (v.isNumber() || v.isString()) {
            double d = v.doubleValue();
            if (d > 0) out = d;
        }
    };
    num(kProfileScreenWidth, s.width);
    num(kProfileScreenHeight, s.height);
    num(kProfileScreenScale, s.scale);
    return s;
}

std::optional<InstalledApp> Device::installedApp(const String& bundleIdentifier) const {
    if (bundleIdentifier.isEmpty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    const Dictionary apps = profile_.objectForKey(kProfileInstalledApps).dictionary();
    const Value record = apps.objectForKey(bundleIdentifier);
    if (!record.isDictionary()) return std::nullopt;
    InstalledApp app;
    app.bundleIdentifier = bundleIdentifier;
    app.teamIdentifier = record[kInstalledAppTeamIdentifier].string();
    if (app.teamIdentifier.isEmpty()) return std::nullopt;
    for (const auto& g : record[kInstalledAppKeychainAccessGroups].array())
        if (g.isString() && !g.string().isEmpty()) app.keychainAccessGroups.push_back(g.string());
    return app;
}

void Device::installApp(const InstalledApp& app) {
    if (app.bundleIdentifier.isEmpty())
        throw Exception(kInvalidArgumentException, "an installed app needs a bundle id");
    Array groups;
    for (const auto& g : app.keychainAccessGroups) groups.addObject(g);
    std::lock_guard lock(mutex_);
    Dictionary apps = profile_.objectForKey(kProfileInstalledApps).dictionary();
    apps.set(app.bundleIdentifier, Dictionary{{kInstalledAppTeamIdentifier, app.teamIdentifier},
                                              {kInstalledAppKeychainAccessGroups, groups}});
    profile_.set(kProfileInstalledApps, apps);
}

String Device::identifier() const {
    std::lock_guard lock(mutex_);
    String fromProfile = profile_.objectForKey(kProfileIdentifier).string();
    if (!fromProfile.isEmpty()) return fromProfile;
    if (!identifier_.isNil()) return identifier_;
    // Kept in the folder so the same device folder is the same device.
    std::string path = (fs::path(directory_.utf8()) / "identifier").string();
    std::string text = detail::readSmallFile(path);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!isUuidText(text)) {
        std::string made = uuidText().utf8();
        text = detail::writeFileOnce(path, made + "\n", 0644);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        if (!isUuidText(text)) text = made;
    }
    identifier_ = String(text);
    return identifier_;
}

String Device::profilePath() const { return (fs::path(directory_.utf8()) / "profile.plist").string(); }
String Device::keychainDatabasePath() const { return (fs::path(directory_.utf8()) / "keychain.db").string(); }

Data Device::secretKey() const {
    std::lock_guard lock(mutex_);
    if (!secretKey_.isNil()) return secretKey_;
    std::string path = (fs::path(directory_.utf8()) / "device.key").string();
    std::string bytes = detail::readSmallFile(path);
    if (bytes.size() != kSecretKeyLength && fs::exists(path)) {
        // Another process may have put its key in place since the read; keys appear
        // complete (see writeFileOnce), so a second read sees the whole of it.
        bytes = detail::readSmallFile(path);
        if (bytes.size() != kSecretKeyLength) {
            // A damaged key file cannot decrypt anything: replace it rather than
            // run with a short key.
            log::warning("device key at %s is damaged; making a new one", path.c_str());
            std::error_code ec;
            fs::remove(path, ec);
        }
    }
    if (bytes.size() != kSecretKeyLength) {
        std::string made(kSecretKeyLength, '\0');
        detail::randomBytes(made.data(), made.size());
        bytes = detail::writeFileOnce(path, made, 0600);
        if (bytes.size() != kSecretKeyLength)
            throw Exception(kInternalInconsistencyException, format("cannot keep the device key at %s", path.c_str()));
    }
    secretKey_ = Data(bytes.data(), bytes.size());
    return secretKey_;
}

String Device::description() const {
    return format("<Device: %@ %@ %@ at %@>", model(), systemName(), systemVersion(), directory_);
}

}  // namespace px::system
