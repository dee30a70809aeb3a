#pragma once
#include "Digests.h"
#include <functional>
#include <memory>
#include <string>

#include <px/sandbox/PaymentRoutes.h>
#include <px/sandbox/Server.h>

namespace px::sandbox {

// What a wallet route handler gets: the request, its field decryption with the session key it
// sent (nil for an absent or unreadable field), and the payment routes (keys, users).
struct WalletCall {
    const Request& request;
    CommonParameters common;
    const PaymentRoutes& payment;

    String decrypted(const char* field) const;
    // A text encrypted with the local key (an answer's "..._ec" field).
    String localEncrypted(const String& plain) const { return payment.crypto().encryptWithLocalKey(plain); }
    // The login's user entry of the test data ({"user": ..., "cards": [...]}), empty when unknown.
    Dictionary userEntry() const;
};

// Adds a route whose handler runs only after the common parameters checked out (the forms' own
// empty "imei" is accepted); otherwise ret "40001".
void addWalletRoute(Server& server, const std::weak_ptr<PaymentRoutes>& payment, const char* method, const char* path,
                    std::function<Reply(const WalletCall&)> handler);
// The envelope {"ret", "msg", "content"}.
Reply walletAnswer(const char* ret, const String& msg, const Value& content = Dictionary());

// The sandbox's bank-card routes beyond the card check, SMS and bind of the pay routes. Test
// values: card numbers starting "6217" are the debit bank "SBDB", "6225" the credit bank "SBCB",
// anything else is unknown (ret "5010"); the SMS code is "123456" and the find-password SMS check
// answers the token kFindPasswordSmsToken.
//
//   POST /_u/wireless/card_info                 POST /cashdesk/wireless/querycardbin
//   GET  /wireless/0/pay_bank_query/0           POST /_u/wireless/card_repair
//   POST /cashdesk/wireless/find_pwd_card_check POST /cashdesk/wireless/find_pwd_send_sms
//   POST /cashdesk/wireless/find_pwd_check_sms  POST /_u/transfer/sendsms
class CardRoutes {
public:
    static constexpr const char* kSmsCode = "123456";
    static constexpr const char* kFindPasswordSmsToken = "sandbox-sms-token";

    static void install(Server& server, const std::shared_ptr<PaymentRoutes>& payment);
};

}  // namespace px::sandbox
