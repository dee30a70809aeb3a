// Certificates made at build time by the sandbox's certificate script (openssl): the test CA,
// the account server's 1024-bit login certificate, the same key expired and self-signed, and
// the 2048-bit TLS server certificate. Their pins are openssl's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <px/base/Base64.h>
#include <px/crypto/Random.h>
#include <px/crypto/X509Certificate.h>
#include <sandbox/Server.h>

using namespace px;
using namespace px::crypto;
using sandbox::Server;

namespace {

// A path that cannot be opened gives empty Data and no error, so the mistake shows up in the check
// that uses the content.
Data readFile(const String& path) {
    std::ifstream in(path.utf8(), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return Data::fromString(ss.str());
}

// Uses EXPECT because a fatal googletest assertion cannot be used in a function that returns a
// value. A failed load is reported and null is returned, so each test asserts the pointer before
// using it.
X509CertificateRef load(const String& path) {
    auto c = X509Certificate::fromFile(path);
    EXPECT_NE(c, nullptr) << path.utf8();
    return c;
}

// 2020-01-01 and 2020-02-01, 00:00:00 UTC: the expired certificates' validity.
constexpr double k2020Jan1 = 1577836800;
// This is 2678400 seconds after the start, or 31 × 86400.
constexpr double k2020Feb1 = 1580515200;

}  // namespace

TEST(X509Certificate, ReadsTheLoginCertificateInBothForms) {
    auto pem = load(Server::loginCertificatePath());
    auto der = load(Server::loginCertificateDerPath());
    ASSERT_TRUE(pem && der);
    // PEM is the DER content in base64, so both files have to lead to the same bytes.
    EXPECT_EQ(pem->derData(), der->derData());
    // derData has to return the bytes as they were read; a certificate encoded anew could differ
    // and would no longer match its signature.
    EXPECT_EQ(der->derData(), readFile(Server::loginCertificateDerPath()));

    EXPECT_EQ(pem->rsaKeyBits(), 1024u);
    EXPECT_EQ(pem->publicKeyPin(), Server::loginPublicKeyPin());
    // The pin is the base64 text of a SHA-256 over the public key structure alone. Dates, names
    // and issuer are not part of it, which is why the expired certificate below has the same pin.
    EXPECT_EQ(Base64::encode(pem->subjectPublicKeyInfoSha256()), Server::loginPublicKeyPin());
    EXPECT_TRUE(pem->subject().containsString("CN=Sandbox Account Login"));
    EXPECT_TRUE(pem->issuer().containsString("CN=Sandbox Test CA"));
    EXPECT_FALSE(pem->isCertificateAuthority());
    EXPECT_FALSE(pem->isSelfIssued());
    // The serial number is printed in whole bytes, so 3 becomes two digits.
    EXPECT_EQ(pem->serialNumberHex(), "03");  // -set_serial 3
    // openssl -days 825
    EXPECT_DOUBLE_EQ(pem->notAfter().timeIntervalSince1970() - pem->notBefore().timeIntervalSince1970(), 825 * 86400.0);

    auto expired = load(Server::loginExpiredCertificatePath());
    ASSERT_TRUE(expired);
    EXPECT_DOUBLE_EQ(expired->notBefore().timeIntervalSince1970(), k2020Jan1);
    EXPECT_DOUBLE_EQ(expired->notAfter().timeIntervalSince1970(), k2020Feb1);
    EXPECT_EQ(expired->publicKeyPin(), pem->publicKeyPin());  // the same key

    auto ca = load(Server::caCertificatePath());
    ASSERT_TRUE(ca);
    EXPECT_TRUE(ca->isCertificateAuthority());
    EXPECT_TRUE(ca->isSelfIssued());
    EXPECT_EQ(ca->rsaKeyBits(), 2048u);
}

TEST(X509Certificate, TheLoginKeyEncryptsPiecesOf116BytesForTheServersPrivateKey) {
    auto cert = load(Server::loginCertificatePath());
    ASSERT_TRUE(cert);
    auto key = cert->rsaPublicKey();
    ASSERT_NE(key, nullptr);
    // 128 - 12 = 116 is one byte below the 117 that PKCS#1 v1.5 padding allows for this key, so a
    // full piece always fits.
    EXPECT_EQ(key->sizeInBytes() - 12, 116u);
    auto privateKey = RsaKey::privateKeyFromData(readFile(Server::loginPrivateKeyPath()));
    ASSERT_NE(privateKey, nullptr);
    Data piece = secureRandomBytes(116);
    RsaResult sealed = key->encrypt(piece);
    ASSERT_TRUE(sealed.ok());
    // The sealed piece is as long as the modulus, so a receiver can split a joined message at
    // every 128 bytes.
    EXPECT_EQ(sealed.data.length(), 128u);
    EXPECT_EQ(privateKey->decrypt(sealed.data).data, piece);
}

TEST(X509Certificate, VerifiesAgainstCAsOrPinsAtTheGivenTime) {
    auto login = load(Server::loginCertificatePath());
    auto expired = load(Server::loginExpiredCertificatePath());
    auto selfSigned = load(Server::loginSelfSignedCertificatePath());
    auto server = load(Server::certificatePath(sandbox::Certificate::Valid));
    auto otherRoot = load(Server::certificatePath(sandbox::Certificate::SelfSigned));
    auto ca = load(Server::caCertificatePath());
    ASSERT_TRUE(login && expired && selfSigned && server && otherRoot && ca);

    // The times are derived from the login certificate, so the table stays right whenever the
    // certificates were made. One day after the start lies inside the validity, and one second
    // beyond either end lies outside.
    const Date during = Date::dateWithTimeIntervalSince1970(login->notBefore().timeIntervalSince1970() + 86400);
    const Date before = Date::dateWithTimeIntervalSince1970(login->notBefore().timeIntervalSince1970() - 1);
    const Date after = Date::dateWithTimeIntervalSince1970(login->notAfter().timeIntervalSince1970() + 1);
    const Date in2020 = Date::dateWithTimeIntervalSince1970(k2020Jan1 + 86400);
    const String loginPin = Server::loginPublicKeyPin();
    const String serverPin = Server::publicKeyPin(sandbox::Certificate::Valid);

    // Each row is one trust decision. If authorities are given, the chain has to lead to one of
    // them; if pins are given as well, a certificate in that chain has to match too, and the
    // root's pin counts. With pins alone, a match takes the place of a trusted root, so even the
    // self-signed certificate passes. Dates still apply to a pinned key.
    struct Case {
        const char* what;
        X509CertificateRef cert;
        std::vector<X509CertificateRef> cas;
        std::vector<String> pins;
        // Further certificates for building the chain. A pin on the issuer can match only when the
        // issuer is supplied here. Supplying and pinning a certificate that did not sign the login
        // certificate gives UntrustedIssuer.
        std::vector<X509CertificateRef> intermediates;
        // The moment to check against is given in each row, so the expected results do not depend
        // on the day the test runs.
        Date at;
        // The login key has 1024 bits, so its rows lower the limit to 1024; the one row that
        // leaves it at 2048 expects WeakKey.
        unsigned minimumRsaBits;
        // Just one failure is reported per check, so a row also fixes which one it is: the
        // self-signed certificate under a CA gives SelfSigned and not UntrustedIssuer.
        CertificateFailure expected;
    } cases[] = {
        {"signed by the CA", login, {ca}, {}, {}, during, 1024, CertificateFailure::None},
        {"1024 bits below the default minimum", login, {ca}, {}, {}, during, 2048, CertificateFailure::WeakKey},
        {"self-signed", selfSigned, {ca}, {}, {}, during, 1024, CertificateFailure::SelfSigned},
        {"another root", login, {otherRoot}, {}, {}, during, 1024, CertificateFailure::UntrustedIssuer},
        {"expired", expired, {ca}, {}, {}, during, 1024, CertificateFailure::Expired},
        // Every certificate of the chain is checked at the time, the root too: the CA was made
        // at build time, after 2020.
        {"expired, checked in its time", expired, {ca}, {}, {}, in2020, 1024, CertificateFailure::NotYetValid},
        {"expired, pinned, in its time", expired, {}, {loginPin}, {}, in2020, 1024, CertificateFailure::None},
        {"before its start", login, {ca}, {}, {}, before, 1024, CertificateFailure::NotYetValid},
        {"after its end", login, {ca}, {}, {}, after, 1024, CertificateFailure::Expired},
        {"CA and its own pin", login, {ca}, {loginPin}, {}, during, 1024, CertificateFailure::None},
        {"CA and the root's pin", login, {ca}, {ca->publicKeyPin()}, {}, during, 1024, CertificateFailure::None},
        {"CA and a wrong pin", login, {ca}, {serverPin}, {}, during, 1024, CertificateFailure::PinMismatch},
        {"its pin alone", login, {}, {loginPin}, {}, during, 1024, CertificateFailure::None},
        {"a wrong pin alone", login, {}, {serverPin}, {}, during, 1024, CertificateFailure::PinMismatch},
        {"a pinned self-signed key", selfSigned, {}, {loginPin}, {}, during, 1024, CertificateFailure::None},
        {"a pinned key, expired", expired, {}, {loginPin}, {}, during, 1024, CertificateFailure::Expired},
        {"the issuer's pin, issuer given",
         login,
         {},
         {ca->publicKeyPin()},
         {ca},
         during,
         1024,
         CertificateFailure::None},
        {"the issuer's pin, no issuer",
         login,
         {},
         {ca->publicKeyPin()},
         {},
         during,
         1024,
         CertificateFailure::PinMismatch},
        {"a pinned non-issuer",
         login,
         {},
         {otherRoot->publicKeyPin()},
         {otherRoot},
         during,
         1024,
         CertificateFailure::UntrustedIssuer},
        {"nothing to trust", login, {}, {}, {}, during, 1024, CertificateFailure::NoTrustGiven},
        {"the TLS certificate", server, {ca}, {}, {}, during, 2048, CertificateFailure::None},
    };
    for (const Case& c : cases) {
        CertificateTrust trust;
        trust.authorities = c.cas;
        trust.pins = c.pins;
        trust.intermediates = c.intermediates;
        trust.at = c.at;
        trust.minimumRsaBits = c.minimumRsaBits;
        CertificateVerification v = c.cert->verify(trust);
        // The row's text and the reason are printed on failure. EXPECT lets the remaining rows run
        // after one fails.
        EXPECT_EQ(v.failure, c.expected) << c.what << ": " << v.reason.utf8();
        EXPECT_EQ(v.trusted(), c.expected == CertificateFailure::None) << c.what;
        // The failure code, trusted() and the reason have to agree: the reason is empty exactly
        // when the certificate is trusted.
        EXPECT_EQ(v.reason.isEmpty(), c.expected == CertificateFailure::None) << c.what;
    }
}

TEST(X509Certificate, RefusesWhatIsNotACertificate) {
    Data der = readFile(Server::loginCertificateDerPath());
    ASSERT_GT(der.length(), 100u);
    // One byte short, so the outer DER length no longer matches the data.
    Data cut(der.bytes(), der.length() - 1);
    Data bent = der;
    std::vector<uint8_t> bytes(der.bytes(), der.bytes() + der.length());
    // Byte 1 is the first length byte. For a certificate of this size it is 0x82, meaning that two
    // length bytes follow; flipping 0x40 gives 0xC2, which announces 66 of them.
    bytes[1] ^= 0x40;  // the outer length
    // The last entry is readable key material but not a certificate, so being well formed is not
    // enough. Nil and empty Data are refused alike.
    for (const Data& d : {Data(), Data::empty(), Data::fromString("not a certificate"), cut,
                          Data(bytes.data(), bytes.size()), readFile(Server::loginPrivateKeyPath())})
        EXPECT_EQ(X509Certificate::fromData(d), nullptr);
    // A missing file gives null, the same answer as unreadable content, so callers need a single
    // check.
    EXPECT_EQ(X509Certificate::fromFile("/nonexistent/login.pem"), nullptr);

    // A PEM bundle gives every certificate, or none when one is damaged.
    Data bundle = readFile(Server::caCertificatePath());
    // Joining two PEM files gives a valid bundle. The results keep the file order, so the CA comes
    // first.
    bundle.appendData(readFile(Server::loginCertificatePath()));
    auto both = X509Certificate::certificatesFromData(bundle);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[0]->isCertificateAuthority());
    EXPECT_EQ(both[1]->publicKeyPin(), Server::loginPublicKeyPin());
    std::string damaged = bundle.toStdString();
    // The END line with its newline takes 26 characters, so 100 from the end lies in the base64
    // body of the second certificate, where '*' is not a valid character. The first certificate is
    // untouched, yet the result has to be empty.
    damaged[damaged.size() - 100] = '*';
    EXPECT_TRUE(X509Certificate::certificatesFromData(Data::fromString(damaged)).empty());
}
