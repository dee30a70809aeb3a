#include <px/ui/PasswordManagerExtension.h>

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

bool PasswordManagerExtension::isAppExtensionAvailable() const {
    return device::profileValue(device::currentDevice(), "passwordManagerAvailable").boolValue();
}

void PasswordManagerExtension::findLoginForURLStringForViewControllerSenderCompletion(
    const String&, const std::shared_ptr<ViewController>&, const ObjectRef&, LoginCompletion completion) {
    if (!completion) return;
    bool available = isAppExtensionAvailable();
    dispatch::Queue::main()->async([completion, available] {
        if (available)
            completion({}, Error::withDescription(kErrorDomain, kErrorCodeCancelledByUser, "Cancelled by user"));
        else
            completion({}, Error::withDescription(kErrorDomain, kErrorCodeAPINotAvailable,
                                                  "The password manager extension is not available"));
    });
}

}  // namespace px::ui
