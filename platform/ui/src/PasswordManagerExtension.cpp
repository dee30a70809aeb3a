#include <px/ui/PasswordManagerExtension.h>

#include <px/base/URL.h>
#include <px/device/Profile.h>
#include <px/dispatch/Queue.h>
#include <px/system/Session.h>

namespace px::ui {

std::shared_ptr<PasswordManagerExtension> PasswordManagerExtension::create() {
    return std::shared_ptr<PasswordManagerExtension>(new PasswordManagerExtension());
}

std::shared_ptr<PasswordManagerExtension> PasswordManagerExtension::sharedExtension() {
    if (system::Session::current()) return system::session().singleton<PasswordManagerExtension>();
    static auto shared = create();
    return shared;
}

namespace {

constexpr const char* kProfileAvailable = "passwordManagerAvailable";
constexpr const char* kProfileLogins = "passwordManagerLogins";

// The host of a URL text, or the text itself when it names only a host; lower case.
String hostOf(const String& text) {
    auto url = URL::URLWithString(text.trim());
    String host = url ? url->host() : String();
    if (host.isEmpty()) host = text.trim();
    return host.lowercaseString();
}

}  // namespace

bool PasswordManagerExtension::isAppExtensionAvailable() const {
    auto d = device::currentDevice();
    Value v = device::profileValue(d, kProfileAvailable);
    if (!v.isNil()) return v.boolValue();
    return !device::profileValue(d, kProfileLogins).array().isEmpty();
}

void PasswordManagerExtension::findLoginForURLStringForViewControllerSenderCompletion(
    const String& urlString, const std::shared_ptr<ViewController>&, const ObjectRef&, LoginCompletion completion) {
    if (!completion) return;
    bool available = isAppExtensionAvailable();
    Dictionary login;
    if (available) {
        const String host = hostOf(urlString);
        for (const Value& e : device::profileValue(device::currentDevice(), kProfileLogins).array()) {
            if (host.isEmpty() || hostOf(e["url"].string()) != host) continue;
            login = Dictionary{{"username", e["username"].string().isNil() ? String("") : e["username"].string()},
                               {"password", e["password"].string().isNil() ? String("") : e["password"].string()}};
            break;
        }
    }
    dispatch::Queue::main()->async([completion, available, login] {
        if (available && !login.isEmpty()) completion(login, nullptr);
        else if (available)
            completion({}, Error::withDescription(kErrorDomain, kErrorCodeCancelledByUser, "Cancelled by user"));
        else
            completion({}, Error::withDescription(kErrorDomain, kErrorCodeAPINotAvailable,
                                                  "The password manager extension is not available"));
    });
}

}  // namespace px::ui
