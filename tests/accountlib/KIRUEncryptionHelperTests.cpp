// The login certificate's download and checks, RSA parameter encryption, the reply key's AES,
// the 32-byte-key AES, the device-local key and the scrambler.
#include <atomic>

#include <gtest/gtest.h>

#include <px/base/Base64.h>
#include <px/base/Json.h>
#include <px/crypto/Digest.h>
#include <px/crypto/Rsa.h>
#include <px/crypto/X509Certificate.h>
#include <px/dispatch/Queue.h>
#include <px/storage/FileManager.h>

#include "AccountTestSupport.h"
#include "accountlib/Encrypt/KIRUEncryptionHelper.h"
#include "accountlib/Encrypt/KIRUEncryptorAES.h"
#include "accountlib/Manager/KIRUMainManager.h"

namespace qxw {
namespace {

using sandbox::AccountRoutes;

std::shared_ptr<px::crypto::RsaKey> loginPrivateKey() {
    return px::crypto::RsaKey::privateKeyFromData(
        px::storage::FileManager::defaultManager()->contentsAtPath(sandbox::Server::loginPrivateKeyPath()));
}

px::String loginCertText() {
    return px::Base64::encode(
        px::storage::FileManager::defaultManager()->contentsAtPath(sandbox::Server::loginCertificateDerPath()),
        px::Base64::LineLength64);
}

// The pieces of an encrypted parameter block, each decrypted with the sandbox's key.
std::vector<px::String> decryptPieces(const px::String& userinfo) {
    std::vector<px::String> out;
    auto key = loginPrivateKey();
    const px::Value list = px::JSONSerialization::JSONObjectWithData(px::Base64::decode(userinfo));
    for (const px::Value& p : list.array())
        out.push_back(key->decrypt(px::Base64::decode(p.string())).data.utf8String());
    return out;
}

class KIRUEncryptionHelperTest : public testsupport::AccountServerTest {
protected:
    std::shared_ptr<KIRUEncryptionHelper> helper() { return KIRUEncryptionHelper::sharedInstance(); }
    // Runs the blocking download on a background queue, as the login service does.
    bool fetch(const px::String& path) {
        std::atomic<int> result{-1};
        auto h = helper();
        px::dispatch::Queue::global()->async([h, path, &result] { result = h->fetchLoginCert(path) ? 1 : 0; });
        EXPECT_TRUE(runUntil([&] { return result.load() >= 0; }, 60));
        return result.load() == 1;
    }
};

TEST_F(KIRUEncryptionHelperTest, ReplyKeyAes) {
    auto h = helper();
    const px::String k1 = h->getAESKey();
    EXPECT_EQ(k1.length(), 16u);
    EXPECT_EQ(h->getAESKey(), k1);
    for (char c : k1.utf8()) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << k1;
    EXPECT_NE(KIRUEncryptionHelper::random32String(), KIRUEncryptionHelper::random32String());

    // Expected texts made with openssl enc -aes-128-cbc -nopad, key "K3yForReplies012", IV its
    // reverse, the text space-padded to 16.
    h->setAESKey("K3yForReplies012");
    EXPECT_EQ(h->AES128Encrypt("abc"), "RnvL0hOYbdOmeKnbrHhjAw==");
    EXPECT_EQ(h->AES128Decrypt("RnvL0hOYbdOmeKnbrHhjAw=="), "abc             ");
    EXPECT_EQ(h->AES128Encrypt("0123456789abcdef"), "Qu4Mwnv8pRZlVDwzBMgZDg==");
    EXPECT_TRUE(h->AES128Decrypt("not base64 of blocks").isNil());

    // Each launch has its own key.
    ts().relaunch();
    EXPECT_NE(KIRUEncryptionHelper::sharedInstance()->getAESKey(), "K3yForReplies012");
}

TEST_F(KIRUEncryptionHelperTest, AesWith32ByteKeys) {
    // Expected texts made with openssl enc -aes-256-cbc (PKCS#7), key and IV zero-filled or cut.
    EXPECT_EQ(px::Base64::encode(KIRUEncryptorAES::encryptStringKeyStringIvString("{\"a\":1}", "short", "iv")),
              "0L0g/pzZefFXA00FSdzWmQ==");
    EXPECT_EQ(px::Base64::encode(KIRUEncryptorAES::encryptStringKeyStringIvString(
                  "hello", "0123456789abcdef0123456789abcdefXYZ", "iv")),
              "W10LW+ISKXcB+iLQ3RxoZg==");
    const px::Value obj = KIRUEncryptorAES::decryptObjectFromDataKeyStringIvString(
        px::Base64::decode("0L0g/pzZefFXA00FSdzWmQ=="), "short", "iv");
    EXPECT_EQ(obj["a"].intValue(), 1);
    EXPECT_TRUE(
        KIRUEncryptorAES::decryptDataKeyStringIvString(px::Data::fromString("0123456789abcdef"), "k", "i").isNil());
    EXPECT_EQ(KIRUEncryptorAES::generateIv().length(), 16u);
    EXPECT_NE(KIRUEncryptorAES::generateIv(), KIRUEncryptorAES::generateIv());
}

TEST_F(KIRUEncryptionHelperTest, LocalPdataStaysWithTheAppAndDevice) {
    const px::Data sealed = KIRUEncryptorAES::encryptedLocalPdata("ptoken-secret");
    ASSERT_FALSE(sealed.isNil());
    EXPECT_EQ(sealed.length(), 16u);
    EXPECT_EQ(KIRUEncryptorAES::decryptedLocalPtoken(sealed), "ptoken-secret");
    // The key is built again after a relaunch from the same app and device id.
    ts().relaunch();
    EXPECT_EQ(KIRUEncryptorAES::decryptedLocalPtoken(sealed), "ptoken-secret");
    // The key is md5(bundle id + device id) (32 key bytes, IV its reverse's first 16).
    const std::string src = std::string("com.tulvan.testhost") + KIRUMainManager::sharedManager()->KIRUCUID().utf8();
    const std::string md5 = px::crypto::md5(px::Data::fromString(src)).hexString().utf8();
    const std::string iv(md5.rbegin(), md5.rbegin() + 16);
    EXPECT_EQ(KIRUEncryptorAES::decryptDataKeyStringIvString(sealed, md5, iv), "ptoken-secret");
}

TEST_F(KIRUEncryptionHelperTest, ParameterPiecesStayWithinTheKey) {
    auto h = helper();
    const px::String cert = loginCertText();
    // 130 characters of ASCII JSON: pieces of 64, 64 and 2.
    const px::String json = "{\"k\":\"" + px::String(std::string(122, 'x')) + "\"}";
    ASSERT_EQ(json.length(), 130u);
    auto pieces =
        decryptPieces(h->encryptParamInfoCert(px::Dictionary{{"k", px::String(std::string(122, 'x'))}}, cert));
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].length(), 64u);
    EXPECT_EQ(pieces[1].length(), 64u);
    EXPECT_EQ(pieces[2], "\"}");
    EXPECT_EQ(pieces[0] + pieces[1] + pieces[2], json);

