/*
 * Parses X.509 certificates with mbed TLS, exposes their fields and verifies a certificate against
 * given authorities, pinned keys or both. Each object keeps its parsed form and its DER bytes;
 * verification parses those bytes again into temporary chains, so the objects themselves are not
 * linked or changed. During a chain check a callback replaces the library's date result with one
 * for the caller's time and gathers the key pins. The resulting flags are then reduced to one
 * failure and its text.
 */
#include <px/crypto/X509Certificate.h>

#include <mbedtls/pk.h>
#include <mbedtls/x509_crt.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>

#include <px/base/Base64.h>
#include <px/crypto/Digest.h>

namespace px::crypto {

struct X509Certificate::Impl {
    mbedtls_x509_crt crt;
    Impl() { mbedtls_x509_crt_init(&crt); }
    ~Impl() { mbedtls_x509_crt_free(&crt); }
    // The library structure owns heap memory through raw pointers, so a copy would free it twice.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
};

namespace {

// A chain of certificates as mbed TLS holds it.
struct CrtList {
    mbedtls_x509_crt v;
    CrtList() { mbedtls_x509_crt_init(&v); }
    ~CrtList() { mbedtls_x509_crt_free(&v); }
    CrtList(const CrtList&) = delete;
    CrtList& operator=(const CrtList&) = delete;
    // Each call appends to the list, so the order of calls is the order of the chain: the
    // certificate to verify goes in first.
    bool add(const Data& der) { return mbedtls_x509_crt_parse_der(&v, der.bytes(), der.length()) == 0; }
};

bool looksLikePem(const Data& d) { return d.toStdString().find("-----BEGIN") != std::string::npos; }

// Certificate times are UTC, hence timegm and not mktime, which would apply the local zone.
// std::tm counts years from 1900 and months from 0, so March 2024 becomes tm_year 124 and tm_mon
// 2.
double secondsOf(const mbedtls_x509_time& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.mon - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.min;
    tm.tm_sec = t.sec;
    return double(timegm(&tm));
}

String dn(const mbedtls_x509_name* name) {
    char buf[1024];
    int n = mbedtls_x509_dn_gets(buf, sizeof buf, name);
    // A name that does not fit the buffer gives a negative n and so an empty string, not a cut
    // one.
    return n < 0 ? String("") : String(std::string(buf, std::size_t(n)));
}

// Base64 of the SHA-256 over the whole DER public key field, algorithm identifier included. A
// renewed certificate with the same key therefore keeps its pin.
String pinOf(const mbedtls_x509_crt& c) { return Base64::encode(sha256(Data(c.pk_raw.p, c.pk_raw.len))); }

bool samePin(const std::vector<String>& pins, const String& pin) {
    // Only the configured pins are trimmed, so stray spaces or line ends around them do no harm.
    // The comparison is case-sensitive, as Base64 requires.
    return std::any_of(pins.begin(), pins.end(), [&](const String& p) { return p.trim() == pin; });
}

// What the check of one chain saw.
struct Check {
    double at = 0;
    std::vector<String> chainPins;
};

// Dates are checked at the caller's time instead of the system's; the keys of the chain are
// collected for the pins.
int atGivenTime(void* arg, mbedtls_x509_crt* crt, int, uint32_t* flags) {
    // The library calls this once for each certificate of the chain it built, a trusted root
    // included, and merges the flags afterwards.
    auto* check = static_cast<Check*>(arg);
    *flags &= ~uint32_t(MBEDTLS_X509_BADCERT_EXPIRED | MBEDTLS_X509_BADCERT_FUTURE);
    // Both limits are inclusive: a time equal to valid_to or valid_from sets no flag.
    if (check->at > secondsOf(crt->valid_to)) *flags |= MBEDTLS_X509_BADCERT_EXPIRED;
    if (check->at < secondsOf(crt->valid_from)) *flags |= MBEDTLS_X509_BADCERT_FUTURE;
    check->chainPins.push_back(pinOf(*crt));
    return 0;
}

mbedtls_x509_crt_profile profileFor(unsigned minimumRsaBits) {
    mbedtls_x509_crt_profile p{};
    // SHA-1 and MD5 are left out, so a chain signature that uses them is flagged and ends as
    // WeakSignature.
    p.allowed_mds = MBEDTLS_X509_ID_FLAG(MBEDTLS_MD_SHA224) | MBEDTLS_X509_ID_FLAG(MBEDTLS_MD_SHA256) |
                    MBEDTLS_X509_ID_FLAG(MBEDTLS_MD_SHA384) | MBEDTLS_X509_ID_FLAG(MBEDTLS_MD_SHA512);
    p.allowed_pks = 0x0FFFFFFF;
    p.allowed_curves = 0x0FFFFFFF;
    p.rsa_min_bitlen = minimumRsaBits;
    return p;
}

CertificateVerification verdict(CertificateFailure f) {
    CertificateVerification v;
    v.failure = f;
    switch (f) {
    case CertificateFailure::None:
        v.reason = "";
        break;
    case CertificateFailure::PinMismatch:
        v.reason = "no certificate of the chain carries a pinned key";
        break;
    case CertificateFailure::SelfSigned:
        v.reason = "the certificate is self-signed";
        break;
    case CertificateFailure::UntrustedIssuer:
        v.reason = "the certificate is not signed by a trusted authority";
        break;
    case CertificateFailure::WeakKey:
        v.reason = "a key of the chain is too weak";
        break;
    case CertificateFailure::WeakSignature:
        v.reason = "a signature of the chain uses a weak digest";
        break;
    case CertificateFailure::Expired:
        v.reason = "the certificate has expired";
        break;
    case CertificateFailure::NotYetValid:
        v.reason = "the certificate is not yet valid";
        break;
    case CertificateFailure::NoTrustGiven:
        v.reason = "no authority or pin to verify against";
        break;
    case CertificateFailure::Other:
        v.reason = "the certificate cannot be verified";
        break;
    }
    return v;
}

// Several flags can be set at once, and the order of the tests decides which one is reported. A
// chain that is both untrusted and expired gives UntrustedIssuer; a weak key wins over a date.
// Flags not named here, such as revocation, become Other.
CertificateFailure failureOf(uint32_t flags, bool selfSignedLeafAlone) {
    if (flags == 0) return CertificateFailure::None;
    if (flags & MBEDTLS_X509_BADCERT_NOT_TRUSTED)
        return selfSignedLeafAlone ? CertificateFailure::SelfSigned : CertificateFailure::UntrustedIssuer;
    if (flags & (MBEDTLS_X509_BADCERT_BAD_KEY | MBEDTLS_X509_BADCERT_BAD_PK)) return CertificateFailure::WeakKey;
    if (flags & MBEDTLS_X509_BADCERT_BAD_MD) return CertificateFailure::WeakSignature;
    if (flags & MBEDTLS_X509_BADCERT_EXPIRED) return CertificateFailure::Expired;
    if (flags & MBEDTLS_X509_BADCERT_FUTURE) return CertificateFailure::NotYetValid;
    return CertificateFailure::Other;
}

}  // namespace

X509Certificate::X509Certificate() : impl_(std::make_unique<Impl>()) {}
X509Certificate::~X509Certificate() = default;

X509CertificateRef X509Certificate::make(const unsigned char* der, std::size_t length) {
    // A local derived type lets std::make_shared construct the object through the base class
    // constructor.
    struct Maker : X509Certificate {};
    auto cert = std::make_shared<Maker>();
    if (mbedtls_x509_crt_parse_der(&cert->impl_->crt, der, length) != 0) return nullptr;
    // Kept because verify and rsaPublicKey parse the certificate again from these bytes.
    cert->der_ = Data(der, length);
    return cert;
}

std::vector<X509CertificateRef> X509Certificate::certificatesFromData(const Data& derOrPem) {
    std::vector<X509CertificateRef> out;
    if (derOrPem.isNil() || derOrPem.isEmpty()) return out;
    CrtList list;
    int rc;
    if (looksLikePem(derOrPem)) {
        std::string text = derOrPem.toStdString();  // PEM input ends with a NUL counted in its length
        rc = mbedtls_x509_crt_parse(&list.v, reinterpret_cast<const unsigned char*>(text.c_str()), text.size() + 1);
    } else {
        rc = mbedtls_x509_crt_parse_der(&list.v, derOrPem.bytes(), derOrPem.length());
    }
    // For PEM a positive rc is the number of unreadable certificates, so one bad block rejects the
    // whole bundle.
    if (rc != 0) return out;
    // An empty list still has its head element, with a null raw.p. Each certificate is parsed anew
    // from its raw bytes and does not depend on list after the return.
    for (const mbedtls_x509_crt* c = &list.v; c && c->raw.p; c = c->next) {
        auto cert = make(c->raw.p, c->raw.len);
        if (!cert) return {};
        out.push_back(cert);
    }
    return out;
}

// Returns the first certificate of a bundle, yet the others must be parseable too, or the result
// is nullptr.
X509CertificateRef X509Certificate::fromData(const Data& derOrPem) {
    auto all = certificatesFromData(derOrPem);
    return all.empty() ? nullptr : all.front();
}

X509CertificateRef X509Certificate::fromFile(const String& path) {
    // Binary mode keeps DER bytes unchanged. A file that cannot be opened and an empty one both
    // give nullptr.
    std::ifstream in(path.utf8(), std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream ss;
    ss << in.rdbuf();
    return fromData(Data::fromString(ss.str()));
}

String X509Certificate::subject() const { return dn(&impl_->crt.subject); }
String X509Certificate::issuer() const { return dn(&impl_->crt.issuer); }

String X509Certificate::serialNumberHex() const {
    // These are the stored bytes of the DER integer, so a leading 00 that keeps the number
    // positive shows up in the text.
    String hex = hexString(Data(impl_->crt.serial.p, impl_->crt.serial.len));
    return hex.uppercaseString();
}

Date X509Certificate::notBefore() const {
    return Date::dateWithTimeIntervalSince1970(secondsOf(impl_->crt.valid_from));
}
Date X509Certificate::notAfter() const { return Date::dateWithTimeIntervalSince1970(secondsOf(impl_->crt.valid_to)); }

bool X509Certificate::isCertificateAuthority() const { return impl_->crt.ca_istrue != 0; }

// Compares the encoded names only and checks no signature. The length test comes first because
// std::equal reads as many bytes from the issuer as the subject has.
bool X509Certificate::isSelfIssued() const {
    const auto& c = impl_->crt;
    return c.subject_raw.len == c.issuer_raw.len &&
           std::equal(c.subject_raw.p, c.subject_raw.p + c.subject_raw.len, c.issuer_raw.p);
}

Data X509Certificate::subjectPublicKeyInfo() const { return Data(impl_->crt.pk_raw.p, impl_->crt.pk_raw.len); }
Data X509Certificate::subjectPublicKeyInfoSha256() const { return sha256(subjectPublicKeyInfo()); }
String X509Certificate::publicKeyPin() const { return pinOf(impl_->crt); }

std::shared_ptr<RsaKey> X509Certificate::rsaPublicKey() const { return RsaKey::publicKeyFromCertificate(der_); }

unsigned X509Certificate::rsaKeyBits() const {
    const mbedtls_pk_context* pk = &impl_->crt.pk;
    // 0 means "not RSA", so a caller comparing with a minimum must test the key type first, as
    // verify does.
    if (mbedtls_pk_get_type(pk) != MBEDTLS_PK_RSA) return 0;
    return unsigned(mbedtls_pk_get_bitlen(pk));
}

// Takes one of three routes: authorities when there are any, else a pin on this certificate's own
// key, else a pinned intermediate acting as root.
CertificateVerification X509Certificate::verify(const CertificateTrust& trust) const {
    if (trust.authorities.empty() && trust.pins.empty()) return verdict(CertificateFailure::NoTrustGiven);
    const mbedtls_x509_crt_profile profile = profileFor(trust.minimumRsaBits);
    const double at = trust.at.timeIntervalSince1970();

    // The chain (this certificate, then the intermediates) checked against the given roots.
    auto check = [&](const std::vector<X509CertificateRef>& roots, const std::vector<X509CertificateRef>& others,
                     Check& seen) -> CertificateFailure {
        // Fresh lists for each run, because the pins-only route calls this once per candidate with
        // different roots.
        CrtList chain, ca;
        if (!chain.add(der_)) return CertificateFailure::Other;
        for (auto& i : others)
            if (i && !chain.add(i->der_)) return CertificateFailure::Other;
        for (auto& r : roots)
            if (r && !ca.add(r->der_)) return CertificateFailure::Other;
        seen.at = at;
        uint32_t flags = 0;
        // The return value is not needed, since a failed or aborted verification also leaves flags
        // non-zero. No revocation list and no host name are passed, so neither takes part in the
        // result.
        mbedtls_x509_crt_verify_with_profile(&chain.v, &ca.v, nullptr, &profile, nullptr, &flags, atGivenTime, &seen);
        // Must follow the verification, which fills chainPins. At most one pin means that no
        // issuer was found above this certificate.
        return failureOf(flags, isSelfIssued() && seen.chainPins.size() <= 1);
    };

    if (!trust.authorities.empty()) {
        Check seen;
        CertificateFailure f = check(trust.authorities, trust.intermediates, seen);
        // Pins narrow the trust in the authorities and do not replace it: the chain must verify
        // first, and then one of its keys, the root's included, must match a pin.
        if (f == CertificateFailure::None && !trust.pins.empty() &&
            std::none_of(seen.chainPins.begin(), seen.chainPins.end(),
                         [&](const String& p) { return samePin(trust.pins, p); }))
            f = CertificateFailure::PinMismatch;
        return verdict(f);
    }

    // Pins alone: a pinned key takes the place of a root.
    if (samePin(trust.pins, publicKeyPin())) {
        uint32_t flags = 0;
        if (mbedtls_pk_get_type(&impl_->crt.pk) == MBEDTLS_PK_RSA && rsaKeyBits() < trust.minimumRsaBits)
            flags |= MBEDTLS_X509_BADCERT_BAD_KEY;
        if (at > secondsOf(impl_->crt.valid_to)) flags |= MBEDTLS_X509_BADCERT_EXPIRED;
        if (at < secondsOf(impl_->crt.valid_from)) flags |= MBEDTLS_X509_BADCERT_FUTURE;
        return verdict(failureOf(flags, false));
    }
    std::optional<CertificateFailure> first;
    for (auto& candidate : trust.intermediates) {
        if (!candidate || !samePin(trust.pins, candidate->publicKeyPin())) continue;
        std::vector<X509CertificateRef> others;
        // The candidate is now the root, so it is left out of the chain. With intermediates A and
        // B and a pin for B, A is skipped as a candidate, then B is the root and A the only other.
        for (auto& i : trust.intermediates)
            if (i != candidate) others.push_back(i);
        Check seen;
        CertificateFailure f = check({candidate}, others, seen);
        if (f == CertificateFailure::None) return verdict(f);
        // A later candidate may still succeed, so the loop goes on. If none does, the first
        // failure is reported, and PinMismatch remains for the case that no intermediate matched a
        // pin.
        if (!first) first = f;
    }
    return verdict(first.value_or(CertificateFailure::PinMismatch));
}

String X509Certificate::description() const {
    return "<X509Certificate subject: " + subject() + "; issuer: " + issuer() + ">";
}

}  // namespace px::crypto
