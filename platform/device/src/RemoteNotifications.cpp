#include <px/device/RemoteNotifications.h>

#include <px/device/Profile.h>
#include <px/dispatch/Queue.h>
#include <px/system/Session.h>

namespace px::device {

namespace {

Data fromHex(const String& hex) {
    std::vector<uint8_t> out;
    int high = -1;
    for (char c : hex.utf8()) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else continue;  // spaces and "<>" of a printed token
        if (high < 0) {
            high = v;
        } else {
            out.push_back(uint8_t(high * 16 + v));
            high = -1;
        }
    }
    return Data(std::move(out));
}

Data derivedToken(const system::DeviceRef& device) {
    std::string seed = device ? device->identifier().utf8() : std::string("device");
    if (auto s = system::Session::current()) seed += ":" + s->app()->bundleIdentifier().utf8();
    std::vector<uint8_t> out;
    std::uint64_t h = 14695981039346656037ull;
    for (int round = 0; round < 4; ++round) {
        for (unsigned char c : seed) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= std::uint64_t(round + 17);
        h *= 1099511628211ull;
        for (int i = 0; i < 8; ++i) out.push_back(uint8_t(h >> (8 * i)));
    }
    return Data(std::move(out));
}

}  // namespace

std::shared_ptr<RemoteNotificationCenter> RemoteNotificationCenter::shared() {
    if (auto s = system::Session::current()) return s->singleton<RemoteNotificationCenter>();
    static auto process = create();
    return process;
}

std::shared_ptr<RemoteNotificationCenter> RemoteNotificationCenter::create(system::DeviceRef device) {
    auto c = std::shared_ptr<RemoteNotificationCenter>(new RemoteNotificationCenter());
    c->device_ = device ? std::move(device) : currentDevice();
    return c;
}

void RemoteNotificationCenter::registerUserNotificationSettings(unsigned types) {
    std::lock_guard lock(mutex_);
    types_ = types;
}

unsigned RemoteNotificationCenter::currentUserNotificationTypes() const {
    std::lock_guard lock(mutex_);
    return types_;
}

void RemoteNotificationCenter::registerForRemoteNotificationTypes(
    unsigned types, std::function<void(const Data&, const ErrorRef&)> done) {
    registerUserNotificationSettings(types);
    registerForRemoteNotifications(std::move(done));
}

void RemoteNotificationCenter::registerForRemoteNotifications(std::function<void(const Data&, const ErrorRef&)> done) {
    Data token;
    ErrorRef error;
    Value code = profileValue(device_, kPushRegistrationError);
    if (!code.isNil()) {
        long c = long(code.integerValue());
        error =
            Error::withDescription(kCocoaErrorDomain, c,
                                   c == 3010 ? "remote notifications are not supported in the simulator"
                                             : "no valid 'aps-environment' entitlement string found for application");
    } else {
        Value hex = profileValue(device_, kPushToken);
        token = hex.isString() ? fromHex(hex.string()) : derivedToken(device_);
        std::lock_guard lock(mutex_);
        registered_ = true;
    }
    auto keep = self<RemoteNotificationCenter>();
    dispatch::Queue::main()->async([keep, done = std::move(done), token, error] {
        if (done) done(token, error);
    });
}

bool RemoteNotificationCenter::isRegisteredForRemoteNotifications() const {
    std::lock_guard lock(mutex_);
    return registered_;
}

void RemoteNotificationCenter::unregisterForRemoteNotifications() {
    std::lock_guard lock(mutex_);
    registered_ = false;
}

}  // namespace px::device
