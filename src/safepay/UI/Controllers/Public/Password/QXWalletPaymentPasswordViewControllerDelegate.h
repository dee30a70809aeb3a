#pragma once

namespace qxw {

// Told when the password page goes away without a result.
class QXWalletPaymentPasswordViewControllerDelegate {
public:
    virtual ~QXWalletPaymentPasswordViewControllerDelegate() = default;
    virtual void goBackFromPasswordVC() = 0;
};

}  // namespace qxw
