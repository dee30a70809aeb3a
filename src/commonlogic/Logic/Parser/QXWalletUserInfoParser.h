#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class PayPostInfoItem;
class QXWalletAccountInfo;
class QXWalletCreditPayItem;
class QXWalletMiscItem;
class QXWalletOrderInfo;
class QXWalletSessionItem;
class QXWalletUserInfo;
class QXWalletUserResultInfo;
class SpItem;
class UserConsumptionInfoItem;

// Turns the payment server's user-info answer into the shared payment models.
// Stateless; it never fails: a missing, null or wrongly typed section leaves
// its model nil (or its fields at their creation values) and the other
// sections are read regardless. Fields whose answer key ends in "_ec" are
// decrypted with the local key; a decryption that yields nothing keeps the
// plain value.
class QXWalletUserInfoParser : public px::Object {
    PX_CLASS("QXWalletUserInfoParser")
    using Result = std::shared_ptr<QXWalletUserResultInfo>;

    // The cashier answer of every pay scene.
    static Result parserFetchUserInfo(const px::Value& answer);
    // The answer of the verify-card-elements scene.
    static Result parserFetchVifyCardUserInfo(const px::Value& answer);
    // Gives a result holding an answer an order info carrying the answer's
    // web-cashier address ("errContent" -> "order_url"); returns the result.
    static Result parserErrorConten(const Result& result);

    // Sections; each is nil when the result's code is not 0 or it holds no answer.
    static std::shared_ptr<QXWalletUserInfo> resolveUserInfoFromRespones(const Result& result);
    static std::shared_ptr<QXWalletUserInfo> resolveVifyCardUserInfoFromRespones(const Result& result);
    // QXWalletCardInfo objects; nil when "content", "pay", "easypay" or
    // "bind_card_arr" is null, empty when the list is absent.
    static std::shared_ptr<px::MutableArray> resolveBanksInfoFromRespones(const Result& result);
    static std::shared_ptr<px::MutableArray> resolveVifyCardBanksInfoFromRespones(const Result& result);
    static std::shared_ptr<QXWalletAccountInfo> resolveAccount(const Result& result);
    // CompositeCouponItem objects: activities, then coupons.
    static std::shared_ptr<px::MutableArray> composite(const Result& result);
    static std::shared_ptr<PayPostInfoItem> payPostInfoItem(const Result& result);
    static std::shared_ptr<SpItem> spInfo(const Result& result);
    static px::String sp_company(const Result& result);
    static px::String promotion_txt(const Result& result);
    static px::String getDetainmentDesc(const Result& result);
    static std::shared_ptr<QXWalletSessionItem> resolveSessionItem(const Result& result);
    static std::shared_ptr<QXWalletMiscItem> resolveMiscInfoFromRespones(const px::Value& answer);
    // Of the "pay" dictionary: "easypay" -> "post_info", "balance" -> "post_info", the credit item.
    static px::Value easypay(const px::Value& pay);
    static px::Value balancepay(const px::Value& pay);
    static std::shared_ptr<QXWalletCreditPayItem> credit_pay(const px::Value& pay);
    static std::shared_ptr<UserConsumptionInfoItem> parseBalanceTransAmountWith(
        std::shared_ptr<UserConsumptionInfoItem> item, const Result& result);
    static std::shared_ptr<UserConsumptionInfoItem> consumerWithItem(const Result& result,
                                                                     std::shared_ptr<UserConsumptionInfoItem> item);
    static void parseBindSpInfoWithOrder(const Result& result, const std::shared_ptr<QXWalletOrderInfo>& order);

protected:
    QXWalletUserInfoParser() = default;
};

}  // namespace qxw
