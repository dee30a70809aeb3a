// The soft token: parsing its stored text, the one-time codes (RFC 4226 / RFC 6238 vectors), and
// the clock synchronisation against the sandbox server's time page.
#include <gtest/gtest.h>

#include <px/base/Date.h>
#include <px/crypto/Digest.h>
#include <px/net/TrustStore.h>
#include <sandbox/PaymentRoutes.h>
#include <px/storage/UserDefaults.h>
#include <sandbox/LoopbackServer.h>
#include <px/testing/TestSession.h>

#include <sandbox/FingerprintRoutes.h>
#include "OTPTestSupport.h"
#include "security/Logic/OTPManager/OTP/NSStringHexToBytes.h"
#include "security/Logic/OTPManager/OTP/QXWalletSoftToken.h"

using namespace qxw;
using px::String;

namespace {

constexpr const char* kRfcSecretHex = "3132333435363738393031323334353637383930";  // "12345678901234567890"

String tokenText(const String& model, const String& vendor = "1", const String& step = "30") {
    return String("walletotp|1|SN-0001|") + kRfcSecretHex + "|" + vendor + "|" + model + "|20991231|" + step;
}

class SoftTokenTest : public px::testing::SessionTest {
protected:
    // The token's code for the counter value (the offset makes the mock clock land on it).
    String codeAtCounter(const QXWalletSoftTokenRef& token, int64_t counter, int64_t step = 30) {
        const int64_t now = int64_t(px::Date::now().timeIntervalSince1970());
        return token->qxWalletGetCurrentCode(now - counter * step);
    }
    String codeAtTime(const QXWalletSoftTokenRef& token, int64_t unixTime) {
        const int64_t now = int64_t(px::Date::now().timeIntervalSince1970());
        return token->qxWalletGetCurrentCode(now - unixTime);
    }
    static QXWalletSoftTokenRef loaded(const String& text) {
        auto token = QXWalletSoftToken::create();
        EXPECT_TRUE(token->qxWalletLoadFromSecureString(text));
        return token;
    }
};

TEST_F(SoftTokenTest, SixDigitCodesFollowTheHotpTestVectors) {
    auto token = loaded(tokenText("d6"));
    EXPECT_EQ(token->m_intCodeLength, 6);
    EXPECT_EQ(token->m_SecretLength, 20u);
    EXPECT_EQ(token->qxWalletGetSerialNumber(), String("SN-0001"));
    const char* expected[] = {"755224", "287082", "359152", "969429", "338314",
                              "254676", "287922", "162583", "399871", "520489"};
    for (int counter = 0; counter < 10; ++counter)
        EXPECT_EQ(codeAtCounter(token, counter), String(expected[counter])) << "counter " << counter;
}

TEST_F(SoftTokenTest, EightDigitCodesFollowTheTotpTestVectors) {
    auto token = loaded(tokenText("d8"));
    const struct {
        int64_t time;
        const char* code;
    } vectors[] = {{59, "94287082"},         {1111111109, "07081804"}, {1111111111, "14050471"},
                   {1234567890, "89005924"}, {2000000000, "69279037"}, {20000000000, "65353130"}};
    for (const auto& v : vectors) EXPECT_EQ(codeAtTime(token, v.time), String(v.code)) << "time " << v.time;
}

TEST_F(SoftTokenTest, ModelsOutsideOneToNinetyNineLeaveNoCodeLength) {
    for (const char* model : {"d0", "d100", "x6", ""}) {
        auto token = loaded(tokenText(model));
        EXPECT_EQ(token->m_intCodeLength, 0) << model;
        EXPECT_EQ(codeAtCounter(token, 1), String("0")) << model;
    }
}

TEST_F(SoftTokenTest, TenDigitsAndMoreGiveTheWholeTruncatedValue) {
    // Counter 0 truncates to 0x4c93cf18 = 1284755224; ten digits and more give it whole, padded.
    EXPECT_EQ(codeAtCounter(loaded(tokenText("d10")), 0), String("1284755224"));
    EXPECT_EQ(codeAtCounter(loaded(tokenText("d12")), 0), String("001284755224"));
    EXPECT_EQ(codeAtCounter(loaded(tokenText("d9")), 0), String("284755224"));
}

TEST_F(SoftTokenTest, RefusedTokensGiveNoCode) {
    EXPECT_EQ(codeAtCounter(loaded(tokenText("d6", "2")), 1), String(""));       // vendor other than "1"
    EXPECT_EQ(codeAtCounter(loaded(tokenText("d6", "1", "0")), 1), String(""));  // time step 0
    auto empty = QXWalletSoftToken::create();
    EXPECT_EQ(empty->qxWalletGetCurrentCode(0), String(""));  // never loaded: no secret
    auto noSecret = loaded("walletotp|1|SN||1|d6|x|30");
    EXPECT_EQ(noSecret->qxWalletGetCurrentCode(0), String(""));
}

TEST_F(SoftTokenTest, LoadingNeedsThePrefixAndSevenFields) {
    auto token = QXWalletSoftToken::create();
    EXPECT_FALSE(token->qxWalletLoadFromSecureString(String()));
    EXPECT_FALSE(token->qxWalletLoadFromSecureString(""));
    EXPECT_FALSE(token->qxWalletLoadFromSecureString("walletotq|1|SN|00|1|d6|x|30"));
    EXPECT_FALSE(token->qxWalletLoadFromSecureString("walletotp"));
    // Six fields after the prefix: the ones before the missing step stay set.
    EXPECT_FALSE(token->qxWalletLoadFromSecureString("walletotp|1|SN-6|3132|1|d6|20991231"));
    EXPECT_EQ(token->qxWalletGetSerialNumber(), String("SN-6"));
    EXPECT_EQ(token->m_intCodeLength, 6);
    // Fields after the time step are ignored.
    EXPECT_TRUE(token->qxWalletLoadFromSecureString(tokenText("d6") + "|extra|more"));
    EXPECT_EQ(token->m_intTimeStep, 30);
    token->destroyTempMemory();
    EXPECT_TRUE(token->m_pbSecret.empty());
    EXPECT_EQ(token->m_SecretLength, 0u);
    EXPECT_EQ(token->qxWalletGetSerialNumber(), String());
}

TEST_F(SoftTokenTest, PaddingAndNegativeOffsets) {
    auto token = loaded(tokenText("d6"));
    EXPECT_EQ(token->padding(7), String("000007"));
    EXPECT_EQ(token->padding(1234567), String("1234567"));  // never cut
    // Δ = −30 moves the counter one step forward.
    const int64_t now = int64_t(px::Date::now().timeIntervalSince1970());
    const int64_t counter = now / 30;
    EXPECT_EQ(token->qxWalletGetCurrentCode(-30), codeAtCounter(token, counter + 1));
    EXPECT_NE(token->qxWalletGetCurrentCode(-30), token->qxWalletGetCurrentCode(0));
}

TEST_F(SoftTokenTest, HexAndBigEndianHelpers) {
    using NSStringHexToBytes::HexToBytes;
    EXPECT_EQ(px::crypto::hexString(HexToBytes("0aFf7")), String("0aff"));  // trailing digit ignored
    EXPECT_EQ(HexToBytes("a").length(), 0u);
    EXPECT_EQ(px::crypto::hexString(HexToBytes("zz1g")), String("0001"));
    const unsigned char bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9a};
    EXPECT_EQ(QXWalletSoftToken::BytesToInt(bytes, 5, 1), 0x3456789au);
    EXPECT_EQ(QXWalletSoftToken::BytesToInt(bytes, 5, 2), 0u);  // not four bytes left
    EXPECT_EQ(QXWalletSoftToken::BytesToInt(nullptr, 20, 0), 0u);
}

