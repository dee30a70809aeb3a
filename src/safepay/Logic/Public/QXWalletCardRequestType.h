#pragma once
#include <cstdint>

namespace qxw {

// Why a card is being handled: the card operation kind that every card, SMS-code and password
// screen of a flow carries (the card form's `cardInfoRequestType`, the `cardInfoType` of the
// card-list, SMS-code and password view models). The opener of a flow chooses it, the screens
// hand it on unchanged, and the card requests send it as "request_type": the numbers are part of
// the server protocol. Other values are never set and select nothing.
using QXWalletCardRequestType = int32_t;

inline constexpr QXWalletCardRequestType QXWalletCardRequestTypeBindCardAndPay = 2;  // bind a new card and pay
inline constexpr QXWalletCardRequestType QXWalletCardRequestTypeCompleteCardAndPay =
    3;                                                                                  // complete a bound card and pay
inline constexpr QXWalletCardRequestType QXWalletCardRequestTypeFindPassword = 4;       // reset the password by card
inline constexpr QXWalletCardRequestType QXWalletCardRequestTypeCompleteCard = 6;       // complete (activate) a card
inline constexpr QXWalletCardRequestType QXWalletCardRequestTypeCompleteCardOther = 7;  // a completion no entry sets
inline constexpr QXWalletCardRequestType QXWalletCardRequestTypeBindCard = 11;          // bind a new card, no pay
inline constexpr QXWalletCardRequestType QXWalletCardRequestTypeRealNameAuth = 12;      // real-name step 2
inline constexpr QXWalletCardRequestType QXWalletCardRequestTypeVerifyCard = 13;        // the host's card check

// What a kind selects, in one place.
namespace cardkind {
// A new card is bound (with or without a pay).
constexpr bool bindsCard(QXWalletCardRequestType k) {
    return k == QXWalletCardRequestTypeBindCard || k == QXWalletCardRequestTypeBindCardAndPay;
}
// The elements of a bound card are completed.
constexpr bool completesCard(QXWalletCardRequestType k) {
    return k == QXWalletCardRequestTypeCompleteCardAndPay || k == QXWalletCardRequestTypeCompleteCard ||
           k == QXWalletCardRequestTypeCompleteCardOther;
}
// The two kinds that pay the running order.
constexpr bool paysOrder(QXWalletCardRequestType k) {
    return k == QXWalletCardRequestTypeBindCardAndPay || k == QXWalletCardRequestTypeCompleteCardAndPay;
}
}  // namespace cardkind

// The names the pay logic used before the kinds had their own header.
inline constexpr int32_t kQXWalletCardRequestTypeAddCardAndPay = QXWalletCardRequestTypeBindCardAndPay;
inline constexpr int32_t kQXWalletCardRequestTypePayWithCard = QXWalletCardRequestTypeCompleteCardAndPay;
inline constexpr int32_t kQXWalletCardRequestTypeFindPassword = QXWalletCardRequestTypeFindPassword;
inline constexpr int32_t kQXWalletCardRequestTypeCompleteCard = QXWalletCardRequestTypeCompleteCard;
inline constexpr int32_t kQXWalletCardRequestTypeAddCardWithoutPay = QXWalletCardRequestTypeBindCard;
inline constexpr int32_t kQXWalletCardRequestTypeRealName = QXWalletCardRequestTypeRealNameAuth;
inline constexpr int32_t kQXWalletCardRequestTypeVerifyCard = QXWalletCardRequestTypeVerifyCard;

}  // namespace qxw
