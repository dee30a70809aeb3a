#pragma once
#include <memory>

#include <px/sandbox/PaymentRoutes.h>
#include <px/sandbox/Server.h>

#include "PasswordRoutes.h"
#include "RouteSupport.h"

namespace px::sandbox {

// The sandbox's bank-card routes beyond the card check, SMS and bind of the pay routes. Test
// values: card numbers starting "6217" are the debit bank "SBDB", "6225" the credit bank "SBCB",
// anything else is unknown (ret "5010"); the SMS code is "123456" and the find-password SMS check
// answers the token kFindPasswordSmsToken.
//
//   POST /_u/wireless/card_info                 POST /cashdesk/wireless/querycardbin
//   GET  /wireless/0/pay_bank_query/0           POST /_u/wireless/card_repair
//   POST /cashdesk/wireless/find_pwd_card_check POST /cashdesk/wireless/find_pwd_send_sms
//   POST /cashdesk/wireless/find_pwd_check_sms  POST /_u/transfer/sendsms
//   POST /cashdesk/cobaltpay/voice/cardsign
// The card repair may carry a new payment password (as the bind does); the card sign needs the
// card number and the SMS code and answers the signed card's content.
class CardRoutes {
public:
    static constexpr const char* kSmsCode = "123456";
    static constexpr const char* kFindPasswordSmsToken = "sandbox-sms-token";

    static void install(Server& server, const std::shared_ptr<PaymentRoutes>& payment,
                        const std::shared_ptr<PasswordState>& passwords);
};

}  // namespace px::sandbox
