#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <px/base/Base64.h>
#include <px/base/Log.h>
#include <sandbox/WalletCrypto.h>
#include <px/testing/TestSession.h>

#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/Encrypt/LibPolarssl/encrypt_util.h"

using px::String;
using qxw::TulvanWalletEncrypt;
namespace eu = qxw::encrypt_util;

namespace {

class EncryptTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        server_ = sandbox::WalletCrypto::loadTestKeys();
        ASSERT_TRUE(server_);
    }
    // The session key as the server sees it.
    String serverSessionKey() const { return server_->unwrapSessionKey(TulvanWalletEncrypt::safePayGetPW()); }
    std::shared_ptr<sandbox::WalletCrypto> server_;
};

px::Data frameOf(const String& cipher) { return px::Base64::decode(cipher); }

TEST_F(EncryptTest, FrameIsLittleEndianLengthThenZeroPaddedBlocks) {
    struct Case {
        std::string plain;
        std::size_t cipherBytes;
    };
    for (const Case& c : std::vector<Case>{{"abc", 16},
                                           {std::string(14, 'x'), 16},
                                           {std::string(15, 'x'), 32},
                                           {std::string(16, 'x'), 32},
                                           {"支付", 16}}) {
        SCOPED_TRACE(c.plain);
        String cipher = TulvanWalletEncrypt::safePayEncrypt(String(c.plain));
        px::Data frame = frameOf(cipher);
        ASSERT_EQ(frame.length(), 8 + c.cipherBytes);
        uint64_t length = 0;
        for (int i = 0; i < 8; ++i) length |= uint64_t(frame.bytes()[i]) << (8 * i);
        EXPECT_EQ(length, c.plain.size());
        EXPECT_EQ(TulvanWalletEncrypt::safePayDecrypt(cipher).utf8(), c.plain);
    }
    EXPECT_EQ(TulvanWalletEncrypt::safePayEncrypt("abc").length(), 32u);
}

TEST_F(EncryptTest, SessionFieldsReadByTheServerAfterUnwrappingTheKey) {
    String pw = TulvanWalletEncrypt::safePayGetPW();
    EXPECT_EQ(pw.length(), 344u);
    EXPECT_NE(pw, TulvanWalletEncrypt::safePayGetPW());  // random padding
    String key = server_->unwrapSessionKey(pw);
    ASSERT_EQ(key.length(), 32u);
    for (char ch : key.utf8()) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << key;
    EXPECT_EQ(key, serverSessionKey());  // one key for the launch

    String cookie = "QXUSS=abc%2Bdef; 登录";
    EXPECT_EQ(sandbox::WalletCrypto::decrypt(TulvanWalletEncrypt::safePayEncrypt(cookie), key), cookie);
    // And the other way: what the server encrypts with the session key, the SDK reads.
    EXPECT_EQ(TulvanWalletEncrypt::safePayDecrypt(sandbox::WalletCrypto::encrypt("卡号 6222", key)), "卡号 6222");
}

TEST_F(EncryptTest, AnswerFieldsUnderTheLocalKeyBothWays) {
    String ec = server_->encryptWithLocalKey("6222 **** 1234");
    EXPECT_EQ(TulvanWalletEncrypt::safePayLocalDecrypt(ec), "6222 **** 1234");
    EXPECT_EQ(server_->decryptWithLocalKey(TulvanWalletEncrypt::safePayLocalEncrypt("otp-seed")), "otp-seed");
    // The other key never reads it.
    EXPECT_NE(TulvanWalletEncrypt::safePayDecrypt(ec), "6222 **** 1234");
    EXPECT_NE(TulvanWalletEncrypt::safePayLocalDecrypt(TulvanWalletEncrypt::safePayEncrypt("x1")), "x1");
}

