#include "FingerprintRoutes.h"

#include <chrono>

#include <px/base/DateFormatter.h>

#include "Digests.h"
#include "RouteSupport.h"

namespace px::sandbox {

namespace {

String httpDate(const Date& date) {
    auto formatter = DateFormatter::create("EEE, dd MMM yyyy HH:mm:ss 'GMT'", "en_US_POSIX", TimeZone::gmt());
    return formatter->stringFromDate(date);
}

}  // namespace

String FingerprintRoutes::serialFor(const String& loginToken) { return String("FP-") + loginToken; }

String FingerprintRoutes::tokenTextFor(const String& loginToken) {
    return String("walletotp|1|") + serialFor(loginToken) + "|" + kTokenSecretHex + "|1|d6|20991231|30";
}

std::shared_ptr<FingerprintRoutes> FingerprintRoutes::install(Server& server, std::shared_ptr<PaymentRoutes> payment) {
    if (!payment) return nullptr;
    std::shared_ptr<FingerprintRoutes> routes(new FingerprintRoutes());
    routes->payment_ = payment;
    // The server's handlers keep the routes' state alive as long as the server.

    server.route("POST", "/_u/otp/createtoken/", [self = routes](const Request& r) {
        CommonParameters common = self->payment_->check(r);
        if (!common.valid || common.loginToken.isEmpty()) return walletAnswer("40001", "bad common parameters");
        const String key = common.sessionKey;
        const String password = WalletCrypto::decrypt(r.param("mobile_pwd"), key);
        const String seed = WalletCrypto::decrypt(r.param("seed"), key);
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            ++self->creates_;
        }
        if (password.isEmpty() || seed.isEmpty() ||
            password.utf8() != saltedPasswordDigest(kPaymentPassword, seed.utf8()))
            return walletAnswer("65209", "支付密码错误");
        const String token = WalletCrypto::encrypt(tokenTextFor(common.loginToken), key);
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            self->open_[common.loginToken.utf8()] = true;
        }
        return walletAnswer("0", "ok", Dictionary{{"token_info", token}});
    });

    server.route("POST", "/_u/otp/closetoken/", [self = routes](const Request& r) {
        CommonParameters common = self->payment_->check(r);
        if (!common.valid || common.loginToken.isEmpty()) return walletAnswer("40001", "bad common parameters");
        const String serialField = r.param("serial_num");
        const String serial = serialField.isNil() ? String() : WalletCrypto::decrypt(serialField, common.sessionKey);
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            ++self->closes_;
            self->lastHadSerial_ = !serialField.isNil();
            self->lastSerial_ = serial;
        }
        if (r.param("pay_type") != String("1")) return walletAnswer("65402", "pay_type invalid");
        if (!serialField.isNil() && serial != serialFor(common.loginToken))
            return walletAnswer("65401", "token unknown");
        std::lock_guard<std::mutex> lock(self->mutex_);
        self->open_.erase(common.loginToken.utf8());
        return walletAnswer("0", "ok");
    });

    server.route("*", kTimePath, [self = routes](const Request&) {
        std::optional<Date> date;
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            date = self->serverDate_;
        }
        if (!date) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
            date = Date::dateWithTimeIntervalSince1970(seconds);
        }
        Reply reply = Reply::text("", 200, "text/html");
        reply.addHeader("Date", httpDate(*date));
        return reply;
    });
    return routes;
}

void FingerprintRoutes::setServerDate(std::optional<Date> date) {
    std::lock_guard<std::mutex> lock(mutex_);
    serverDate_ = date;
}

long FingerprintRoutes::createCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return creates_;
}

long FingerprintRoutes::closeCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return closes_;
}

String FingerprintRoutes::lastClosedSerial() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastSerial_;
}

bool FingerprintRoutes::lastCloseHadSerial() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastHadSerial_;
}

bool FingerprintRoutes::isOpen(const String& loginToken) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = open_.find(loginToken.utf8());
    return it != open_.end() && it->second;
}

}  // namespace px::sandbox
