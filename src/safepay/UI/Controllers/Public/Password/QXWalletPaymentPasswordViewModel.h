#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// What the password page is opened for.
inline constexpr int32_t kQXWalletPasswordTypeModify = 2;  // change the password
inline constexpr int32_t kQXWalletPasswordTypeCheck = 3;   // check the password

// The password page's view model: what the page is for and the host's verification type.
class QXWalletPaymentPasswordViewModel : public px::Object {
    PX_CLASS("QXWalletPaymentPasswordViewModel")
    static std::shared_ptr<QXWalletPaymentPasswordViewModel> create();
    static void registerClass();

    int32_t passwordType = 0;
    int32_t verificationType = 0;

protected:
    QXWalletPaymentPasswordViewModel() = default;
};

using QXWalletPaymentPasswordViewModelRef = std::shared_ptr<QXWalletPaymentPasswordViewModel>;

}  // namespace qxw