    // Wide characters: every piece within 116 bytes, no character split, the whole text kept.
    const px::String wide = "中文密码😀中文密码😀中文密码😀中文密码😀中文密码😀中文密码😀中文密码😀中文密码😀中文密码😀";
    const px::Dictionary params{{"password", wide}, {"key", "K"}};
    pieces = decryptPieces(h->encryptParamInfoCert(params, cert));
    ASSERT_GE(pieces.size(), 2u);
    px::String joined = px::String::empty();
    for (const auto& p : pieces) {
        EXPECT_FALSE(p.isNil());
        EXPECT_LE(p.utf8Length(), 116u);
        EXPECT_LE(p.length(), 64u);
        joined += p;
    }
    EXPECT_EQ(px::JSONSerialization::JSONObjectWithString(joined)["password"].string(), wide);

    // From the certificate file too; nothing without one.
    const px::String path = KIRUEncryptionHelper::loginCertPath();
    KIRUEncryptionHelper::createFileIfNotExist(path);
    px::storage::FileManager::defaultManager()->createFileAtPath(path, px::Data::fromUtf8(cert));
    EXPECT_EQ(decryptPieces(h->encryptParamInfoCertFilePath(px::Dictionary{{"a", "b"}}, path)),
              std::vector<px::String>{"{\"a\":\"b\"}"});
    EXPECT_TRUE(h->encryptParamInfoCertFilePath(px::Dictionary{{"a", "b"}}, path + ".none").isNil());
    EXPECT_TRUE(h->encryptParamInfoCert(px::Value(), cert).isNil());
    EXPECT_TRUE(h->encryptParamInfoCert(px::Dictionary{{"a", "b"}}, "bm90IGEgY2VydA==").isNil());

    // Single strings: PKCS#1 from a file, raw hexadecimal from a text.
    EXPECT_EQ(
        loginPrivateKey()->decrypt(px::Base64::decode(h->encryptStringCertFilePath("pw", path))).data.utf8String(),
        "pw");
    const px::String hex = h->encryptStringCert("dcba", cert);
    ASSERT_EQ(hex.length(), 256u);
    EXPECT_EQ(loginPrivateKey()->privateRaw(px::crypto::dataFromHex(hex)).data.subdataWithRange({124, 4}).toStdString(),
              "dcba");
}