TEST_F(EncryptTest, AbsentEmptyAndBrokenInputs) {
    for (auto f : {&TulvanWalletEncrypt::safePayEncrypt, &TulvanWalletEncrypt::safePayDecrypt,
                   &TulvanWalletEncrypt::safePayLocalEncrypt, &TulvanWalletEncrypt::safePayLocalDecrypt}) {
        EXPECT_TRUE(f(String()).isNil());
        EXPECT_TRUE(f(String::empty()).isNil());
    }
    auto decrypted = [](const std::vector<uint8_t>& frame) {
        return TulvanWalletEncrypt::safePayDecrypt(px::Base64::encode(px::Data(frame)));
    };
    std::vector<uint8_t> frame = frameOf(TulvanWalletEncrypt::safePayEncrypt("hello")).vec();
    // Not Base64, a frame shorter than 8 bytes, a cipher part that is not whole blocks,
    // a length prefix above the data.
    EXPECT_EQ(TulvanWalletEncrypt::safePayDecrypt("not base64!"), "");
    EXPECT_EQ(decrypted({1, 2, 3}), "");
    EXPECT_EQ(decrypted(std::vector<uint8_t>(frame.begin(), frame.end() - 1)), "");
    std::vector<uint8_t> longer = frame;
    longer[0] = 17;
    EXPECT_EQ(decrypted(longer), "");
    EXPECT_EQ(decrypted(frame), "hello");
    EXPECT_EQ(eu::my_aes_cbc_decrypt(frame.data() + 8, 15, frame.data(), 16, eu::randomKey()),
              eu::kEncryptBadCipherLength);
    // Plain bytes that are not UTF-8 give nil.
    EXPECT_TRUE(
        TulvanWalletEncrypt::safePayDecrypt(sandbox::WalletCrypto::encrypt(String("\xff\xfe"), serverSessionKey()))
            .isNil());
}

TEST_F(EncryptTest, LimitsOfTheFixedBuffers) {
    EXPECT_FALSE(TulvanWalletEncrypt::safePayEncrypt(String(std::string(7662, 'a'))).isEmpty());
    EXPECT_EQ(TulvanWalletEncrypt::safePayEncrypt(String(std::string(7663, 'a'))), "");
    String big = TulvanWalletEncrypt::safePayEncrypt(String(std::string(7662, 'a')));
    EXPECT_EQ(TulvanWalletEncrypt::safePayDecrypt(big).length(), 7662u);

    unsigned char out[16];
    int length = 0;
    EXPECT_EQ(eu::my_aes_cbc_encrypt("fifteen bytes!!", out, &length, 16, eu::randomKey()), eu::kEncryptOutputTooSmall);

    std::vector<String> logged;
    px::log::setSink([&](px::log::Level, const String& m) { logged.push_back(m); });
    unsigned char rsa[512];
    EXPECT_EQ(eu::my_rsa_encrypt(std::string(200, 'k').c_str(), rsa, 512, &length), eu::kEncryptOk);
    EXPECT_EQ(length, 256);
    EXPECT_EQ(eu::my_rsa_encrypt(std::string(201, 'k').c_str(), rsa, 512, &length), eu::kEncryptRsaInputTooLong);
    EXPECT_EQ(eu::my_rsa_encrypt("short", rsa, 255, &length), eu::kEncryptOutputTooSmall);
    px::log::resetSink();
    EXPECT_EQ(logged, (std::vector<String>{"字符串超过了200", "输出缓存太短"}));
}

TEST_F(EncryptTest, PublicKeyDecryptionOfWhatThePrivateKeyMade) {
    String block = server_->privateEncryptBase64(px::Data::fromString("server notice"));
    EXPECT_EQ(eu::my_rsa_decrypt_base64_pub(block), "server notice");
    EXPECT_TRUE(eu::my_rsa_decrypt_base64_pub("AAAA").isNil());
    unsigned char out[64];
    int length = -1;
    EXPECT_EQ(eu::my_rsa_decrypt_pub("%%%", out, sizeof out, &length), eu::kEncryptOk);
    EXPECT_EQ(length, 0);
}

