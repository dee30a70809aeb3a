// RSA with the account server's login certificate and AES-128-CBC under text keys.
#include <gtest/gtest.h>

#include <px/base/Base64.h>
#include <px/crypto/Rsa.h>
#include <px/crypto/X509Certificate.h>
#include <sandbox/Server.h>
#include <px/storage/FileManager.h>
#include <px/testing/TestSession.h>

#include "accountlib/Encrypt/NSData+KIRUAESAdditions.h"
#include "accountlib/Encrypt/RSA.h"

namespace qxw {
namespace {

class KIRUEncryptTest : public px::testing::SessionTest {
protected:
    // The certificate as the library keeps it: Base64 of the DER form.
    static px::String certificateText() {
        const px::Data der =
            px::storage::FileManager::defaultManager()->contentsAtPath(sandbox::Server::loginCertificateDerPath());
        return px::Base64::encode(der, px::Base64::LineLength64);
    }
    static std::shared_ptr<px::crypto::RsaKey> privateKey() {
        return px::crypto::RsaKey::privateKeyFromData(
            px::storage::FileManager::defaultManager()->contentsAtPath(sandbox::Server::loginPrivateKeyPath()));
    }
};

TEST_F(KIRUEncryptTest, EncryptsWithinTheKeyLimit) {
    auto rsa = RSA::create();
    rsa->syncPublicKeyWithInfo(certificateText());
    ASSERT_TRUE(rsa->publicKey());
    EXPECT_EQ(rsa->maxPlainLen(), 116u);
    auto key = privateKey();
    ASSERT_TRUE(key);

    const std::string longest(116, 'x');
    const px::Data cipher = rsa->encryptWithData(px::Data::fromString(longest));
    ASSERT_EQ(cipher.length(), 128u);
    EXPECT_EQ(key->decrypt(cipher).data, px::Data::fromString(longest));
    EXPECT_TRUE(rsa->encryptWithData(px::Data::fromString(std::string(117, 'x'))).isNil());

    const px::String a = rsa->encryptToString("密码 pass"), b = rsa->encryptToString("密码 pass");
    ASSERT_FALSE(a.isNil());
    EXPECT_NE(a, b);
    EXPECT_EQ(key->decrypt(px::Base64::decode(a)).data.utf8String(), "密码 pass");

    // Raw RSA is deterministic; the private operation gives the input back, zero-filled on the left.
    const px::String h1 = rsa->stringByEncryptedNoPaddingWith("0123abcd"),
                     h2 = rsa->stringByEncryptedNoPaddingWith("0123abcd");
    ASSERT_EQ(h1.length(), 256u);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(h1, h1.lowercaseString());
    const px::Data back = key->privateRaw(px::crypto::dataFromHex(h1)).data;
    ASSERT_EQ(back.length(), 128u);
    EXPECT_EQ(back.subdataWithRange({120, 8}).toStdString(), "0123abcd");
    EXPECT_EQ(back.bytes()[0], 0);
}

TEST_F(KIRUEncryptTest, KeyLoadingFromFileAndFailures) {
    const px::String path = px::storage::FileManager::libraryPath() + "/login_cert.cer";
    px::storage::FileManager::defaultManager()->createFileAtPath(path, px::Data::fromUtf8(certificateText()));
    auto fromFile = RSA::initWithCertFilePath(path);
    EXPECT_FALSE(fromFile->publicKey());
    fromFile->syncPublicKey();
    ASSERT_TRUE(fromFile->publicKey());
    EXPECT_FALSE(fromFile->encryptToString("x").isNil());

    const struct {
        const char* what;
        px::Value info;
    } bad[] = {
        {"not a text", px::Value(42)},
        {"not Base64", px::Value("***")},
        {"not a certificate", px::Value(px::Base64::encode(px::Data::fromString("hello world")))},
    };
    for (const auto& c : bad) {
        auto rsa = RSA::create();
        rsa->syncPublicKeyWithInfo(c.info);
        EXPECT_FALSE(rsa->publicKey()) << c.what;
        EXPECT_TRUE(rsa->encryptToString("x").isNil()) << c.what;
        EXPECT_TRUE(rsa->stringByEncryptedNoPaddingWith("x").isNil()) << c.what;
    }
    auto missing = RSA::initWithCertFilePath(px::storage::FileManager::libraryPath() + "/none.cer");
    missing->syncPublicKey();
    EXPECT_FALSE(missing->publicKey());
    auto noPath = RSA::create();
    noPath->syncPublicKey();
    EXPECT_FALSE(noPath->publicKey());
    EXPECT_EQ(RSA::base64forData(px::Data::fromString("ab")), "YWI=");
}

TEST_F(KIRUEncryptTest, AesUnderTextKeys) {
    using namespace KIRUAESAdditions;
    // Expected texts made with openssl enc -aes-128-cbc -nopad (key and IV as their bytes,
    // zero-filled to 16).
    EXPECT_EQ(
        kiru_AES128EncryptWithKey(px::Data::fromString("account library!"), "0123456789abcdef", "fedcba9876543210")
            .utf8String(),
        "HJ3nnYGAKSXtcm9CecLVUA==");
    EXPECT_EQ(kiru_AES128EncryptWithKey(px::Data::fromString(std::string(32, 'A')), "short", "iv").utf8String(),
              "bWU3V5CVFKtvY1LUj6o7IVF3NSizJRIwN5Py09DUtpA=");
    // A key longer than 16 bytes is cut.
    EXPECT_EQ(
        kiru_AES128EncryptWithKey(px::Data::fromString("account library!"), "0123456789abcdefXYZ", "fedcba9876543210")
            .utf8String(),
        "HJ3nnYGAKSXtcm9CecLVUA==");
    // Decryption also answers Base64 text.
    const px::Data cipher = px::Base64::decode("HJ3nnYGAKSXtcm9CecLVUA==");
    EXPECT_EQ(px::Base64::decode(kiru_AES128DecryptWithKey(cipher, "0123456789abcdef", "fedcba9876543210").utf8String())
                  .toStdString(),
              "account library!");
    EXPECT_TRUE(kiru_AES128EncryptWithKey(px::Data::fromString(std::string(15, 'a')), "k", "i").isNil());
    EXPECT_EQ(kiru_AES128EncryptWithKey(px::Data::fromString(std::string(16, 'a')), "k", "i").length(), 24u);
    EXPECT_EQ(kiru_formatWithData(cipher), cipher);
}

}  // namespace
}  // namespace qxw
