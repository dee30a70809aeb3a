// Token sets per user in the keychain, the fingerprint-payment code, the offline pay code and the
// offline check value.
#include <gtest/gtest.h>

#include <px/base/Date.h>
#include <px/crypto/Digest.h>
#include <px/storage/Keychain.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/TestSession.h>

#include "OTPTestSupport.h"
#include "security/Logic/CheckTokenManager/TulvanWalletOfflineCheckTokenManager.h"
#include "security/Logic/OTPManager/OTP/QXWalletSoftToken.h"
#include "security/Logic/OTPManager/QXWalletOTPManager.h"
#include "security/Logic/OTPManager/QXWalletOfflineBScanCOTPManager.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"
#include "security/Utils/SystemInfo/QXWalletSystemInfo.h"

using namespace qxw;
using px::String;

namespace {

constexpr const char* kToken = "walletotp|1|SN-42|3132333435363738393031323334353637383930|1|d6|20991231|30";
constexpr const char* kUid = "uid-42";

// A keychain that keeps nothing.
class ForgetfulKeychain : public px::storage::Keychain {
public:
    ForgetfulKeychain() = default;
    px::storage::OSStatus addItem(const px::storage::KeychainClient&, px::storage::KeychainItem) override {
        return px::storage::errSecSuccess;
    }
    px::storage::OSStatus copyMatching(const px::storage::KeychainClient&, const px::storage::KeychainMatch&,
                                       px::storage::KeychainItem*) const override {
        return px::storage::errSecItemNotFound;
    }
    px::storage::OSStatus copyAllMatching(const px::storage::KeychainClient&, const px::storage::KeychainMatch&,
                                          std::vector<px::storage::KeychainItem>* out) const override {
        if (out) out->clear();
        return px::storage::errSecItemNotFound;
    }
    px::storage::OSStatus updateItems(const px::storage::KeychainClient&, const px::storage::KeychainMatch&,
                                      const px::storage::KeychainChanges&) override {
        return px::storage::errSecItemNotFound;
    }
    px::storage::OSStatus deleteItems(const px::storage::KeychainClient&, const px::storage::KeychainMatch&) override {
        return px::storage::errSecItemNotFound;
    }
};

class OTPManagerTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        source_ = testsupport::FakeOTPLoginSource::installForUid(session(), kUid);
    }
    static String keychainValue(const String& service, const String& account) {
        return px::storage::KeychainQuery::passwordForServiceAccount(service, account);
    }
    static String current(const String& uid = kUid) { return QXWalletOTPManager::storageAccount(uid); }
    static String older(const String& uid = kUid) { return QXWalletOTPManager::storageAccount(uid, false); }
    static String storedFingerprintToken() {
        return QXWalletOTPManager::qxWalletGetOTPTokenKeyChainSeedKeyChainKey(
            kQXWalletTokenStorageKeyChainToken, kQXWalletTokenStorageKeyChainSeed, kQXWalletTokenStorageKeyChainKey);
    }
    // Every user default whose key starts with one of the storage services.
    static std::vector<String> storageDefaults() {
        std::vector<String> keys;
        auto all = px::storage::UserDefaults::standardUserDefaults()->dictionaryRepresentation();
        for (const auto& [key, value] : all)
            if (key.hasPrefix("QXWalletTokenStorage")) keys.push_back(key);
        return keys;
    }
    std::shared_ptr<testsupport::FakeOTPLoginSource> source_;
};

TEST_F(OTPManagerTest, ScramblingRoundTripsAndIgnoresNonHex) {
    const String key = "k3y";
    for (const char* text : {"walletotp|1|SN", "中文 token", "x"}) {
        const String hex = QXWalletOTPManager::xorEncryptForPlainTextKey(text, key);
        EXPECT_EQ(QXWalletOTPManager::xorDecryptForEncryptionKey(hex, key), String(text));
    }
    // A byte equal to the key character it meets scrambles to "00".
    EXPECT_EQ(QXWalletOTPManager::xorEncryptForPlainTextKey("kab", "kxx"), String("00191a"));
    EXPECT_EQ(QXWalletOTPManager::xorDecryptForEncryptionKey("not hex", key), String("not hex"));
    EXPECT_EQ(QXWalletOTPManager::xorDecryptForEncryptionKey("", key), String(""));
}

