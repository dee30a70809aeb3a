#pragma once
#include <memory>

#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>

#include <sandbox/PasswordRoutes.h>
#include <sandbox/RouteSupport.h>

namespace sandbox {

// The sandbox's bank-card routes beyond the SMS and bind of the pay routes. The banks, the card
// elements they ask for, the identity documents they accept and their agreements are the data
// file apps/sandbox-server/data/card-bins.json (found by the number's first digits; any other
// number is unknown, ret "5010"); the SMS code is "123456" and the find-password SMS check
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
    // A merchant number whose bank list answers no credit and no debit bank.
    static constexpr const char* kMerchantWithoutBanks = "sandbox-sp-nobanks";
    // A merchant number whose bank list holds debit banks only.
    static constexpr const char* kMerchantDebitOnly = "sandbox-sp-debitonly";

    static void install(Server& server, const std::shared_ptr<PaymentRoutes>& payment,
                        const std::shared_ptr<PasswordState>& passwords);

    // The card-info answer: the bank of the number, what it asks for, and the doubted-number
    // answer (code 100027) for a wrong check digit unless the client sends use_check_algo 0.
    static Reply cardInfoAnswer(const WalletCall& c);
    // The card check (POST /_u/wireless/card_check, installed with the pay routes): refuses an
    // unknown bank and malformed phone numbers, CVV2s and expiry dates (no month in "MMYY" nor "YYMM").
    static Reply cardCheckAnswer(const WalletCall& c);
    // The logo address of a bank of the data file.
    static String logoOf(const Value& bank);
};

}  // namespace sandbox
