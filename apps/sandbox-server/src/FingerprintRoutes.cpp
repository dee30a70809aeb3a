#include <sandbox/FingerprintRoutes.h>

#include <openssl/evp.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include <px/base/DateFormatter.h>

#include <sandbox/Digests.h>
#include <sandbox/RouteSupport.h>

using namespace px;

namespace sandbox {

namespace {

String httpDate(const Date& date) {
    auto formatter = DateFormatter::create("EEE, dd MMM yyyy HH:mm:ss 'GMT'", "en_US_POSIX", TimeZone::gmt());
    return formatter->stringFromDate(date);
}

std::mutex registryMutex;
// The routes installed last, by the payment routes of their server.
std::map<const PaymentRoutes*, std::weak_ptr<FingerprintRoutes>>& registry() {
    static std::map<const PaymentRoutes*, std::weak_ptr<FingerprintRoutes>> routes;
    return routes;
}

std::string sha1(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1) return {};
    return std::string(reinterpret_cast<const char*>(digest), length);
}

// HMAC-SHA1 (RFC 2104) over the message.
std::string hmacSha1(std::string key, const std::string& message) {
    constexpr std::size_t kBlock = 64;
    if (key.size() > kBlock) key = sha1(key);
    key.resize(kBlock, '\0');
    std::string inner(kBlock, '\0'), outer(kBlock, '\0');
    for (std::size_t i = 0; i < kBlock; ++i) {
        inner[i] = char(key[i] ^ 0x36);
        outer[i] = char(key[i] ^ 0x5c);
    }
    return sha1(outer + sha1(inner + message));
}

std::string secretBytes() {
    const std::string hex = FingerprintRoutes::kTokenSecretHex;
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(char(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace

String FingerprintRoutes::tokenCodeAt(double seconds1970) {
    uint64_t counter = uint64_t(std::floor(seconds1970)) / 30;
    std::string message(8, '\0');
    for (int i = 7; i >= 0; --i, counter >>= 8) message[std::size_t(i)] = char(counter & 0xFF);
    const std::string mac = hmacSha1(secretBytes(), message);
    if (mac.size() != 20) return String();
    const std::size_t at = std::size_t(mac[19] & 0x0F);
    const uint32_t value = (uint32_t(uint8_t(mac[at]) & 0x7F) << 24) | (uint32_t(uint8_t(mac[at + 1])) << 16) |
                           (uint32_t(uint8_t(mac[at + 2])) << 8) | uint32_t(uint8_t(mac[at + 3]));
    char code[8];
    std::snprintf(code, sizeof code, "%06u", value % 1000000u);
    return String(code);
}

Date FingerprintRoutes::serverDate() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (serverDate_) return *serverDate_;
    const double seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return Date::dateWithTimeIntervalSince1970(seconds);
}

FingerprintRoutes::TokenPay FingerprintRoutes::checkTokenPay(const WalletCall& call) {
    const String serial = call.decrypted("f_serial_num");
    const String code = call.decrypted("f_token_code");
    if (call.request.param("f_serial_num").isNil() && call.request.param("f_token_code").isNil()) return TokenPay::None;
    std::shared_ptr<FingerprintRoutes> routes;
    {
        std::lock_guard<std::mutex> g(registryMutex);
        auto it = registry().find(&call.payment);
        if (it != registry().end()) routes = it->second.lock();
    }
    const String login = call.common.loginToken;
    if (!routes || login.isEmpty() || serial != serialFor(login) || !routes->isOpen(login)) return TokenPay::Invalid;
    const double now = routes->serverDate().timeIntervalSince1970();
    for (double step : {-30.0, 0.0, 30.0})
        if (code == tokenCodeAt(now + step)) return TokenPay::Accepted;
    return TokenPay::WrongCode;
}

String FingerprintRoutes::serialFor(const String& loginToken) { return String("FP-") + loginToken; }

String FingerprintRoutes::tokenTextFor(const String& loginToken) {
    return String("walletotp|1|") + serialFor(loginToken) + "|" + kTokenSecretHex + "|1|d6|20991231|30";
}

std::shared_ptr<FingerprintRoutes> FingerprintRoutes::install(Server& server, std::shared_ptr<PaymentRoutes> payment) {
    if (!payment) return nullptr;
    std::shared_ptr<FingerprintRoutes> routes(new FingerprintRoutes());
    routes->payment_ = payment;
    {
        std::lock_guard<std::mutex> g(registryMutex);
        registry()[payment.get()] = routes;
    }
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
            return walletAnswer("100015", "支付密码错误");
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

void FingerprintRoutes::forget(const String& loginToken) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_.erase(loginToken.utf8());
}

}  // namespace sandbox
