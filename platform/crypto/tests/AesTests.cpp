/*
 * Tests AES-CBC encryption and decryption, the in-place variant and secureZero. Published vectors
 * fix the exact output, round trips cover the padding, and hand-made bad input checks the status
 * codes. The tests share only the constants and the hex helper, so they can run in any order. Keys
 * and texts are fixed, which makes each run give the same result.
 */
#include <gtest/gtest.h>

#include <px/crypto/Aes.h>
#include <px/crypto/Digest.h>

using namespace px;
using namespace px::crypto;

namespace {
Data hex(const char* h) { return dataFromHex(h); }

// NIST SP 800-38A, F.2.1 and F.2.5 (four blocks each).
const char* kIv = "000102030405060708090a0b0c0d0e0f";
// 64 bytes, written in lower case because the tests compare it as text with the output of
// hexString.
const char* kPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
}  // namespace

// Covers a 16-byte and a 32-byte key. Without padding the cipher text is as long as the plain
// text, so whole strings can be compared.
TEST(Aes, NistCbcVectorsWithoutPadding) {
    struct Case {
        const char* key;
        const char* cipher;
    };
    const Case cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c",
         "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
         "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
         "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"},
    };
    for (const auto& c : cases) {
        auto enc = aesCbcEncrypt(hex(c.key), hex(kIv), hex(kPlain), AesPadding::None);
        // ASSERT stops the test here, as comparing the data of a failed call would only add noise.
        ASSERT_TRUE(enc.ok());
        EXPECT_EQ(hexString(enc.data), String(c.cipher));
        auto dec = aesCbcDecrypt(hex(c.key), hex(kIv), hex(c.cipher), AesPadding::None);
        ASSERT_TRUE(dec.ok());
        EXPECT_EQ(hexString(dec.data), String(kPlain));
        // In place: the buffer holding the plain text ends up holding the cipher text.
        Data key = hex(c.key), iv = hex(kIv);
        // A separate writable copy, since the call overwrites its input.
        std::vector<uint8_t> bytes = hex(kPlain).vec();
        EXPECT_EQ(aesCbcEncryptInPlace(key.bytes(), key.length(), bytes.data(), bytes.size(), iv.bytes()), kCCSuccess);
        EXPECT_EQ(hexString(Data(bytes)), String(c.cipher));
    }
}

TEST(Aes, InPlaceEncryptionChecksKeyAndLength) {
    // 20 bytes is not a multiple of the 16-byte block, which the alignment case below relies on.
    std::vector<uint8_t> key(32, 7), bytes(20, 1);
    EXPECT_EQ(aesCbcEncryptInPlace(key.data(), 31, bytes.data(), 16), kCCParamError);
    EXPECT_EQ(aesCbcEncryptInPlace(key.data(), 32, bytes.data(), 20), kCCAlignmentError);
    EXPECT_EQ(bytes, std::vector<uint8_t>(20, 1));  // nothing written on failure
    // A null buffer is accepted when the length is 0.
    EXPECT_EQ(aesCbcEncryptInPlace(key.data(), 32, nullptr, 0), kCCSuccess);
    // A zero IV when none is given: the same as the copying form with an empty IV.
    EXPECT_EQ(aesCbcEncryptInPlace(key.data(), 32, bytes.data(), 16), kCCSuccess);
    auto copy = aesCbcEncrypt(Data(key), Data(), Data(std::vector<uint8_t>(16, 1)), AesPadding::None);
    // Only the first 16 of the 20 bytes were encrypted, so only those are compared.
    EXPECT_EQ(Data(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16)), copy.data);
}

TEST(Aes, SecureZeroClearsEveryByte) {
    // One byte more than is cleared, so that writing past the given length would show.
    std::vector<uint8_t> secret(33, 0xA5);
    secureZero(secret.data(), 32);
    EXPECT_EQ(std::vector<uint8_t>(secret.begin(), secret.begin() + 32), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(secret[32], 0xA5);  // only the given length
    // Passes if the call simply returns.
    secureZero(nullptr, 0);
}

TEST(Aes, Pkcs7PaddingAddsOneToSixteenBytes) {
    Data key = hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    // The sizes lie on both sides of a block boundary, plus empty input and a longer text.
    for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        Data plain(std::vector<uint8_t>(n, 0x41));
        auto enc = aesCbcEncrypt(key, Data(), plain, AesPadding::PKCS7);
        ASSERT_TRUE(enc.ok()) << n;
        // Padding is added even to full blocks, so that it can always be removed again: 15 bytes
        // give 16, 16 give 32, 17 give 32 and 100 give 112.
        EXPECT_EQ(enc.data.length(), (n / 16 + 1) * 16) << n;
        auto dec = aesCbcDecrypt(key, Data(), enc.data, AesPadding::PKCS7);
        ASSERT_TRUE(dec.ok()) << n;
        EXPECT_EQ(dec.data, plain) << n;
    }
    // The first block of a padded 16-byte text equals the unpadded encryption (same zero IV).
    Data block(std::vector<uint8_t>(16, 0x41));
    auto padded = aesCbcEncrypt(key, Data(), block, AesPadding::PKCS7);
    auto raw = aesCbcEncrypt(key, Data(std::vector<uint8_t>(16, 0)), block, AesPadding::None);
    // In CBC the first cipher block depends only on the key, the IV and the first plain block, so
    // the extra padding block cannot change it.
    EXPECT_EQ(padded.data.subdataWithRange({0, 16}), raw.data);
}

