#pragma once
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/Ledger.h>
#include <sandbox/Server.h>
#include <sandbox/WalletCrypto.h>

namespace sandbox {

// The payment password of the sandbox's test users, as every route that checks one expects it.
inline constexpr const char* kSandboxPaymentPassword = "135790";

// What the wallet's common request parameters said, as the payment routes read them.
struct CommonParameters {
    bool valid = false;
    std::vector<String> problems;  // one line per check that failed, empty when valid

    String sessionKey;       // unwrapped from `key`
    String cookieText;       // `atbc` decrypted: "QXUSS=<token>[;stoken=<s>;tpl=<tpl>]"
    String loginToken;       // from the cookie text
    String sToken;           // nil when the cookie text carries none
    String tpl;              // nil likewise
    String sessionCookie;    // the "QXUSS" cookie sent with the request (nil when none)
    Dictionary deviceBlock;  // `wcp` decoded, every value decrypted
    String imei;
    String sessionId;        // nil when not sent
    String userAgent;        // the `ua` parameter
    String userAgentHeader;  // the User-Agent header (percent-decoded for a GET)
};

// The payment server's routes of the sandbox: every route checks the common parameters the SDK
// sends (RSA-wrapped session key, the encrypted session cookie against the "QXUSS" cookie, the
// encrypted device block, the device digest, the session id, the user agent) and answers the
// envelope {"ret": text, "msg": text, "content": {...}}; a request whose parameters fail the
// check is answered with ret "40001" and the problems as message.
//
// Routes (paths under the server's root):
//   *    /sandbox/common_params                      the decoded parameters as content
//   POST /_u/wireless/user_info/                     user info without order
//   GET  /api/0/pay/0/wireless/0/direct              user info of an order (and the other pay
//        /api/0/pay/0/wireless/0/reservable/0/       scenes below; the cash desk also opens a
//        /api/0/pay/0/wireless/0/transfer2card/0/    cash-desk session)
//        /api/0/pay/0/wireless/0/charge_request/0
//        /api/0/pay/0/wireless/0/cashdesk/0
//        /wireless/0/card_add/0
//        /cashdesk/cobaltpay/voice/userinfo
//
// Users, cards and merchants come from a data file (apps/sandbox-server/data/payment-users.json):
// a user is found by the login token of the session cookie. In the data, a field whose name ends
// in "_ec" holds a plain text that the answer carries encrypted with the local key. The orders of
// a merchant marked "h5_cashier" ("sandbox-sp-h5") are paid on the web cashier page: their user
// info is answered ret "65015" with the page's address (WebCashierRoutes).
//
// The user info of an order keeps the order in the ledger (number, merchant, total, user) and
// hands the order's number and merchant out in the post information the pay sends back; the
// balance it shows is the ledger's. The user info of an order paid already is answered ret
// "5139" "该订单已支付，请勿重复支付".
class PaymentRoutes {
public:
    // Installs the routes on `server`; nil when the keys or the data cannot be read.
    static std::shared_ptr<PaymentRoutes> install(Server& server);
    static std::shared_ptr<PaymentRoutes> install(Server& server, std::shared_ptr<WalletCrypto> crypto,
                                                  Dictionary data);

    // The data file of test users, cards and merchants.
    static String testDataPath();
    static Dictionary loadTestData();

    // Reads and checks the common parameters of a request.
    CommonParameters check(const Request& request) const;
    // The check of the latest request that reached a payment route.
    CommonParameters lastCheck() const;
    // How many requests reached the payment routes.
    long requestCount() const;

    const WalletCrypto& crypto() const { return *crypto_; }
    const Dictionary& data() const { return data_; }
    // The orders and the users' money (Ledger.h).
    Ledger& ledger() const { return *ledger_; }
    // The server the routes are installed on (its records and clock).
    Server& server() const { return *server_; }

private:
    PaymentRoutes() = default;
    Reply userInfo(const Request& request, const CommonParameters& params, const String& scene);
    Reply guarded(const Request& request, const std::function<Reply(const CommonParameters&)>& answer);
    Dictionary userFor(const String& loginToken) const;
    Value encryptMarkedFields(const Value& v) const;

    std::shared_ptr<WalletCrypto> crypto_;
    Dictionary data_;
    std::shared_ptr<Ledger> ledger_;
    Server* server_ = nullptr;
    mutable std::mutex mutex_;
    CommonParameters last_;
    long requests_ = 0;
    std::set<std::string> sessions_;  // cash-desk session ids handed out
    long nextSession_ = 1;
};

}  // namespace sandbox
