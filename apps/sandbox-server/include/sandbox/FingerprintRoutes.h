#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <px/base/Date.h>
#include <px/base/String.h>
#include <sandbox/PaymentRoutes.h>
#include <sandbox/Server.h>

namespace sandbox {

// The sandbox's fingerprint-payment token routes and the time page the soft token synchronises
// its clock with (PayRoutes::install installs them too). The token routes check the common
// parameters through the payment routes and answer the envelope {"ret", "msg", "content"}.
//
//   POST /_u/otp/createtoken/   "mobile_pwd" (the salted payment-password digest) and "seed",
//                               each encrypted with the session key; with the test password
//                               "135790" the answer's "content" → "token_info" is the user's
//                               token text encrypted with the session key; a wrong or missing
//                               password gives ret "100015".
//   POST /_u/otp/closetoken/    "pay_type" "1" and, when the client holds a token, its
//                               "serial_num" (encrypted); a serial the user was not issued gives
//                               ret "65401". Closing forgets the user's token.
//   HEAD /otp/time              an empty page whose "Date" header is the server's time
//   GET  /otp/time              (or the date set with setServerDate).
//
// Token text: "walletotp|1|<serial>|<secret hex>|1|d6|20991231|30", the serial "FP-" followed by
// the user's login token, the secret kTokenSecretHex (the RFC 4226 test secret).
//
// A pay (POST /_u/cashdesk/wireless_pay) that carries "f_serial_num" and "f_token_code" (each
// encrypted with the session key) pays without a password when the serial is the one issued to
// the user, the user's token is open, and the code is the token's 6-digit time-based code
// (RFC 6238, HMAC-SHA1, 30 s steps) for the time page's date, one step either way. A serial not
// issued or a closed token: ret "65312"; a wrong code: ret "65313".
struct WalletCall;

class FingerprintRoutes {
public:
    enum class TokenPay { None, Accepted, Invalid, WrongCode };
    // What the fingerprint token of a pay (the pay route's call) says, by the routes installed
    // last for its payment routes.
    static TokenPay checkTokenPay(const WalletCall& call);
    // The 6-digit code of the sandbox's token for a time (seconds since 1970).
    static String tokenCodeAt(double seconds1970);

    static constexpr const char* kTokenSecretHex = "3132333435363738393031323334353637383930";
    static constexpr const char* kTimePath = "/otp/time";
    static constexpr const char* kPaymentPassword = kSandboxPaymentPassword;

    static std::shared_ptr<FingerprintRoutes> install(Server& server, std::shared_ptr<PaymentRoutes> payment);

    // The plain token text the routes issue to a login token.
    static String tokenTextFor(const String& loginToken);
    static String serialFor(const String& loginToken);

    // The "Date" the time page answers; nil: the server's real time.
    void setServerDate(std::optional<Date> date);
    // How many create and close requests were answered, and the latest close request's serial
    // (decrypted; nil when it carried none).
    long createCount() const;
    long closeCount() const;
    String lastClosedSerial() const;
    bool lastCloseHadSerial() const;
    // Whether the user of the login token holds an open token.
    bool isOpen(const String& loginToken) const;
    // The server forgets the user's token (closed from another device); the device still holds it.
    void forget(const String& loginToken);

private:
    FingerprintRoutes() = default;
    Date serverDate() const;
    std::shared_ptr<PaymentRoutes> payment_;
    mutable std::mutex mutex_;
    std::optional<Date> serverDate_;
    std::map<std::string, bool> open_;
    long creates_ = 0, closes_ = 0;
    String lastSerial_;
    bool lastHadSerial_ = false;
};

}  // namespace sandbox
