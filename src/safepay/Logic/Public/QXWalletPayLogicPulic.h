#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/NavigationController.h>
#include <px/ui/ViewController.h>

#include "safepay/Logic/Public/QXWalletCardRequestType.h"

namespace qxw {

class QXWalletCardInfo;
class QXWalletMethodsOfPayItem;
class UserConsumptionInfoItem;

// How an order is paid (QXWalletPayType).
inline constexpr int32_t kQXWalletPayTypeEasyPay = 1;         // card
inline constexpr int32_t kQXWalletPayTypeComposite = 2;       // coupons or activities chosen
inline constexpr int32_t kQXWalletPayTypeCredit = 3;          // the credit product
inline constexpr int32_t kQXWalletPayTypeBalance = 4;         // balance alone
inline constexpr int32_t kQXWalletPayTypeBalanceAndCard = 5;  // balance plus card

inline constexpr const char* kQXWalletPaySuccessedNotification = "QXWalletPay_Observer_Msg_Pay_Successed";
inline constexpr const char* kQXWalletPayCodeKey = "Key_QXWalletPay_Observer_Msg_Pay_Code";
inline constexpr const char* kQXWalletPayDescKey = "Key_QXWalletPay_Observer_Msg_Pay_Desc";

// The rules that decide how an order is paid from a pay-method choice, and the navigation
// helpers of the pay screens. Amounts are cents as decimal texts; they are computed in whole
// cents.
class QXWalletPayLogicPulic : public px::Object {
    PX_CLASS("QXWalletPayLogicPulic")
    using Item = std::shared_ptr<QXWalletMethodsOfPayItem>;
    using Card = std::shared_ptr<QXWalletCardInfo>;
    static void registerClass();

    // Pay type of a fresh choice, from the server's default; updates the choice.
    static int32_t getCurrentPayType(const Item& item);
    // Pay type after the user changed the choice; updates the choice.
    static int32_t getPayTypeChangedFromSelectPay(const Item& item);
    // The fallback order of the rules; updates the choice.
    static int32_t getDefaultPayType(const Item& item);

    static bool isBalanceCanUse(const Item& item);
    static bool isBalanceEnough(const Item& item);
    static bool isBalanceAndEsay(const Item& item);
    static bool isCanUseLunaro(const Item& item);
    // YES when any CompositeCouponItem of the array is selected.
    static bool isUserCoupon(const std::shared_ptr<px::MutableArray>& composite);
    // The current user's first card that needs no completion and is usable; nil when none.
    static Card firstAvailableCards(bool allowCredit);
    // The item (a new one for nil) completed for the balance display.
    static std::shared_ptr<UserConsumptionInfoItem> updateBalanceWithOldItem(
        const std::shared_ptr<UserConsumptionInfoItem>& item);
    // Writes the selected activities' and coupons' ids into activity_no and coupon_no.
    static void checkCouponWithComposite(const std::shared_ptr<UserConsumptionInfoItem>& target,
                                         const std::shared_ptr<px::MutableArray>& composite);

    static void enterCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
        int32_t type, const Card& card, const px::ui::ViewControllerRef& root, const Item& item);
    static void enterVerifyCardElementsByCardRequestTypeCardInfoWithRootVCWithMethodsOfPayItem(
        int32_t type, const Card& card, const px::ui::ViewControllerRef& root, const Item& item);
    // Opens the card list 0.33 s later.
    static void enterCardListByCardRequestTypeCardInfoWithRootVC(int32_t type, const Item& item,
                                                                 const px::ui::ViewControllerRef& root);

    static px::ui::NavigationControllerRef configedRootNavigationControllerWithController(
        const px::ui::ViewControllerRef& vc);
    static void pushWalletViewControllerWithRootVC(const px::ui::ViewControllerRef& vc,
                                                   const px::ui::ViewControllerRef& root);
    static void popWalletViewControllerWithAnimated(const px::ui::ViewControllerRef& vc, bool animated);
    // Posts the pay-success notification with the result dictionary.
    static void doPaySuccessLogicWithPayCodePayDescDismissViewController(int32_t code, const px::String& desc,
                                                                         const px::ui::ViewControllerRef& vc);

protected:
    QXWalletPayLogicPulic() = default;
};

}  // namespace qxw