TEST_F(KIRUEncryptionHelperTest, SavedCertificateKeepsTheBase64Lines) {
    const px::String path = px::storage::FileManager::libraryPath() + "/kiru/x/cert.cer";
    KIRUEncryptionHelper::saveCertCertFilePath("-----BEGIN CERTIFICATE-----\nAAAA\nBBBB\n-----END CERTIFICATE-----\n",
                                               path);
    EXPECT_EQ(px::storage::FileManager::defaultManager()->contentsAtPath(path).toStdString(), "\nAAAA\nBBBB\n");
    KIRUEncryptionHelper::saveCertCertFilePath("", path + "2");
    EXPECT_FALSE(KIRUEncryptionHelper::sharedInstance()->certExistedByFilePath(path + "2"));
    EXPECT_FALSE(KIRUEncryptionHelper::sharedInstance()->certExistedByFilePath(px::String()));
}

TEST_F(KIRUEncryptionHelperTest, DownloadsATrustedCertificateOverHttps) {
    const px::String path = KIRUEncryptionHelper::loginCertPath();
    EXPECT_FALSE(helper()->loginCertUsableAtPath(path));
    ASSERT_TRUE(fetch(path));
    EXPECT_TRUE(helper()->certExistedByFilePath(path));
    EXPECT_TRUE(helper()->loginCertUsableAtPath(path));
    EXPECT_EQ(accountRoutes().certRequests(), 1);
    EXPECT_EQ(accountRoutes().log().back(), "GET passport.acct.sandbox.test /sslcrypt/get_last_cert");
    EXPECT_TRUE(server().server().plainRequestLog().empty());
    // The saved file is the certificate the sandbox holds.
    const px::Data der =
        px::Base64::decode(px::storage::FileManager::defaultManager()->contentsAtPath(path).utf8String(),
                           px::Base64::IgnoreUnknownCharacters);
    EXPECT_EQ(der,
              px::storage::FileManager::defaultManager()->contentsAtPath(sandbox::Server::loginCertificateDerPath()));

    // Past its end date the certificate is no longer used.
    auto cert = px::crypto::X509Certificate::fromData(der);
    ts().useMockClock(cert->notAfter().timeIntervalSince1970() + 60);
    EXPECT_FALSE(helper()->loginCertUsableAtPath(path));
}

TEST_F(KIRUEncryptionHelperTest, DownloadRetriesAndRefusesUntrustedCertificates) {
    const px::String path = KIRUEncryptionHelper::loginCertPath();
    const struct {
        const char* what;
        AccountRoutes::CertFault fault;
        int times;
        bool saved;
        long requests;
    } cases[] = {
        {"two server errors, then the certificate", AccountRoutes::CertFault::ServerError, 2, true, 3},
        {"a truncated answer, then the certificate", AccountRoutes::CertFault::Truncated, 1, true, 2},
        {"server errors throughout", AccountRoutes::CertFault::ServerError, -1, false, 3},
        {"an expired certificate", AccountRoutes::CertFault::Expired, -1, false, 3},
        {"a self-signed certificate", AccountRoutes::CertFault::SelfSigned, -1, false, 3},
    };
    long before = 0;
    for (const auto& c : cases) {
        px::storage::FileManager::defaultManager()->removeItemAtPath(path);
        accountRoutes().setCertFault(c.fault, c.times);
        EXPECT_EQ(fetch(path), c.saved) << c.what;
        EXPECT_EQ(helper()->certExistedByFilePath(path), c.saved) << c.what;
        EXPECT_EQ(accountRoutes().certRequests() - before, c.requests) << c.what;
        before = accountRoutes().certRequests();
        accountRoutes().setCertFault(AccountRoutes::CertFault::None);
    }
}

TEST_F(KIRUEncryptionHelperTest, Scrambler) {
    // Hand-computed with the test key "qxsandbx": each byte XOR its key byte.
    EXPECT_EQ(KIRUEncryptionHelper::xorEncryptedString("hello"), "GR0fDQE=");
    EXPECT_EQ(KIRUEncryptionHelper::xorDecryptedString("GR0fDQE="), "hello");
    // A byte equal to its key byte passes unchanged.
    EXPECT_EQ(px::Base64::decode(KIRUEncryptionHelper::xorEncryptedString("qa")).toStdString(), "q\x19");
    EXPECT_EQ(KIRUEncryptionHelper::xorDecryptedString(KIRUEncryptionHelper::xorEncryptedString("account-42")),
              "account-42");
    // Scrambled bytes of wide characters are no UTF-8 text: nothing.
    EXPECT_TRUE(KIRUEncryptionHelper::xorEncryptedString("账户").isNil());
    EXPECT_TRUE(KIRUEncryptionHelper::xorEncryptedString("").isNil());
    EXPECT_TRUE(KIRUEncryptionHelper::xorDecryptedString("").isNil());
}

}  // namespace
}  // namespace qxw