class SoftTokenSyncTest : public SoftTokenTest {
protected:
    void SetUp() override {
        SoftTokenTest::SetUp();
        server_ = std::make_unique<sandbox::LoopbackServer>();
        ASSERT_TRUE(px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        payment_ = sandbox::PaymentRoutes::install(server_->server());
        routes_ = sandbox::FingerprintRoutes::install(server_->server(), payment_);
        ASSERT_TRUE(routes_);
    }
    void TearDown() override {
        SoftTokenTest::TearDown();
        routes_.reset();
        server_.reset();
    }
    static px::Value stored() {
        return px::storage::UserDefaults::standardUserDefaults()->objectForKey(kQXWalletSoftTokenSyncTimeKey);
    }
    std::unique_ptr<sandbox::LoopbackServer> server_;
    std::shared_ptr<sandbox::PaymentRoutes> payment_;
    std::shared_ptr<sandbox::FingerprintRoutes> routes_;
};

TEST_F(SoftTokenSyncTest, OffsetIsLocalMinusServerDateAndIsKept) {
    testsupport::installResourceBundle(ts(), server_->url(sandbox::FingerprintRoutes::kTimePath).utf8());
    const double now = px::Date::now().timeIntervalSince1970();
    routes_->setServerDate(px::Date::dateWithTimeIntervalSince1970(now - 125));
    EXPECT_EQ(QXWalletSoftToken::qxWalletSyncTime(10), 125);
    EXPECT_DOUBLE_EQ(stored().doubleValue(), 125.0);
    EXPECT_EQ(QXWalletSoftToken::qxWalletGetServerTime(), 125);
    routes_->setServerDate(px::Date::dateWithTimeIntervalSince1970(now + 40));
    EXPECT_EQ(QXWalletSoftToken::qxWalletSyncTime(10), -40);
    relaunch();
    EXPECT_EQ(QXWalletSoftToken::qxWalletGetServerTime(), -40);  // outlives the launch
}

TEST_F(SoftTokenSyncTest, FailuresReturnZeroAndKeepThePreviousOffset) {
    EXPECT_EQ(QXWalletSoftToken::qxWalletGetServerTime(), 0);  // nothing stored yet
    px::storage::UserDefaults::standardUserDefaults()->setDoubleForKey(17.5, kQXWalletSoftTokenSyncTimeKey);
    // A page without a "Date" header, then no server at all.
    testsupport::installResourceBundle(ts(), server_->url("/health").utf8());
    EXPECT_EQ(QXWalletSoftToken::qxWalletSyncTime(10), 0);
    const std::string gone = server_->url("/otp/time").utf8();
    server_->stop();
    testsupport::installResourceBundle(ts(), gone);
    EXPECT_EQ(QXWalletSoftToken::qxWalletSyncTime(5), 0);
    EXPECT_DOUBLE_EQ(stored().doubleValue(), 17.5);
    EXPECT_EQ(QXWalletSoftToken::qxWalletGetServerTime(), 17);
}

}  // namespace
