/*
 * Computes digests and HMACs with mbed TLS and converts between bytes and hexadecimal text. info()
 * turns the enum into the library's descriptor, from which digest() and hmac() take both the
 * algorithm and the output size. The named functions only fix the algorithm, and the text versions
 * chain UTF-8 conversion, digest and hexString().
 */
#include <px/crypto/Digest.h>

#include <mbedtls/md.h>

namespace px::crypto {

namespace {

// Null for a value outside the enum or a digest the library was built without. mbed TLS then
// reports a size of 0 and refuses the call, so the callers answer nil data.
const mbedtls_md_info_t* info(DigestAlgorithm a) {
    switch (a) {
    case DigestAlgorithm::MD5:
        return mbedtls_md_info_from_type(MBEDTLS_MD_MD5);
    case DigestAlgorithm::SHA1:
        return mbedtls_md_info_from_type(MBEDTLS_MD_SHA1);
    case DigestAlgorithm::SHA256:
        return mbedtls_md_info_from_type(MBEDTLS_MD_SHA256);
    }
    return nullptr;
}

Data hmac(DigestAlgorithm a, const Data& key, const Data& message) {
    const mbedtls_md_info_t* md = info(a);
    std::vector<uint8_t> out(mbedtls_md_get_size(md));
    // Gives the library a valid pointer when the key or message is empty; with a length of 0 the
    // byte is not read.
    static const unsigned char none = 0;
    const unsigned char* k = key.length() ? key.bytes() : &none;
    const unsigned char* m = message.length() ? message.bytes() : &none;
    if (mbedtls_md_hmac(md, k, key.length(), m, message.length(), out.data()) != 0) return Data();
    return Data(std::move(out));
}

}  // namespace

Data digest(DigestAlgorithm a, const Data& bytes) {
    const mbedtls_md_info_t* md = info(a);
    std::vector<uint8_t> out(mbedtls_md_get_size(md));
    static const unsigned char none = 0;
    if (mbedtls_md(md, bytes.length() ? bytes.bytes() : &none, bytes.length(), out.data()) != 0) return Data();
    return Data(std::move(out));
}

Data md5(const Data& bytes) { return digest(DigestAlgorithm::MD5, bytes); }
Data sha1(const Data& bytes) { return digest(DigestAlgorithm::SHA1, bytes); }
Data sha256(const Data& bytes) { return digest(DigestAlgorithm::SHA256, bytes); }
Data hmacSha1(const Data& key, const Data& message) { return hmac(DigestAlgorithm::SHA1, key, message); }
Data hmacSha256(const Data& key, const Data& message) { return hmac(DigestAlgorithm::SHA256, key, message); }

String hexString(const Data& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.length() * 2);
    for (std::size_t i = 0; i < bytes.length(); ++i) {
        // The high four bits come first: the byte 0x2F gives "2" and then "f".
        s += digits[bytes.bytes()[i] >> 4];
        s += digits[bytes.bytes()[i] & 15];
    }
    return String(std::move(s));
}

Data dataFromHex(const String& hex) {
    if (hex.isNil()) return Data();
    const std::string& s = hex.utf8();
    // An odd length would leave half a byte, and the loop below relies on i + 1 being in range.
    if (s.size() % 2) return Data();
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<uint8_t> out;
    out.reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2) {
        int hi = value(s[i]), lo = value(s[i + 1]);
        // One bad character discards the whole result, so a caller never gets the bytes before it.
        // Spaces and a "0x" prefix count as bad too.
        if (hi < 0 || lo < 0) return Data();
        // For "1f", hi is 1 and lo is 15, which gives 31.
        out.push_back(uint8_t(hi * 16 + lo));
    }
    return Data(std::move(out));
}

// The nil test comes first so that a missing text stays nil; an empty text does get a digest, that
// of no bytes.
String md5Hex(const String& text) { return text.isNil() ? String() : hexString(md5(Data::fromUtf8(text))); }
String sha1Hex(const String& text) { return text.isNil() ? String() : hexString(sha1(Data::fromUtf8(text))); }
String sha256Hex(const String& text) { return text.isNil() ? String() : hexString(sha256(Data::fromUtf8(text))); }

}  // namespace px::crypto
