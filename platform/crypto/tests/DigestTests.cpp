/*
 * Checks digests, HMACs and the hex helpers against fixed expected values. Inputs become Data
 * through two small helpers, pass through the function under test, and the raw result is turned
 * into hex text for the comparison, so a failure shows readable digests. The expected texts are in
 * lower case, so hexString has to produce lower case too. The tests share no state and may run in
 * any order.
 */
#include <gtest/gtest.h>

#include <px/crypto/Digest.h>

using namespace px;
using namespace px::crypto;

namespace {
Data text(std::string_view s) { return Data::fromString(s); }
Data repeat(uint8_t b, std::size_t n) { return Data(std::vector<uint8_t>(n, b)); }
}  // namespace

TEST(Digest, PublishedVectors) {
    struct Case {
        DigestAlgorithm a;
        std::string message;
        const char* hex;
    };
    // One million bytes are exactly 15625 blocks of 64 bytes, so this message covers many full
    // blocks and leaves the final padding a block of its own.
    const std::string million_a(1000000, 'a');
    const Case cases[] = {
        // RFC 1321
        {DigestAlgorithm::MD5, "", "d41d8cd98f00b204e9800998ecf8427e"},
        {DigestAlgorithm::MD5, "a", "0cc175b9c0f1b6a831c399e269772661"},
        {DigestAlgorithm::MD5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {DigestAlgorithm::MD5, "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {DigestAlgorithm::MD5, "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        // FIPS 180
        {DigestAlgorithm::SHA1, "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {DigestAlgorithm::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {DigestAlgorithm::SHA1, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {DigestAlgorithm::SHA1, million_a, "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {DigestAlgorithm::SHA256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {DigestAlgorithm::SHA256, "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {DigestAlgorithm::SHA256, "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& c : cases) {
        // Cutting the message to 20 characters keeps the million-byte text out of a failure
        // report. Cases with the same text under different algorithms share a trace; the digest
        // length (32, 40 or 64 hex digits) tells them apart.
        SCOPED_TRACE(c.message.substr(0, 20));
        EXPECT_EQ(hexString(digest(c.a, text(c.message))), String(c.hex));
    }
    EXPECT_EQ(md5(Data()).length(), 16u);  // nil digests no bytes
    EXPECT_EQ(hexString(md5(Data())), String("d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(Digest, HmacPublishedVectors) {
    // RFC 2202 (HMAC-SHA1) and RFC 4231 (HMAC-SHA256)
    EXPECT_EQ(hexString(hmacSha1(repeat(0x0b, 20), text("Hi There"))),
              String("b617318655057264e28bc0b6fb378c8ef146be00"));
    EXPECT_EQ(hexString(hmacSha1(text("Jefe"), text("what do ya want for nothing?"))),
              String("effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"));
    EXPECT_EQ(hexString(hmacSha1(repeat(0xaa, 20), repeat(0xdd, 50))),
              String("125d7342b9ac11cd91a39af48aa17b4f63f175d3"));
    // An 80-byte key is longer than the 64-byte block of SHA-1, so HMAC first hashes it down to 20
    // bytes. The shorter keys above are padded with zeros instead.
    EXPECT_EQ(hexString(hmacSha1(repeat(0xaa, 80), text("Test Using Larger Than Block-Size Key - Hash Key First"))),
              String("aa4ae5e15272d00e95705637ce8a3b55ed402112"));
    EXPECT_EQ(hexString(hmacSha256(repeat(0x0b, 20), text("Hi There"))),
              String("b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"));
    EXPECT_EQ(hexString(hmacSha256(text("Jefe"), text("what do ya want for nothing?"))),
              String("5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"));
    EXPECT_EQ(hmacSha1(Data(), Data()).length(), 20u);  // empty key and message are allowed
}

TEST(Digest, HexHelpersAndTextDigests) {
    // Digits of either case are accepted, and the leading zero byte is kept: the pairs 00, fF and
    // a0 give three bytes.
    EXPECT_EQ(dataFromHex("00fFa0"), Data(std::vector<uint8_t>{0x00, 0xff, 0xa0}));
    // Three digits leave half a byte over, and the result is nil instead of the one whole byte.
    EXPECT_TRUE(dataFromHex("abc").isNil());
    EXPECT_TRUE(dataFromHex("zz").isNil());
    EXPECT_TRUE(dataFromHex(String()).isNil());
    // Empty text is valid hex for zero bytes, so a caller can tell it from nil text, which stays
    // nil.
    EXPECT_FALSE(dataFromHex("").isNil());
    EXPECT_EQ(md5Hex(""), String("d41d8cd98f00b204e9800998ecf8427e"));
    // The text form passes nil through, unlike md5 on nil Data, which gives the digest of no
    // bytes.
    EXPECT_TRUE(md5Hex(String()).isNil());
    EXPECT_EQ(md5Hex("中"), hexString(md5(text("\xE4\xB8\xAD"))));  // UTF-8 bytes
    EXPECT_EQ(sha1Hex("abc"), String("a9993e364706816aba3e25717850c26c9cd0d89d"));
}
