#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class QXWalletBSCPayInfo;
class QXWalletBScanCBigAmoutItem;
class QXWalletCardInfo;
class QXWalletCashDeskViewController;
class QXWalletMethodsOfPayItem;
class QXWalletPayInfo;
class QXWalletPayResultInfo;
class QXWalletWithdrawInfo;

// The cash desk's view model: the pay-method choice of an order (also of a balance recharge or
// withdrawal), or the B-scan-C pay it confirms. It derives every amount and text the cash desk
// shows, keeps the password the user typed, and sends the cash desk's three requests: the
// password pay, the B-scan-C password pay and the balance withdrawal.
//
// Amounts are whole cents throughout and shown with two decimals. Main thread only, except the
// withdrawal, which may be started from any thread; every completion runs on the main thread.
class QXWTCashDeskViewModel : public px::Object {
    PX_CLASS("QXWTCashDeskViewModel")
    using PayCompletion = std::function<void(const std::shared_ptr<QXWalletPayResultInfo>& result,
                                             const std::shared_ptr<QXWalletPayInfo>& payInfo)>;
    using BSCPayCompletion = std::function<void(const std::shared_ptr<QXWalletPayResultInfo>& result)>;
    using WithdrawCompletion =
        std::function<void(const std::shared_ptr<QXWalletWithdrawInfo>& result, const px::ErrorRef& error)>;

    static std::shared_ptr<QXWTCashDeskViewModel> createWithPayItem(
        const std::shared_ptr<QXWalletMethodsOfPayItem>& item);
    static std::shared_ptr<QXWTCashDeskViewModel> createWithBScanCItem(
        const std::shared_ptr<QXWalletBScanCBigAmoutItem>& item);
    static void registerClass();
    ~QXWTCashDeskViewModel() override;
    virtual void initWithPayItem(const std::shared_ptr<QXWalletMethodsOfPayItem>& item);
    virtual void initWithBScanCItem(const std::shared_ptr<QXWalletBScanCBigAmoutItem>& item);
    void commonInit();

    // ---- state ----------------------------------------------------------------------------------
    int32_t payType() const { return payType_; }
    int32_t orderInfoType() const { return orderInfoType_; }
    std::shared_ptr<QXWalletCashDeskViewController> envViewController() const { return envViewController_.lock(); }
    void setEnvViewController(const std::weak_ptr<QXWalletCashDeskViewController>& vc) { envViewController_ = vc; }
    std::shared_ptr<QXWalletMethodsOfPayItem> payItem() const { return payItem_; }
    // A new choice object recomputes the pay type from the change; the same object changes nothing.
    void setPayItem(const std::shared_ptr<QXWalletMethodsOfPayItem>& item);
    std::shared_ptr<QXWalletBScanCBigAmoutItem> bscItem() const { return bscItem_; }
    // The six digits as typed; never logged. clearPassword forgets them.
    const px::String& mPass() const { return mPass_; }
    void setMPass(const px::String& digits) { mPass_ = digits; }
    void clearPassword() { mPass_ = px::String(); }

    // Marks the first card the choice's list marks selected as its selected card, when it has none.
    void updateSelectCard();

    // ---- derived values --------------------------------------------------------------------------
    bool isInBSCanCLogicProcessing() const;
    bool inDrawLogicProcessing() const;
    bool fingerPrintEnable() const;
    bool needCheckVCode() const;
    bool canToVcodePayWithResult(const std::shared_ptr<QXWalletPayResultInfo>& result) const;
    bool hasDiscount() const;
    px::String titleDescText() const;
    px::String cashBackLabelText() const;
    px::String originalPriceText() const;
    px::String cellTailText() const;
    px::String payTypeDescText() const;
    px::String payMoneyDescText() const;

    // ---- requests --------------------------------------------------------------------------------
    // The password (or password-free, or fingerprint) pay of the choice.
    void doPasswordPayRequestWithOpenPassFreeResult(bool openPassFree, PayCompletion completion);
    // The B-scan-C pay with the typed password. The completion runs first; then the outcome goes to
    // envViewController (nothing more when it is gone).
    void doBSCPasswordPayRequest(BSCPayCompletion completion);
    // The balance withdrawal with the typed password.
    void doPayWithDraw(WithdrawCompletion completion);
    // Loads the stored fingerprint token into the current user (or clears it there).
    void fingerprintInfoIsExist();

    // The payload doPasswordPayRequestWithOpenPassFreeResult sends (built, not sent).
    std::shared_ptr<QXWalletPayInfo> passwordPayInfoWithOpenPassFree(bool openPassFree);
    // The payload doPayWithDraw sends (built, not sent).
    std::shared_ptr<QXWalletPayInfo> withdrawPayInfo();
    // The payload doBSCPasswordPayRequest sends, with a fresh seed (built, not sent).
    std::shared_ptr<QXWalletBSCPayInfo> bscPayInfo();

protected:
    QXWTCashDeskViewModel() = default;

private:
    int64_t discountCents() const;

    int32_t payType_ = 0;
    int32_t orderInfoType_ = 0;
    std::weak_ptr<QXWalletCashDeskViewController> envViewController_;
    std::shared_ptr<QXWalletMethodsOfPayItem> payItem_;
    std::shared_ptr<QXWalletBScanCBigAmoutItem> bscItem_;
    px::String mPass_;
};

using QXWTCashDeskViewModelRef = std::shared_ptr<QXWTCashDeskViewModel>;

}  // namespace qxw