TEST_F(OTPManagerTest, SavedTokenReadsBackAndLivesOnlyInTheKeychain) {
    ASSERT_TRUE(QXWalletOTPManager::qxWalletSaveOTPTokenUid(kToken, ""));  // "": the current user
    EXPECT_EQ(storedFingerprintToken(), String(kToken));
    EXPECT_TRUE(current().hasSuffix(QXWalletSystemInfo::shareSystemInfo()->bundleId()));
    const String token = keychainValue(kQXWalletTokenStorageKeyChainToken, current());
    const String key = keychainValue(kQXWalletTokenStorageKeyChainKey, current());
    EXPECT_FALSE(token.isEmpty());
    EXPECT_FALSE(token.containsString("SN-42"));  // encrypted, scrambled
    EXPECT_EQ(TulvanWalletEncrypt::safePayLocalDecrypt(key).length(), 32u);
    EXPECT_TRUE(storageDefaults().empty());
    // A fresh random key and seed on every save.
    ASSERT_TRUE(QXWalletOTPManager::qxWalletSaveOTPTokenUid(kToken, kUid));
    EXPECT_NE(keychainValue(kQXWalletTokenStorageKeyChainKey, current()), key);
    EXPECT_EQ(storedFingerprintToken(), String(kToken));
    // Another user sees nothing.
    source_->loginInfo = px::Dictionary{{"uid", "someone-else"}};
    EXPECT_EQ(storedFingerprintToken(), String());
}

TEST_F(OTPManagerTest, WithoutAUserNothingIsWritten) {
    source_->loginInfo = px::Dictionary{{"uid", px::Value::null()}};
    EXPECT_EQ(QXWalletOTPManager::getUid(), String());
    EXPECT_FALSE(QXWalletOTPManager::qxWalletSaveOTPTokenUid(kToken, String()));
    std::vector<px::Dictionary> items =
        px::storage::KeychainQuery::accountsForService(kQXWalletTokenStorageKeyChainToken);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(QXWalletOTPManager::qxWalletGetOTPInfo(), px::Value());
}

TEST_F(OTPManagerTest, UserIdComesFromTheHostThenTheMainManager) {
    source_->loginInfo = px::Dictionary{{"uid", 1234}};
    EXPECT_EQ(QXWalletOTPManager::getUid(), String("1234"));
    EXPECT_EQ(QXWalletOfflineBScanCOTPManager::getUid(), String("1234"));
    source_->loginInfo = px::Value();  // answers, without a dictionary
    source_->ownUid = "own";
    EXPECT_EQ(QXWalletOTPManager::getUid(), String());
    source_->loginInfo = std::nullopt;  // the host delegate does not answer
    EXPECT_EQ(QXWalletOTPManager::getUid(), String("own"));
    EXPECT_EQ(QXWalletOfflineBScanCOTPManager::getUid(), String());
    session().provide<QXWalletOTPLoginSource>(nullptr);
    EXPECT_EQ(QXWalletOTPManager::getUid(), String());
}

TEST_F(OTPManagerTest, OlderAccountItemsMoveToTheCurrentAccount) {
    ASSERT_TRUE(QXWalletOTPManager::qxWalletSaveOTPTokenUid(kToken, kUid));
    for (const char* service :
         {kQXWalletTokenStorageKeyChainToken, kQXWalletTokenStorageKeyChainSeed, kQXWalletTokenStorageKeyChainKey}) {
        const String value = keychainValue(service, current());
        ASSERT_TRUE(px::storage::KeychainQuery::setPasswordForServiceAccount(value, service, older()));
        ASSERT_TRUE(px::storage::KeychainQuery::deletePasswordForServiceAccount(service, current()));
    }
    EXPECT_EQ(storedFingerprintToken(), String(kToken));
    for (const char* service :
         {kQXWalletTokenStorageKeyChainToken, kQXWalletTokenStorageKeyChainSeed, kQXWalletTokenStorageKeyChainKey}) {
        EXPECT_FALSE(keychainValue(service, current()).isEmpty()) << service;
        EXPECT_TRUE(keychainValue(service, older()).isNil()) << service;
    }
    EXPECT_TRUE(storageDefaults().empty());
}

// A current-account set missing any one of its three items is not used: the older account's
// whole set is, and replaces what was there.
TEST_F(OTPManagerTest, ACurrentSetMissingAnItemGivesWayToTheOlderAccount) {
    const char* services[] = {kQXWalletTokenStorageKeyChainToken, kQXWalletTokenStorageKeyChainSeed,
                              kQXWalletTokenStorageKeyChainKey};
    for (const char* missing : services) {
        ASSERT_TRUE(QXWalletOTPManager::qxWalletSaveOTPTokenUid(kToken, kUid));
        std::vector<String> saved;
        for (const char* service : services) {
            saved.push_back(keychainValue(service, current()));
            ASSERT_TRUE(px::storage::KeychainQuery::setPasswordForServiceAccount(saved.back(), service, older()));
            ASSERT_TRUE(px::storage::KeychainQuery::setPasswordForServiceAccount("left-over", service, current()));
        }
        ASSERT_TRUE(px::storage::KeychainQuery::deletePasswordForServiceAccount(missing, current()));
        EXPECT_EQ(storedFingerprintToken(), String(kToken)) << missing;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(keychainValue(services[i], current()), saved[i]) << missing << " " << services[i];
            EXPECT_TRUE(keychainValue(services[i], older()).isNil()) << missing << " " << services[i];
        }
    }
}

