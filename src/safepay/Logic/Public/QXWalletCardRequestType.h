#pragma once
#include <cstdint>

namespace qxw {

// Why a card is being entered: the card request type the card form, the card lists, the step
// bar and the pay main manager share.
inline constexpr int32_t kQXWalletCardRequestTypeAddCardAndPay = 2;      // add a card and pay
inline constexpr int32_t kQXWalletCardRequestTypePayWithCard = 3;        // pay with a chosen card, or update it
inline constexpr int32_t kQXWalletCardRequestTypeFindPassword = 4;       // find the payment password by card
inline constexpr int32_t kQXWalletCardRequestTypeCompleteCard = 6;       // complete a card's data
inline constexpr int32_t kQXWalletCardRequestTypeAddCardWithoutPay = 11; // add a card without paying
inline constexpr int32_t kQXWalletCardRequestTypeRealName = 12;          // real-name authentication
inline constexpr int32_t kQXWalletCardRequestTypeVerifyCard = 13;        // verify a card

}  // namespace qxw
