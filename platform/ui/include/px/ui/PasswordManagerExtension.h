#pragma once
#include <functional>
#include <memory>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/Value.h>

namespace px::ui {

class ViewController;

// The password-manager app-extension helper. The device profile holds the password manager's
// saved logins ("passwordManagerLogins": an array of {"url", "username", "password"}) and
// whether one is installed ("passwordManagerAvailable"; by default YES exactly when logins are
// given). Finding a login for a URL answers the first saved login of the same host (the user
// picks it) as {"username", "password"}; with none the user cancels the extension.
class PasswordManagerExtension : public Object {
public:
    static constexpr const char* kErrorDomain = "OnePasswordExtension";
    static constexpr long kErrorCodeCancelledByUser = 0;
    static constexpr long kErrorCodeAPINotAvailable = 1;

    // The session's helper.
    static std::shared_ptr<PasswordManagerExtension> sharedExtension();
    static std::shared_ptr<PasswordManagerExtension> create();

    bool isAppExtensionAvailable() const;

    using LoginCompletion = std::function<void(const Dictionary& loginDictionary, const ErrorRef& error)>;
    // Answers on the main queue: without the extension "API not available"; with it the saved
    // login of the URL's host, else "cancelled by user".
    void findLoginForURLStringForViewControllerSenderCompletion(const String& urlString,
                                                                const std::shared_ptr<ViewController>& viewController,
                                                                const ObjectRef& sender, LoginCompletion completion);

    String className() const override { return "OnePasswordExtension"; }

protected:
    PasswordManagerExtension() = default;
};

}  // namespace px::ui