TEST_F(OTPManagerTest, ALegacyUserDefaultCopyIsMovedIntoTheKeychain) {
    ASSERT_TRUE(QXWalletOTPManager::qxWalletSaveOTPTokenUid(kToken, kUid));
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    for (const char* service :
         {kQXWalletTokenStorageKeyChainToken, kQXWalletTokenStorageKeyChainSeed, kQXWalletTokenStorageKeyChainKey}) {
        defaults->setObjectForKey(keychainValue(service, current()), String(service) + current());
        px::storage::KeychainQuery::deletePasswordForServiceAccount(service, current());
    }
    EXPECT_EQ(storedFingerprintToken(), String(kToken));
    EXPECT_TRUE(storageDefaults().empty());
    EXPECT_FALSE(keychainValue(kQXWalletTokenStorageKeyChainSeed, current()).isEmpty());
}

TEST_F(OTPManagerTest, AKeychainThatKeepsNothingFailsTheSave) {
    session().provide<px::storage::Keychain>(std::make_shared<ForgetfulKeychain>());
    EXPECT_FALSE(QXWalletOTPManager::qxWalletSaveOTPTokenUid(kToken, kUid));
    EXPECT_TRUE(storageDefaults().empty());
    EXPECT_FALSE(QXWalletOTPManager::qxWalletIsExistOTPInfo());
}

TEST_F(OTPManagerTest, DamagedItemsReadAsAbsent) {
    ASSERT_TRUE(QXWalletOTPManager::qxWalletSaveOTPTokenUid(kToken, kUid));
    const String seed = keychainValue(kQXWalletTokenStorageKeyChainSeed, current());
    px::storage::KeychainQuery::setPasswordForServiceAccount("AAAA", kQXWalletTokenStorageKeyChainSeed, current());
    EXPECT_EQ(storedFingerprintToken(), String());
    px::storage::KeychainQuery::setPasswordForServiceAccount(seed, kQXWalletTokenStorageKeyChainSeed, current());
    px::storage::KeychainQuery::setPasswordForServiceAccount(TulvanWalletEncrypt::safePayLocalEncrypt("short"),
                                                             kQXWalletTokenStorageKeyChainKey, current());
    EXPECT_EQ(storedFingerprintToken(), String());
}

TEST_F(OTPManagerTest, ServerTokenIsDecryptedCheckedAndCodesAreEncrypted) {
    EXPECT_FALSE(QXWalletOTPManager::qxWalletSaveOTPInfoUid("garbage", kUid));
    EXPECT_FALSE(
        QXWalletOTPManager::qxWalletSaveOTPInfoUid(TulvanWalletEncrypt::safePayEncrypt("walletotp|1|SN"), kUid));
    ASSERT_TRUE(QXWalletOTPManager::qxWalletSaveOTPInfoUid(TulvanWalletEncrypt::safePayEncrypt(kToken), kUid));
    EXPECT_TRUE(QXWalletOTPManager::qxWalletIsExistOTPInfo());
    px::storage::UserDefaults::standardUserDefaults()->setDoubleForKey(-30.0, kQXWalletSoftTokenSyncTimeKey);
    const px::Value info = QXWalletOTPManager::qxWalletGetOTPInfo();
    ASSERT_TRUE(info.isDictionary());
    EXPECT_EQ(TulvanWalletEncrypt::safePayDecrypt(info[kQXWalletOTPInfoSerialNum].string()), String("SN-42"));
    auto token = QXWalletSoftToken::create();
    ASSERT_TRUE(token->qxWalletLoadFromSecureString(kToken));
    EXPECT_EQ(TulvanWalletEncrypt::safePayDecrypt(info[kQXWalletOTPInfoTokenCode].string()),
              token->qxWalletGetCurrentCode(-30));
}

