/*
 * Exercises RSA keys from loading through encryption, signing and raw operations, mostly with one
 * fixed 1024-bit key. The fixture loads the private half from a PEM file and builds the public
 * half from the modulus text, so each test that pairs them also shows that both describe the same
 * key. Stored blocks and signatures from another implementation are checked next to round trips,
 * because a round trip alone would not notice an error made the same way in both directions.
 * Operations report a status with their data, and the tests check which status each kind of bad
 * input gives.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <px/crypto/Digest.h>
#include <px/crypto/Random.h>
#include <px/crypto/Rsa.h>

using namespace px;
using namespace px::crypto;

namespace {

// Binary mode keeps DER bytes unchanged. A file that cannot be opened gives no error here but
// empty content, which then shows up as a key or certificate that fails to load.
Data readFile(const char* name) {
    std::ifstream in(std::string(QXW_SOURCE_DIR) + "/platform/crypto/tests/data/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return Data::fromString(ss.str());
}

// Our 1024-bit test key, its self-signed certificate, and answers made with another
// implementation (OpenSSL) from the same key.
const char* kModulus =
    "B5A00CCF8749C29A2AB44E7C99B7AE67E81A6BCB53279E246A2AABBDE22699D7E718B48B4BEC461D5376FC009E7281655CF513166D869B5F"
    "8741EB2F591E7CFCFBDF338A8ED7740A2F33A39BB773290FAF398DA5A8F9258309A7AA341D28BD6408F028065A1DA3222A3E6C7AEF57D4A1"
    "1B66EEB04364ADAB136B4B87CC3A9BE1";
const char* kSignedSha256Abc =
    "932b897d4018dcf4825430e93062be905da58ce6e14decacff8d66c2b03be0d2c387416449e36e7a1f078f9df5676e237c58a2155fc3e7fc"
    "c4ed3a951eab2f56062945240dd8c6c9e3d996374c91e085d55d551b5277c7a22a51168a86f6637577ebfbd51be0b429f3911c8e70fc8e53"
    "2bdedffea56237964924f43fbb7b4f5b";
const char* kSignedSha1Abc =
    "55fe40f468157f6d7f587ecdf2e1c6f68911389cd8517051f51641f1cfadd36bd8361e12dd59f336dd2656b55d37df9587db53bff6ab0643"
    "5cfc83aac8a51d73d8abb2418dbee8be75ef744adc44db8a69641cd51658b6d5cc3b3f88719391bd929d9a72a1be4021e71391210565622b"
    "19bc67c3426409f856baf46351c9209f";
// "session-key-0123" with block type 1 padding under the private key.
const char* kTypeOneBlock =
    "30a5d0be8fc1e61a79f0aa217a32084efb8993d01451ba2f21203552b3d76a4f0cc462599adcdab3af0e6fa0ad3bfb643a176acb6641859a"
    "f51ce3f4015e157eeb73ec0453e5c976169c91a10a3d1837a3f11057d7001e8da2113e56cb85d03d229eceacccaf226c28c59d3538352dc0"
    "5551cf0f9c81d9434d257f78991f443f";
// "session-key-0123" encrypted (block type 2) with the certificate's key.
const char* kTypeTwoBlock =
    "4464088ca57e19372ef22541b7a908e3d09d0da3d16f9652e8cd58795d9179e0d45c11ec09565a3550c64fd6e7e02755035a0ac2f16d9afd"
    "27f2938c048968015eb6b590e17a1fa8a23c68318092aa0c7858fcafd99f4f75034283f54613d16cf53b942030e224f80c82434d826fcee7"
    "da4777633538d438d4711d2a0f860d22";

// googletest builds a new fixture object for each test, so both keys are loaded afresh and no test
// sees a key object used by another.
class Rsa : public ::testing::Test {
protected:
    RsaKeyRef priv = RsaKey::privateKeyFromData(readFile("rsa1024.key.pem"));
    RsaKeyRef pub = RsaKey::publicKeyFromHex(kModulus, "010001");
};

}  // namespace

TEST_F(Rsa, KeysFromHexCertificatesAndPem) {
    ASSERT_TRUE(priv);
    ASSERT_TRUE(pub);
    EXPECT_TRUE(priv->isPrivate());
    EXPECT_FALSE(pub->isPrivate());
    EXPECT_EQ(pub->sizeInBytes(), 128u);
    EXPECT_EQ(pub->bitLength(), 1024u);
    EXPECT_EQ(priv->modulusHex(), String(kModulus));
    // The exponent 65537 is printed in whole bytes, so the leading zero digit stays: 010001 and
    // not 10001.
    EXPECT_EQ(pub->exponentHex(), String("010001"));
    for (const char* file : {"rsa1024.cert.pem", "rsa1024.cert.der"}) {
        auto fromCert = RsaKey::publicKeyFromCertificate(readFile(file));
        ASSERT_TRUE(fromCert) << file;
        EXPECT_EQ(fromCert->modulusHex(), String(kModulus));
    }
    auto big = RsaKey::privateKeyFromData(readFile("rsa2048.pkcs8.pem"));
    ASSERT_TRUE(big);
    EXPECT_EQ(big->sizeInBytes(), 256u);
    // Exports the public half from the private key and reads it back, which shows that the written
    // PEM is in a form the loader accepts.
    auto pemRoundTrip = RsaKey::publicKeyFromData(Data::fromUtf8(priv->publicKeyPem()));
    ASSERT_TRUE(pemRoundTrip);
    EXPECT_EQ(pemRoundTrip->modulusHex(), String(kModulus));
    // A public key has no private numbers to write, so the export is nil instead of a partial key.
    EXPECT_TRUE(pub->privateKeyPem().isNil());
}

TEST_F(Rsa, UnreadableKeysGiveNil) {
    EXPECT_FALSE(RsaKey::publicKeyFromHex("XYZ", "010001"));
    EXPECT_FALSE(RsaKey::publicKeyFromHex("", "010001"));
    EXPECT_FALSE(RsaKey::publicKeyFromHex(String(), "010001"));
    // The digits after the sign are a valid modulus, so it is the sign alone that causes the
    // refusal.
    EXPECT_FALSE(RsaKey::publicKeyFromHex("-" + String(kModulus), "010001"));
    EXPECT_FALSE(RsaKey::publicKeyFromHex(kModulus, "0"));
    // The BEGIN and END lines are well formed and AAAA is valid base64 for three zero bytes, so
    // the refusal has to come from decoding the content.
    EXPECT_FALSE(RsaKey::publicKeyFromCertificate(
        Data::fromString("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n")));
    EXPECT_FALSE(RsaKey::publicKeyFromCertificate(Data()));
    Data der = readFile("rsa1024.cert.der");
    // With half of the bytes gone, the outer DER length promises more than is there.
    EXPECT_FALSE(RsaKey::publicKeyFromCertificate(der.subdataWithRange({0, der.length() / 2})));
    EXPECT_FALSE(RsaKey::privateKeyFromData(Data::fromString("not a key")));
}

TEST_F(Rsa, EncryptWithPublicKeyDecryptWithPrivate) {
    Data plain = Data::fromString("0123456789abcdefABCDEF0123456789");
    auto a = pub->encrypt(plain), b = pub->encrypt(plain);
    ASSERT_TRUE(a.ok());
    EXPECT_EQ(a.data.length(), 128u);
    EXPECT_NE(a.data, b.data);  // random padding
    auto dec = priv->decrypt(a.data);
    ASSERT_TRUE(dec.ok());
    EXPECT_EQ(dec.data, plain);
    // A block made by another implementation decrypts too.
    auto other = priv->decrypt(dataFromHex(kTypeTwoBlock));
    ASSERT_TRUE(other.ok());
    EXPECT_EQ(other.data.toStdString(), "session-key-0123");
    // A generator of the caller's own, personalised.
    auto rng = CtrDrbg::create("rsa_encrypt");
    ASSERT_TRUE(rng);
    // The generator is lent as a raw pointer; rng still owns it and keeps it alive during the
    // call.
    EXPECT_TRUE(priv->decrypt(pub->encrypt(plain, rng.get()).data).ok());
}

TEST_F(Rsa, InputLimits) {
    // 1024-bit key: at most 117 bytes with PKCS#1 v1.5 padding.
    EXPECT_TRUE(pub->encrypt(Data(std::vector<uint8_t>(117, 'x'))).ok());
    // The padding needs 11 bytes: two at the front, at least eight of filler and a zero before the
    // message. That leaves 128 - 11 = 117, so 118 is the first length refused.
    auto tooLong = pub->encrypt(Data(std::vector<uint8_t>(118, 'x')));
    EXPECT_EQ(tooLong.status, kRsaInputTooLong);
    EXPECT_TRUE(tooLong.data.isNil());
    // An empty message is valid: the padding fills the block and nothing follows the zero byte.
    EXPECT_TRUE(pub->encrypt(Data::empty()).ok());
    EXPECT_EQ(priv->privateEncrypt(Data(std::vector<uint8_t>(118, 'x'))).status, kRsaInputTooLong);
    // Raw input has two limits. 129 bytes are too long for a 128-byte modulus, while 128 bytes of
    // 0xFF fit in length but form a number above a modulus that starts with B5. Each limit has its
    // own status.
    EXPECT_EQ(pub->publicRaw(Data(std::vector<uint8_t>(129, 1))).status, kRsaInputTooLong);
    EXPECT_EQ(pub->publicRaw(Data(std::vector<uint8_t>(128, 0xFF))).status, kRsaBadInput);  // not below the modulus
    // A padded ciphertext has to be as long as the modulus. 100 bytes are refused here, whereas
    // publicRaw takes short input as a smaller number.
    EXPECT_EQ(priv->decrypt(Data(std::vector<uint8_t>(100, 1))).status, kRsaBadInput);
    // The input has the full 128 bytes, so the status points to the missing private half and not
    // to the length.
    EXPECT_EQ(pub->decrypt(Data(std::vector<uint8_t>(128, 1))).status, kRsaNotPrivate);
    EXPECT_EQ(pub->sign(DigestAlgorithm::SHA1, Data::fromString("abc")).status, kRsaNotPrivate);
    // A 2048-bit key takes up to 245 bytes (the 200-byte texts of the payment key fit).
    auto big = RsaKey::privateKeyFromData(readFile("rsa2048.pkcs8.pem"));
    ASSERT_TRUE(big);
    EXPECT_TRUE(big->publicKey()->encrypt(Data(std::vector<uint8_t>(200, 'x'))).ok());
    // The same sum for 2048 bits: 256 - 11 = 245, so 246 is one byte too many.
    EXPECT_EQ(big->encrypt(Data(std::vector<uint8_t>(246, 'x'))).status, kRsaInputTooLong);
}

TEST_F(Rsa, BlockTypeOneAndRawOperations) {
    // What the private-key holder produces, the public key recovers.
    auto recovered = pub->publicDecrypt(dataFromHex(kTypeOneBlock));
    ASSERT_TRUE(recovered.ok());
    EXPECT_EQ(recovered.data.toStdString(), "session-key-0123");
    // Block type 1 fills with 0xFF bytes and not random ones. For this 16-byte message the block
    // is 00 01, then 109 bytes of FF, then 00 and the message: 3 + 109 + 16 = 128. That is why the
    // result can be compared with stored bytes.
    auto mine = priv->privateEncrypt(Data::fromString("session-key-0123"));
    ASSERT_TRUE(mine.ok());
    EXPECT_EQ(hexString(mine.data), String(kTypeOneBlock));  // type 1 padding is deterministic
    // A type 2 block is not a type 1 block.
    EXPECT_EQ(pub->publicDecrypt(pub->encrypt(Data::fromString("x")).data).status, kRsaFailed);
    // Twelve bytes fail on length, with a different status from the full-length block above, whose
    // padding is of the wrong type.
    EXPECT_EQ(pub->publicDecrypt(Data(std::vector<uint8_t>(12, 1))).status, kRsaBadInput);
    // Raw operations invert each other; short input is a number with leading zeros.
    Data m = Data::fromString("raw message");
    auto c = pub->publicRaw(m);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.data.length(), 128u);
    EXPECT_EQ(c.data, pub->publicRaw(m).data);  // deterministic
    auto back = priv->privateRaw(c.data);
    ASSERT_TRUE(back.ok());
    // The raw result is as long as the modulus and its zeros are not stripped, so the 11-byte
    // message comes back behind 128 - 11 = 117 zero bytes. A caller has to know the original
    // length to remove them.
    Data padded(std::vector<uint8_t>(128 - m.length(), 0));
    padded.appendData(m);
    EXPECT_EQ(back.data, padded);
}

TEST_F(Rsa, SignaturesMatchAnotherImplementation) {
    Data abc = Data::fromString("abc");
    // This signature padding has no random part, so the same key, algorithm and message give the
    // same bytes, and the result can be compared with a stored one.
    auto s256 = priv->sign(DigestAlgorithm::SHA256, abc);
    ASSERT_TRUE(s256.ok());
    EXPECT_EQ(hexString(s256.data), String(kSignedSha256Abc));
    EXPECT_EQ(hexString(priv->sign(DigestAlgorithm::SHA1, abc).data), String(kSignedSha1Abc));
    EXPECT_TRUE(pub->verify(DigestAlgorithm::SHA256, abc, dataFromHex(kSignedSha256Abc)));
    EXPECT_TRUE(pub->verify(DigestAlgorithm::SHA1, abc, dataFromHex(kSignedSha1Abc)));
    EXPECT_FALSE(pub->verify(DigestAlgorithm::SHA256, Data::fromString("abd"), dataFromHex(kSignedSha256Abc)));
    // A genuine signature of the same message still fails under another algorithm, because the
    // signed block names its digest and holds that digest's value.
    EXPECT_FALSE(pub->verify(DigestAlgorithm::SHA1, abc, dataFromHex(kSignedSha256Abc)));
    // A signature of the wrong length gives plain false, so callers of verify have no separate
    // error to handle.
    EXPECT_FALSE(pub->verify(DigestAlgorithm::SHA1, abc, Data::fromString("short")));
}

TEST_F(Rsa, PrivateOperationsFromManyThreads) {
    Data plain = Data::fromString("concurrent");
    // Encrypted once before the threads start, so they only read the plain and cipher data. The
    // private key is the object they share, and the test takes no lock around decrypt: the key
    // itself has to support concurrent use.
    Data cipher = pub->encrypt(plain).data;
    std::vector<std::thread> threads;
    std::atomic<int> bad{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10; ++i)
                if (priv->decrypt(cipher).data != plain) ++bad;
        });
    // The threads hold references to locals of this test, so they have to end before it returns
    // and before the count is read.
    for (auto& t : threads) t.join();
    EXPECT_EQ(bad.load(), 0);
}

TEST(RsaGenerate, FreshKeyPairWorks) {
    auto key = RsaKey::generate(1024);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->sizeInBytes(), 128u);
    // Decrypting with the key read back from PEM, and not with the generated object, proves that
    // the exported text carries the whole private key.
    auto again = RsaKey::privateKeyFromData(Data::fromUtf8(key->privateKeyPem()));
    ASSERT_TRUE(again);
    Data plain = Data::fromString("k");
    EXPECT_EQ(again->decrypt(key->publicKey()->encrypt(plain).data).data, plain);
}
