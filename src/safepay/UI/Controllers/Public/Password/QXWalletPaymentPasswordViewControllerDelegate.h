#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/String.h>

namespace qxw {

class QXWalletPaymentPasswordViewController;

// Told when the user has left the password page (goBackFromPasswordVC); sent only to a delegate
// that answers it.
class QXWalletPaymentPasswordViewControllerDelegate {
public:
    virtual ~QXWalletPaymentPasswordViewControllerDelegate() = default;
    virtual void goBackFromPasswordVC() = 0;
};

// Told, first, that the page went away without a verified password (the text is always nil).
class QXWalletPaymentPasswordViewControllerDelegate_passwordVerificationCancel {
public:
    virtual ~QXWalletPaymentPasswordViewControllerDelegate_passwordVerificationCancel() = default;
    virtual void passwordVerificationCancelWithPassword(
        const std::shared_ptr<QXWalletPaymentPasswordViewController>& page, const px::String& password) = 0;
};

}  // namespace qxw
