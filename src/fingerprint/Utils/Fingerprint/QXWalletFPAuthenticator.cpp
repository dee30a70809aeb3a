/*
 * Turns the outcomes of the device's local authentication into the module's status codes. Each
 * check makes a fresh context and asks whether the biometrics policy can be evaluated; when it
 * cannot, the error code picks the status. verifyCallback() makes the same test first, then starts
 * the evaluation and passes its result on through the main queue.
 */
#include "fingerprint/Utils/Fingerprint/QXWalletFPAuthenticator.h"

#include <px/device/Biometrics.h>
#include <px/dispatch/Queue.h>

namespace qxw {

namespace {

constexpr px::device::LAPolicy kPolicy = px::device::LAPolicy::DeviceOwnerAuthenticationWithBiometrics;

// A null error becomes 0, so the switches below can test a plain number without a null check.
long codeOf(const px::ErrorRef& error) { return error ? long(error->code()) : 0; }

// The status of a policy that cannot be evaluated now. Any error other than a missing passcode
// or enrolment means Touch ID is not available.
int64_t unavailableStatus(long code) {
    switch (code) {
    case px::device::kLAErrorPasscodeNotSet:
        return kQXWalletFPStatusPasscodeNotSet;
    case px::device::kLAErrorTouchIDNotEnrolled:
        return kQXWalletFPStatusNotEnrolled;
    default:
        return kQXWalletFPStatusNotAvailable;
    }
}

// Covers a verification that was started and did not succeed; an error not listed here counts as a
// failed verification.
int64_t failedStatus(long code) {
    switch (code) {
    case px::device::kLAErrorUserFallback:
        return kQXWalletFPStatusUserFallback;
    case px::device::kLAErrorUserCancel:
        return kQXWalletFPStatusUserCancel;
    case px::device::kLAErrorSystemCancel:
        return kQXWalletFPStatusSystemCancel;
    default:
        return kQXWalletFPStatusVerifyFailed;
    }
}

}  // namespace

bool QXWalletFPAuthenticator::isExistTouchID() { return px::device::AuthenticationContext::create() != nullptr; }

bool QXWalletFPAuthenticator::isTouchIDAvailable() {
    auto context = px::device::AuthenticationContext::create();
    return context && context->canEvaluatePolicy(kPolicy);
}

QXWalletFPStatusInfoRef QXWalletFPAuthenticator::checkTouchIDContext() {
    auto status = QXWalletFPStatusInfo::create();
    auto context = px::device::AuthenticationContext::create();
    px::ErrorRef error;
    // Without a context there is no error to read, so the status is set directly. When the policy
    // can be evaluated neither branch runs, and the status keeps the default of create(),
    // kQXWalletFPStatusAvailable.
    if (!context) {
        status->setFingerprintStatus(kQXWalletFPStatusNotAvailable);
    } else if (!context->canEvaluatePolicy(kPolicy, &error)) {
        status->setFingerprintStatus(unavailableStatus(codeOf(error)));
    }
    return status;
}

void QXWalletFPAuthenticator::verifyCallback(const px::Value& options, QXWalletFPStatusCallback callback) {
    auto status = QXWalletFPStatusInfo::create();
    // Shared by every exit of this method. It captures by value, so the status and the callback
    // outlive the call; an empty callback is skipped.
    auto finish = [status, callback](int64_t value) {
        status->setFingerprintStatus(value);
        if (callback) callback(status);
    };
    auto context = px::device::AuthenticationContext::create();
    if (!context) {
        px::dispatch::Queue::main()->async([finish] { finish(kQXWalletFPStatusNotAvailable); });
        return;
    }
    const px::String reason = options[kQXWalletFPReasonTitle].string();
    if (!options[kQXWalletFPLocalizedFallbackTitle].isNil()) context->setLocalizedFallbackTitle(px::String::empty());
    px::ErrorRef error;
    // Testing before the evaluation lets unavailableStatus() name the cause. Left to
    // failedStatus(), a missing passcode would come out as 3 instead of 12.
    if (!context->canEvaluatePolicy(kPolicy, &error)) {
        const long code = codeOf(error);
        px::dispatch::Queue::main()->async([finish, code] { finish(unavailableStatus(code)); });
        return;
    }
    // The reply holds the context, which keeps it alive until the evaluation has answered. A nil
    // reason is passed as an empty string.
    context->evaluatePolicy(kPolicy, reason.isNil() ? px::String::empty() : reason,
                            [context, finish](bool success, const px::ErrorRef& failure) {
                                const int64_t value =
                                    success ? kQXWalletFPStatusVerified : failedStatus(codeOf(failure));
                                px::dispatch::Queue::main()->async([finish, value] { finish(value); });
                            });
}

}  // namespace qxw
