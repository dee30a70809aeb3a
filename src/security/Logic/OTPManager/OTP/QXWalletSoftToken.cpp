/*
 * Parses a stored token text, computes time-based one-time codes from it, and measures how far the
 * local clock is from a server's. A token has to be loaded before it can give a code:
 * qxWalletLoadFromSecureString sets the secret, vendor, code length and time step that
 * qxWalletGetCurrentCode reads. The clock offset takes a separate path through the user defaults,
 * where qxWalletSyncTime stores it and qxWalletGetServerTime reads it; the caller then passes it
 * to qxWalletGetCurrentCode.
 */
#include "security/Logic/OTPManager/OTP/QXWalletSoftToken.h"

#include <cmath>
#include <cstring>
#include <exception>

#include <px/base/Date.h>
#include <px/base/DateFormatter.h>
#include <px/base/Exception.h>
#include <px/crypto/Digest.h>
#include <px/net/HTTPClient.h>
#include <px/net/HTTPURLResponse.h>
#include <px/net/URLRequest.h>
#include <px/storage/UserDefaults.h>

#include "security/Logic/OTPManager/OTP/NSStringHexToBytes.h"
#include "security/Logic/OTPManager/QXWalletOTPSettings.h"
#include "security/Utils/Encrypt/LibPolarssl/encrypt_util.h"

