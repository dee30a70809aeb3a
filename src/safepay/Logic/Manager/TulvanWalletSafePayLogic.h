#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class TulvanWalletSafePayBankCardManager;
class TulvanWalletSafePayPasswordManager;
class TulvanWalletSafePayPayManager;

// The one object through which the pay screens reach the payment services: the bank-card
// manager, the payment-password manager and the pay manager, made once with the facade.
class TulvanWalletSafePayLogic : public px::Object {
    PX_CLASS("TulvanWalletSafePayLogic")
    static std::shared_ptr<TulvanWalletSafePayLogic> create();
    static void registerClass();
    // The launch's facade.
    static std::shared_ptr<TulvanWalletSafePayLogic> sharedLogic();
    // Makes the three managers.
    virtual void initManager();

    const std::shared_ptr<TulvanWalletSafePayBankCardManager>& bankCardManager() const { return bankCardManager_; }
    void setBankCardManager(const std::shared_ptr<TulvanWalletSafePayBankCardManager>& m) { bankCardManager_ = m; }
    const std::shared_ptr<TulvanWalletSafePayPasswordManager>& passwordManager() const { return passwordManager_; }
    void setPasswordManager(const std::shared_ptr<TulvanWalletSafePayPasswordManager>& m) { passwordManager_ = m; }
    const std::shared_ptr<TulvanWalletSafePayPayManager>& payManager() const { return payManager_; }
    void setPayManager(const std::shared_ptr<TulvanWalletSafePayPayManager>& m) { payManager_ = m; }

protected:
    TulvanWalletSafePayLogic() = default;

private:
    std::shared_ptr<TulvanWalletSafePayBankCardManager> bankCardManager_;
    std::shared_ptr<TulvanWalletSafePayPasswordManager> passwordManager_;
    std::shared_ptr<TulvanWalletSafePayPayManager> payManager_;
};

using TulvanWalletSafePayLogicRef = std::shared_ptr<TulvanWalletSafePayLogic>;

}  // namespace qxw