TEST_F(EncryptTest, DigestSeedAndCapitals) {
    EXPECT_EQ(TulvanWalletEncrypt::safePayMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(TulvanWalletEncrypt::safePayMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_TRUE(TulvanWalletEncrypt::safePayMD5(String()).isNil());

    std::set<std::string> seeds;
    for (int i = 0; i < 20; ++i) {
        String seed = TulvanWalletEncrypt::safePaySeed();
        EXPECT_GE(seed.length(), 3u);
        EXPECT_LE(seed.length(), 30u);
        EXPECT_EQ(seed.utf8().find_first_not_of("0123456789"), std::string::npos) << seed;
        seeds.insert(seed.utf8());
    }
    EXPECT_GT(seeds.size(), 1u);

    EXPECT_EQ(TulvanWalletEncrypt::safepayCapitalString("a1`{"), "A1@[");
    EXPECT_EQ(TulvanWalletEncrypt::safepayCapitalString("|}~z"), "\\]^Z");
    EXPECT_EQ(TulvanWalletEncrypt::safepayCapitalString(""), "");
    EXPECT_TRUE(TulvanWalletEncrypt::safepayCapitalString(String()).isNil());
    // Bytes above 0x7F stay as they are, one character each.
    EXPECT_EQ(TulvanWalletEncrypt::safepayCapitalString("é").length(), 2u);
}

TEST_F(EncryptTest, FirstCallersOnSeveralThreadsShareOneKeySet) {
    relaunch();  // nothing made yet in this launch
    std::vector<String> keys(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < keys.size(); ++i)
        threads.emplace_back([&, i] {
            String text = "thread " + std::to_string(i);
            if (TulvanWalletEncrypt::safePayDecrypt(TulvanWalletEncrypt::safePayEncrypt(text)) == text)
                keys[i] = server_->unwrapSessionKey(TulvanWalletEncrypt::safePayGetPW());
        });
    for (auto& t : threads) t.join();
    for (const auto& k : keys) EXPECT_EQ(k, keys[0]);
    EXPECT_EQ(keys[0].length(), 32u);
}

TEST_F(EncryptTest, NewLaunchDrawsANewSessionKey) {
    String before = serverSessionKey();
    relaunch();
    EXPECT_NE(serverSessionKey(), before);
    EXPECT_EQ(server_->decryptWithLocalKey(TulvanWalletEncrypt::safePayLocalEncrypt("kept")), "kept");
}

// A host's own settings in the app's copy of the resource bundle take the place of ours.
class EncryptSettingsTest : public px::testing::SessionTest {
protected:
    void useSettings(const std::string& plist) {
        String dir = ts().bundlePath().utf8() + "/TulvanWallet_Portal.bundle";
        std::filesystem::create_directories(dir.utf8());
        std::ofstream(dir.utf8() + "/security.plist") << plist;
    }
    static std::string plistOf(const std::string& a, const std::string& b) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>localKeyA</key><string>" +
               a + "</string><key>localKeyB</key><string>" + b + "</string></dict></plist>\n";
    }
};

TEST_F(EncryptSettingsTest, LocalKeyOfTheHostsSettings) {
    std::string key = "0123456789abcdefghijklmnopqrstuv";
    useSettings(plistOf(px::Base64::encode(px::Data::fromString(key.substr(0, 5))).utf8(),
                        px::Base64::encode(px::Data::fromString(key.substr(5))).utf8()));
    String cipher = TulvanWalletEncrypt::safePayLocalEncrypt("value");
    EXPECT_EQ(sandbox::WalletCrypto::decrypt(cipher, String(key)), "value");
    // No modulus in these settings: no session key can be wrapped.
    EXPECT_EQ(TulvanWalletEncrypt::safePayGetPW(), "");
    unsigned char out[512];
    int length = 0;
    EXPECT_EQ(eu::my_rsa_encrypt("k", out, 512, &length), eu::kEncryptKeySetupFailed);
}

TEST_F(EncryptSettingsTest, PiecesThatDoNotMakeThirtyTwoCharactersLeaveNoLocalKey) {
    useSettings(plistOf(px::Base64::encode(px::Data::fromString("short")).utf8(), "not*base64"));
    EXPECT_FALSE(eu::hasLocalKey());
    EXPECT_EQ(TulvanWalletEncrypt::safePayLocalEncrypt("value"), "");
    EXPECT_EQ(TulvanWalletEncrypt::safePayLocalDecrypt(TulvanWalletEncrypt::safePayEncrypt("value")), "");
    EXPECT_FALSE(TulvanWalletEncrypt::safePayEncrypt("value").isEmpty());  // the session key is unaffected
}

}  // namespace