namespace qxw {

namespace {

constexpr std::size_t kPrefixLength = 10;  // "walletotp|"
constexpr int kMaxCodeLength = 99;

void wipe(std::vector<unsigned char>& bytes) {
    encrypt_util::wipe(bytes.data(), bytes.size());
    bytes.clear();
}

void wipe(std::optional<std::string>& text) {
    if (!text) return;
    encrypt_util::wipe(text->data(), text->size());
    text.reset();
}

}  // namespace

std::shared_ptr<QXWalletSoftToken> QXWalletSoftToken::create() {
    auto t = std::shared_ptr<QXWalletSoftToken>(new QXWalletSoftToken());
    t->init();
    return t;
}

QXWalletSoftToken::~QXWalletSoftToken() { destroyTempMemory(); }

void QXWalletSoftToken::destroyTempMemory() {
    wipe(m_pszVersion);
    wipe(m_pszSerialNumber);
    wipe(m_pbSecret);
    m_SecretLength = 0;
    wipe(m_pszVendor);
    wipe(m_pszModel);
    wipe(m_pszExpire);
}

bool QXWalletSoftToken::qxWalletLoadFromSecureString(const px::String& text) {
    const std::string& s = text.utf8();
    if (s.empty()) return false;
    // The separator is compared too, so a longer first field such as "walletotp2" is refused. This
    // runs before destroyTempMemory, which is why a refused text leaves a loaded token as it was.
    if (s.size() < kPrefixLength || s.compare(0, kPrefixLength, std::string(kQXWalletSoftTokenPrefix) + "|") != 0)
        return false;
    std::vector<px::String> fields = text.componentsSeparatedByString("|");
    destroyTempMemory();
    // Field 0 is the prefix checked above; fields after the seventh are ignored.
    for (std::size_t index = 1; index <= 7; ++index) {
        if (index >= fields.size()) return false;
        const px::String& field = fields[index];
        switch (index) {
        case 1:
            m_pszVersion = field.utf8();
            break;
        case 2:
            m_pszSerialNumber = field.utf8();
            break;
        case 3: {
            px::Data bytes = NSStringHexToBytes::HexToBytes(field);
            // The expected size (40 digits give 20) caps the copy; afterwards the length is set
            // again from what was really copied, so it agrees with m_pbSecret.
            m_SecretLength = uint32_t(field.utf8().size() / 2);
            m_pbSecret.assign(bytes.bytes(), bytes.bytes() + std::min<std::size_t>(bytes.length(), m_SecretLength));
            m_SecretLength = uint32_t(m_pbSecret.size());
            if (bytes.length() > 0) std::memset(bytes.mutableBytes(), 0, bytes.length());
            break;
        }
        case 4:
            m_pszVendor = field.utf8();
            break;
        case 5: {
            m_pszModel = field.utf8();
            // "d6" sets six digits and "d10" ten. Fewer than four characters leave at most two
            // digits, and a model of another form leaves the code length alone.
            if (field.length() < 4 && field.hasPrefix("d")) {
                const int digits = field.substringFromIndex(1).intValue();
                if (digits >= 1 && digits <= kMaxCodeLength) m_intCodeLength = digits;
            }
            break;
        }
        case 6:
            m_pszExpire = field.utf8();
            break;
        case 7:
            m_intTimeStep = field.intValue();
            break;
        }
    }
    return true;
}

px::String QXWalletSoftToken::qxWalletGetSerialNumber() const {
    return m_pszSerialNumber ? px::String(*m_pszSerialNumber) : px::String();
}

px::Data QXWalletSoftToken::generateOTPForCounter(uint64_t counter) const {
    unsigned char message[8];
    // Filled from the last byte backwards, because HOTP hashes the counter big-endian: counter 1
    // becomes seven zero bytes and then 0x01.
    for (int i = 7; i >= 0; --i) {
        message[i] = static_cast<unsigned char>(counter & 0xFF);
        counter >>= 8;
    }
    px::Data key(m_pbSecret.data(), m_pbSecret.size());
    px::Data digest = px::crypto::hmacSha1(key, px::Data(message, sizeof message));
    if (key.length() > 0) std::memset(key.mutableBytes(), 0, key.length());
    return digest;
}

uint32_t QXWalletSoftToken::BytesToInt(const unsigned char* bytes, std::size_t length, std::size_t offset) {
    // The offset is compared with the length first, since the unsigned subtraction would wrap for
    // an offset past the end.
    if (!bytes || offset > length || length - offset < 4) return 0;
    return (uint32_t(bytes[offset]) << 24) | (uint32_t(bytes[offset + 1]) << 16) | (uint32_t(bytes[offset + 2]) << 8) |
           uint32_t(bytes[offset + 3]);
}

px::String QXWalletSoftToken::padding(int value) const {
    std::string digits = std::to_string(value);
    if (m_intCodeLength > 0 && digits.size() < std::size_t(m_intCodeLength))
        digits.insert(0, std::size_t(m_intCodeLength) - digits.size(), '0');
    return px::String(digits);
}

px::String QXWalletSoftToken::qxWalletGetCurrentCode(int64_t offset) {
    if (m_pbSecret.empty() || m_SecretLength == 0) return px::String::empty();
    if (!m_pszVendor || *m_pszVendor != "1") return px::String::empty();
    if (m_intTimeStep == 0) return px::String::empty();
    const int64_t now = int64_t(std::floor(px::Date::now().timeIntervalSince1970()));
    // The offset is local minus server time, so subtracting it gives server time. With local time
    // 1000, offset 40 and step 30, the counter is 960 / 30 = 32, where the uncorrected clock would
    // give 33.
    const int64_t counter = (now - offset) / int64_t(m_intTimeStep);
    px::Data hash = generateOTPForCounter(uint64_t(counter));
    if (hash.length() != 20) return px::String::empty();
    // The low four bits of the last byte choose a start from 0 to 15, so the four bytes read end
    // at index 18 at the latest, inside the 20-byte digest.
    const std::size_t at = hash.bytes()[19] & 0x0F;
    uint32_t value = BytesToInt(hash.bytes(), hash.length(), at);
    if (value == 0) return px::String::empty();
    // Dropping the top bit keeps the value within a positive int, which padding takes.
    value &= 0x7FFFFFFF;
    // Ten digits and more cover every 31-bit value: the code is the value itself.
    uint32_t code = value;
    // Six digits give the modulus 1000000, so 1284755224 becomes 755224, and a remainder of 12345
    // is padded to "012345". Lengths from ten on must skip this, because 10 to the tenth power
    // does not fit in 32 bits.
    if (m_intCodeLength < 10) {
        uint32_t modulus = 1;
        for (int i = 0; i < m_intCodeLength; ++i) modulus *= 10;
        code = value % modulus;
    }
    return padding(int(code));
}

int64_t QXWalletSoftToken::qxWalletSyncTime(uint64_t timeoutSeconds) {
    try {
        const px::String url = otpsettings::value(otpsettings::kTimeSyncURL).string();
        if (url.isEmpty()) return 0;
        auto request = px::net::URLRequest::create(url);
        request->setHTTPMethod("HEAD");
        request->setValueForHTTPHeaderField("text/html", "Content-Type");
        request->setValueForHTTPHeaderField("no-cache", "Cache-Control");
        request->setTimeoutInterval(double(timeoutSeconds));
        px::net::HTTPURLResponseRef response;
        px::ErrorRef error;
        px::net::HTTPClient::shared()->sendSynchronousRequest(request, &response, &error);
        // Only a missing response ends the attempt here; the status code is not looked at, as the
        // "Date" header is all that is needed.
        if (!response) return 0;
        const px::String header = response->valueForHTTPHeaderField("Date");
        if (header.isEmpty()) return 0;
        // The POSIX locale keeps the English day and month names of HTTP dates readable whatever
        // language the device uses.
        auto formatter = px::DateFormatter::create("EEE, dd MMM yyyy HH:mm:ss zzz", "en_US_POSIX",
                                                   px::TimeZone::forSecondsFromGMT(0));
        std::optional<px::Date> serverDate = formatter->dateFromString(header);
        if (!serverDate) return 0;
        // The clock is read after the answer has arrived, so the offset includes the header's
        // travel time and its whole-second rounding.
        const double offset = px::Date::now().timeIntervalSince1970() - serverDate->timeIntervalSince1970();
        auto defaults = px::storage::UserDefaults::standardUserDefaults();
        defaults->setDoubleForKey(offset, kQXWalletSoftTokenSyncTimeKey);
        defaults->synchronize();
        // The cast drops the fraction towards zero, -2.7 becoming -2, while the stored value keeps
        // it. qxWalletGetServerTime casts the same way.
        return int64_t(offset);
    } catch (const std::exception&) {
        return 0;
    }
}

int64_t QXWalletSoftToken::qxWalletGetServerTime() {
    const px::Value stored =
        px::storage::UserDefaults::standardUserDefaults()->objectForKey(kQXWalletSoftTokenSyncTimeKey);
    if (stored.isNil() || stored.isNull()) return 0;
    const double offset = stored.doubleValue();
    // Converting a double outside the int64_t range is undefined in C++, so NaN, infinities and
    // sizes near 2 to the 63rd power (about 9.22e18) count as no offset.
    if (!std::isfinite(offset) || std::fabs(offset) > 9.0e18) return 0;
    return int64_t(offset);
}

}  // namespace qxw