TEST_F(OTPManagerTest, CleaningRemovesBothAccountsOfTheCurrentUserOnly) {
    ASSERT_TRUE(QXWalletOTPManager::qxWalletSaveOTPTokenUid(kToken, kUid));
    ASSERT_TRUE(QXWalletOTPManager::qxWalletSaveOTPTokenUid(kToken, "other"));
    px::storage::KeychainQuery::setPasswordForServiceAccount("old", kQXWalletTokenStorageKeyChainToken, older());
    QXWalletOTPManager::qxwalletCleanOTPInfo();
    EXPECT_FALSE(QXWalletOTPManager::qxWalletIsExistOTPInfo());
    EXPECT_TRUE(keychainValue(kQXWalletTokenStorageKeyChainToken, older()).isNil());
    EXPECT_FALSE(keychainValue(kQXWalletTokenStorageKeyChainToken, current("other")).isEmpty());
}

class OfflineCodeTest : public OTPManagerTest {};

TEST_F(OfflineCodeTest, ScramblingFollowsRotationAddendAndPermutation) {
    // Worked by hand with the repository's permutation "351624" (position i + 1 takes the
    // character at that digit's position).
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        // Digit 0 at position 3: no rotation; 4..14 each plus "123"[k mod 3]; then 1..6 exchanged.
        {"123045678901234", "107293580213546"},
        // Digit 3: positions 4..14 rotated right by three places first.
        {"987312345678901", "938887800033366"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QXWalletOfflineBScanCOTPManager::qxWalletBScanCEncryptCode(c.in), String(c.out)) << c.in;
    for (const char* bad : {"12304567890123", "1230456789012345", "12304567890123a", ""})
        EXPECT_EQ(QXWalletOfflineBScanCOTPManager::qxWalletBScanCEncryptCode(bad), String()) << bad;
    EXPECT_EQ(QXWalletOfflineBScanCOTPManager::qxWalletBScanCEncryptCode(String()), String());
}

TEST_F(OfflineCodeTest, OfflineTokenGivesAFifteenDigitCode) {
    EXPECT_EQ(QXWalletOfflineBScanCOTPManager::qxWalletGetOTPTokenCode(), String());
    const String offline = "walletotp|1|123456789|3132333435363738393031323334353637383930|1|d6|20991231|30";
    ASSERT_TRUE(QXWalletOfflineBScanCOTPManager::qxWalletSaveOTPInfo(TulvanWalletEncrypt::safePayEncrypt(offline)));
    EXPECT_TRUE(QXWalletOfflineBScanCOTPManager::qxWalletIsExistOTPTokenCode());
    EXPECT_FALSE(QXWalletOTPManager::qxWalletIsExistOTPInfo());  // the fingerprint set is separate
    auto token = QXWalletSoftToken::create();
    ASSERT_TRUE(token->qxWalletLoadFromSecureString(offline));
    const String expected =
        QXWalletOfflineBScanCOTPManager::qxWalletBScanCEncryptCode(token->qxWalletGetCurrentCode(0) + "123456789");
    EXPECT_EQ(expected.length(), 15u);
    EXPECT_EQ(QXWalletOfflineBScanCOTPManager::qxWalletGetOTPTokenCode(), expected);
    QXWalletOfflineBScanCOTPManager::qxwalletCleanOTPInfo();
    EXPECT_FALSE(QXWalletOfflineBScanCOTPManager::qxWalletIsExistOTPTokenCode());
}

TEST_F(OfflineCodeTest, OfflineSavesNeedTheHostsUser) {
    source_->loginInfo = std::nullopt;
    source_->ownUid = "own";
    const String offline = "walletotp|1|123456789|3132|1|d6|20991231|30";
    EXPECT_FALSE(QXWalletOfflineBScanCOTPManager::qxWalletSaveOTPInfo(TulvanWalletEncrypt::safePayEncrypt(offline)));
}

TEST_F(OfflineCodeTest, CheckValueMixesTheTimeMarkIntoTheSecret) {
    // The repository's test secret; the mock clock starts on a multiple of 5 s.
    const std::string secret = "SandboxOfflineCheck-TEST-ONLY-26";
    auto expectedAt = [&](long long mark) {
        const std::string w = std::to_string(mark);
        std::string layout;
        std::size_t s = 0;
        for (std::size_t i = 0; i < 42; ++i) layout += (i % 2 == 1 && i < 20) ? w[i / 2] : secret[s++];
        return px::crypto::md5Hex(String(layout));
    };
    const long long now = (long long)px::Date::now().timeIntervalSince1970();
    EXPECT_EQ(TulvanWalletOfflineCheckTokenManager::getSafeToken(), expectedAt(now - now % 5));
    fastForward(4);
    EXPECT_EQ(TulvanWalletOfflineCheckTokenManager::getSafeToken(), expectedAt(now - now % 5));
    fastForward(1);
    EXPECT_EQ(TulvanWalletOfflineCheckTokenManager::getSafeToken(), expectedAt(now + 5 - (now + 5) % 5));
}

}  // namespace
