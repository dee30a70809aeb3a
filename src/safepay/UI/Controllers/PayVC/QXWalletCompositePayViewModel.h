#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/IndexPath.h>

namespace qxw {

class CompositeCouponItem;
class QXWalletCardInfo;
class QXWalletMethodsOfPayItem;

// Who opened composite pay (interfaceType).
inline constexpr int32_t kQXWalletCompositeInterfaceFromCashDesk = 0;  // the choice goes back to the cash desk
inline constexpr int32_t kQXWalletCompositeInterfaceFromPayMain = 1;   // the first cashier screen of a pay
inline constexpr int32_t kQXWalletCompositeInterfaceFromCardForm = 2;  // only the discounts, for the card pages

// What a section of the composite pay table holds.
enum class QXWalletCompositeSectionKind { Cards, BalanceAndCredit, Discounts };

// Told of the choice the user confirmed (optional; sent only to a delegate that answers it).
class QXWalletCompositePayViewModelDelegate_compositePayViewControllerWithSelectMethods {
public:
    virtual ~QXWalletCompositePayViewModelDelegate_compositePayViewControllerWithSelectMethods() = default;
    virtual void compositePayViewControllerWithSelectMethods(const std::shared_ptr<QXWalletMethodsOfPayItem>& item) = 0;
};

// The rules of the composite pay screen: which of balance, bound cards, a new card, the credit
// product and the order's discounts may be chosen together, why one may not, how the amount
// left for the card is worked out (here when the balance or the credit choice changes, by the
// payment server when a discount changes), the table's sections and what confirming does.
// It works on its own deep copy of the pay-method choice. Amounts are whole cents held as
// decimal texts; they are computed as integers.
class QXWalletCompositePayViewModel : public px::Object {
    PX_CLASS("QXWalletCompositePayViewModel")
    using Item = std::shared_ptr<QXWalletMethodsOfPayItem>;
    using Completion = std::function<void(const px::ErrorRef&)>;

    static std::shared_ptr<QXWalletCompositePayViewModel> create();
    static void registerClass();

    // A copy of the choice whose cards, discounts, consumption item, selected card and post
    // info are copies too (nil for nil).
    static Item deepCopy(const Item& item);

    // ---- properties ---------------------------------------------------------------------------
    const Item& payItem() const { return payItem_; }
    // Keeps a deep copy, then clears a balance share the balance can no longer pay.
    void setPayItem(const Item& item);
    int32_t interfaceType() const { return interfaceType_; }
    void setInterfaceType(int32_t type) { interfaceType_ = type; }
    // The composite pay screen: told of the confirmed choice and the screen the next pages
    // are shown from.
    px::ObjectRef delegate() const { return delegate_.lock(); }
    void setDelegate(const px::ObjectRef& d) { delegate_ = d; }
    int64_t selectBankIndex = -1;
    int64_t tempSelectBankIndex = 0;
    bool isLoadData = false;
    std::shared_ptr<CompositeCouponItem> useCompositeItem;
    px::String titleForCompositePayVC() const;
    px::String balance_amount() const;

    // ---- predicates and values ----------------------------------------------------------------
    bool balanceIsSufficientToPay() const;
    bool isHaveAvailableCard() const;
    bool lunaroAvailable() const;
    bool addCardAvailable() const;
    bool isHasCoupon() const;
    // The credit product is offered (its status is there): the balance section has its row.
    bool hasLunaroRow() const;
    bool availableForIndexpath(const px::ui::IndexPath& ip) const;
    std::shared_ptr<QXWalletCardInfo> cardInfoForIndexpath(const px::ui::IndexPath& ip) const;
    bool cardAvailableAtIndexpath(const px::ui::IndexPath& ip) const;
    bool needCompleteAtIndexpath(const px::ui::IndexPath& ip) const;
    px::String bank_card_msgAtIndexpath(const px::ui::IndexPath& ip) const;
    px::String bankImageUrlOfCellAtIndexpath(const px::ui::IndexPath& ip) const;
    bool availableCouponForIndexpath(const px::ui::IndexPath& ip) const;
    std::shared_ptr<CompositeCouponItem> couponItemAtIndexpath(const px::ui::IndexPath& ip) const;
    bool couponsAvailableAtIndexpath(const px::ui::IndexPath& ip) const;
    void resetUseCompositeItemAtIndexpath(const px::ui::IndexPath& ip);
    // The amount still to pay, in cents.
    int64_t needPayAmount() const;

    // ---- texts (nil: nothing to explain) ------------------------------------------------------
    px::String titleOfCellAtIndexpath(const px::ui::IndexPath& ip) const;
    px::String getBalanceErrorText() const;
    px::String getLunaroText() const;
    px::String getAddCardText() const;
    px::String getCardDisAvailableAtIndexpath(const px::ui::IndexPath& ip) const;
    px::String getCouponTextAtIndexpath(const px::ui::IndexPath& ip) const;
    px::String titleOfSureButton() const;

    // ---- actions ------------------------------------------------------------------------------
    void localCalculation();
    // Asks the payment server for the split after a discount changed; the completion gets the
    // error or nil, on the main queue.
    void calculatingMoney(Completion completion);
    void setBankCardItemSelectStatus();
    void resetBankSelectIndex();
    void selectBandCard();
    // When the balance cannot pay (and the credit product is not chosen), its share moves to
    // the card, so the choice handed on never carries a balance amount.
    void clearUnusableBalanceShare();
    // YES: the confirm button is enabled.
    bool shouldHiddenSureButton() const;
    // Confirms the choice; YES: the screen should now go back.
    bool canHandleSureButtonEvent();

    // ---- table layout -------------------------------------------------------------------------
    long numberOfSectionsInTableView() const;
    long numberOfRowsInSection(long section) const;
    double heightForHeaderInSection(long section) const;
    QXWalletCompositeSectionKind sectionKindAtIndex(long section) const;

protected:
    QXWalletCompositePayViewModel() = default;

private:
    std::vector<QXWalletCompositeSectionKind> sections() const;
    long boundCardCount() const;
    long couponCount() const;
    bool hasBoundCards() const { return boundCardCount() > 0; }
    bool couponChosen() const;
    void tellDelegate(const Item& item);
    // Opens the cash desk with the confirmed choice (a copy) over the delegate's screen.
    void openCashDeskWithChoice();

    Item payItem_;
    int32_t interfaceType_ = 0;
    std::weak_ptr<px::Object> delegate_;
};

using QXWalletCompositePayViewModelRef = std::shared_ptr<QXWalletCompositePayViewModel>;

}  // namespace qxw
