#include <px/device/Biometrics.h>

#include <px/device/DeviceInfo.h>
#include <px/device/Profile.h>
#include <px/dispatch/Queue.h>

namespace px::device {

namespace {

std::mutex observerMutex;
std::function<void(const BiometricPrompt&)> promptObserver;

bool flag(const system::DeviceRef& d, const char* key, bool fallback) {
    Value v = profileValue(d, key);
    return v.isNil() ? fallback : v.boolValue();
}

ErrorRef laError(long code) {
    const char* text = "";
    switch (code) {
    case kLAErrorAuthenticationFailed:
        text = "Application retry limit exceeded.";
        break;
    case kLAErrorUserCancel:
        text = "Canceled by user.";
        break;
    case kLAErrorUserFallback:
        text = "Fallback authentication mechanism selected.";
        break;
    case kLAErrorSystemCancel:
        text = "Canceled by another authentication.";
        break;
    case kLAErrorPasscodeNotSet:
        text = "Passcode not set.";
        break;
    case kLAErrorTouchIDNotAvailable:
        text = "Biometry is not available on this device.";
        break;
    case kLAErrorTouchIDNotEnrolled:
        text = "No fingers are enrolled with Touch ID.";
        break;
    case kLAErrorTouchIDLockout:
        text = "Biometry is locked out.";
        break;
    default:
        text = "Authentication failed.";
        break;
    }
    return Error::withDescription(kLAErrorDomain, code, text);
}

long outcomeCode(const Value& v) {
    if (v.isNil()) return 0;
    if (v.isNumber()) return long(v.integerValue());
    String s = v.string();
    if (s == "success") return 0;
    if (s == "failed") return kLAErrorAuthenticationFailed;
    if (s == "userCancel") return kLAErrorUserCancel;
    if (s == "userFallback") return kLAErrorUserFallback;
    if (s == "systemCancel") return kLAErrorSystemCancel;
    return s.isEmpty() ? 0 : long(s.integerValue());
}

// 32 bytes derived from the enrolment's name.
Data digestOf(const String& enrolment) {
    std::vector<uint8_t> out;
    std::uint64_t h = 14695981039346656037ull;
    for (int round = 0; round < 4; ++round) {
        for (unsigned char c : enrolment.utf8()) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= std::uint64_t(round + 1);
        h *= 1099511628211ull;
        for (int i = 0; i < 8; ++i) out.push_back(uint8_t(h >> (8 * i)));
    }
    return Data(std::move(out));
}

}  // namespace

std::shared_ptr<AuthenticationContext> AuthenticationContext::create(system::DeviceRef device) {
    if (!device) device = currentDevice();
    if (!DeviceInfo(device).systemVersionAtLeast("8.0")) return nullptr;
    auto c = std::shared_ptr<AuthenticationContext>(new AuthenticationContext());
    c->device_ = std::move(device);
    return c;
}

bool AuthenticationContext::canEvaluatePolicy(LAPolicy policy, ErrorRef* error) {
    long code = 0;
    bool passcode = flag(device_, kPasscodeSet, true);
    if (policy == LAPolicy::DeviceOwnerAuthentication) {
        if (!passcode) code = kLAErrorPasscodeNotSet;
    } else if (!flag(device_, kBiometryAvailable, true)) {
        code = kLAErrorTouchIDNotAvailable;
    } else if (!passcode) {
        code = kLAErrorPasscodeNotSet;
    } else if (!flag(device_, kBiometryEnrolled, true)) {
        code = kLAErrorTouchIDNotEnrolled;
    } else if (flag(device_, kBiometryLockedOut, false)) {
        code = kLAErrorTouchIDLockout;
    }
    if (code != 0) {
        if (error) *error = laError(code);
        return false;
    }
    if (error) error->reset();
    if (policy == LAPolicy::DeviceOwnerAuthenticationWithBiometrics) {
        Value e = profileValue(device_, kBiometryEnrollment);
        std::lock_guard lock(mutex_);
        domainState_ = digestOf(e.isNil() ? String("finger-1") : e.stringValue());
    }
    return true;
}

void AuthenticationContext::evaluatePolicy(LAPolicy policy, const String& localizedReason,
                                           std::function<void(bool, const ErrorRef&)> reply) {
    ErrorRef error;
    bool can = canEvaluatePolicy(policy, &error);
    if (can) {
        std::function<void(const BiometricPrompt&)> observer;
        {
            std::lock_guard lock(observerMutex);
            observer = promptObserver;
        }
        if (observer) observer(BiometricPrompt{policy, localizedReason, fallbackTitle_});
        long code = outcomeCode(profileValue(device_, kBiometryOutcome));
        if (code != 0) error = laError(code);
    }
    bool success = can && !error;
    auto keep = self<AuthenticationContext>();
    dispatch::Queue::global()->async([keep, reply = std::move(reply), success, error] {
        if (reply) reply(success, error);
    });
}

Data AuthenticationContext::evaluatedPolicyDomainState() const {
    std::lock_guard lock(mutex_);
    return domainState_;
}

void AuthenticationContext::setPromptObserver(std::function<void(const BiometricPrompt&)> observer) {
    std::lock_guard lock(observerMutex);
    promptObserver = std::move(observer);
}

}  // namespace px::device
