#pragma once
#include <functional>
#include <memory>
#include <mutex>

#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/system/Device.h>

namespace px::device {

inline constexpr const char* kLAErrorDomain = "com.apple.LocalAuthentication";
enum LAErrorCode : long {
    kLAErrorAuthenticationFailed = -1,
    kLAErrorUserCancel = -2,
    kLAErrorUserFallback = -3,
    kLAErrorSystemCancel = -4,
    kLAErrorPasscodeNotSet = -5,
    kLAErrorTouchIDNotAvailable = -6,
    kLAErrorTouchIDNotEnrolled = -7,
    kLAErrorTouchIDLockout = -8,
};

enum class LAPolicy : long {
    DeviceOwnerAuthenticationWithBiometrics = 1,
    DeviceOwnerAuthentication = 2,
};

// What the system's prompt showed for one evaluation (for tests and the
// headless host, which print it).
struct BiometricPrompt {
    LAPolicy policy;
    String reason;
    String fallbackTitle;  // nil: the default button; "": the button hidden
};

// A local-authentication context answering from the device profile:
// availability ("biometryAvailable", "passcodeSet", "biometryEnrolled",
// "biometryLockedOut") and the outcome of an evaluation ("biometryOutcome").
class AuthenticationContext : public Object {
public:
    // nullptr below system 8.0, where no context can be made. For the current
    // session's device when none is given.
    static std::shared_ptr<AuthenticationContext> create(system::DeviceRef device = nullptr);

    // Biometrics: not available -6, passcode not set -5, not enrolled -7,
    // locked out -8, checked in that order. Owner authentication needs only a
    // passcode (-5). The error is kLAErrorDomain.
    bool canEvaluatePolicy(LAPolicy policy, ErrorRef* error = nullptr);
    // Shows the prompt and replies on a global queue (never inside the call):
    // success, or the error the profile's outcome names (failed -1, userCancel
    // -2, userFallback -3, systemCancel -4, or a code); when the policy cannot
    // be evaluated, the canEvaluatePolicy error.
    void evaluatePolicy(LAPolicy policy, const String& localizedReason,
                        std::function<void(bool success, const ErrorRef& error)> reply);

    const String& localizedFallbackTitle() const { return fallbackTitle_; }
    void setLocalizedFallbackTitle(String title) { fallbackTitle_ = std::move(title); }

    // A digest of the enrolled fingers: nil until the biometrics policy was
    // found evaluable on this context; changes when the enrolment changes.
    Data evaluatedPolicyDomainState() const;

    // Every prompt shown on any context goes to this observer (nullptr removes it).
    static void setPromptObserver(std::function<void(const BiometricPrompt&)> observer);

    String className() const override { return "LAContext"; }

protected:
    AuthenticationContext() = default;

private:
    system::DeviceRef device_;
    String fallbackTitle_;
    mutable std::mutex mutex_;
    Data domainState_;
};

}  // namespace px::device