TEST(Aes, ErrorsAreCodesNotCrashes) {
    Data key16(std::vector<uint8_t>(16, 1)), key32(std::vector<uint8_t>(32, 2));
    Data fifteen(std::vector<uint8_t>(15, 0));
    struct Case {
        int expected;
        AesResult got;
    };
    // Each row breaks one rule. Fifteen bytes are fine to encrypt with PKCS7, so the first three
    // rows can only fail on the key or the IV. Decryption needs whole blocks even with PKCS7, and
    // an empty cipher text has no padding to remove.
    const Case cases[] = {
        {kCCParamError, aesCbcEncrypt(Data(std::vector<uint8_t>(31, 0)), Data(), fifteen, AesPadding::PKCS7)},
        {kCCParamError, aesCbcEncrypt(Data(), Data(), fifteen, AesPadding::PKCS7)},
        {kCCParamError, aesCbcEncrypt(key16, Data(std::vector<uint8_t>(8, 0)), fifteen, AesPadding::PKCS7)},
        {kCCAlignmentError, aesCbcEncrypt(key16, Data(), fifteen, AesPadding::None)},
        {kCCAlignmentError, aesCbcDecrypt(key32, Data(), fifteen, AesPadding::PKCS7)},
        {kCCDecodeError, aesCbcDecrypt(key32, Data(), Data::empty(), AesPadding::PKCS7)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.status, c.expected);
        // A failure gives nil data, while the successful empty result below is checked with
        // isEmpty.
        EXPECT_TRUE(c.got.data.isNil());
    }
    // Empty input without padding is allowed and gives empty output.
    auto empty = aesCbcEncrypt(key16, Data(), Data::empty(), AesPadding::None);
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.data.isEmpty());
}

TEST(Aes, WrongKeyOrTamperedCipherFailsThePaddingCheck) {
    Data key(std::vector<uint8_t>(32, 7)), other(std::vector<uint8_t>(32, 8));
    // 29 bytes, so the padding is three bytes of value 3 and the cipher text is two blocks long.
    Data plain = Data::fromString("secret text for the wrong key");
    auto enc = aesCbcEncrypt(key, Data(), plain, AesPadding::PKCS7);
    ASSERT_TRUE(enc.ok());
    int failures = 0;
    // A wrong key gives a valid-looking padding by chance only rarely; none of these 32 keys may return the text.
    for (int i = 0; i < 32; ++i) {
        // The key bytes run from 100 to 131 and so never equal the real key's 7.
        Data k(std::vector<uint8_t>(32, uint8_t(100 + i)));
        auto dec = aesCbcDecrypt(k, Data(), enc.data, AesPadding::PKCS7);
        EXPECT_NE(dec.data, plain);
        failures += dec.status == kCCDecodeError;
    }
    // About one wrong key in 256 ends in a byte 01 and passes the padding check, so nearly all 32
    // should fail. The bound leaves ample room for such chance passes.
    EXPECT_GT(failures, 24);
    // Last byte claims 16 bytes of padding but the block does not hold them.
    Data block(std::vector<uint8_t>(16, 0));
    // A claim of 16 needs all sixteen bytes to be 16, but the other fifteen are 0. Encrypting with
    // AesPadding::None matters, as PKCS7 would append a valid padding block after this one.
    block.mutableBytes()[15] = 16;
    auto forged = aesCbcEncrypt(other, Data(), block, AesPadding::None);
    EXPECT_EQ(aesCbcDecrypt(other, Data(), forged.data, AesPadding::PKCS7).status, kCCDecodeError);
    // 0 lies outside the legal padding range of 1 to 16.
    block.mutableBytes()[15] = 0;
    forged = aesCbcEncrypt(other, Data(), block, AesPadding::None);
    EXPECT_EQ(aesCbcDecrypt(other, Data(), forged.data, AesPadding::PKCS7).status, kCCDecodeError);
}
