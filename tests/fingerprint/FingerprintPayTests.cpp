// Fingerprint payment against the sandbox server on loopback HTTPS: opening stores the issued
// token, verification follows the device's biometrics policy, closing removes the token.
#include <gtest/gtest.h>

#include <px/device/Biometrics.h>
#include <px/device/Profile.h>
#include <px/rt/Selector.h>
#include <px/system/Device.h>
#include <px/testing/UiDriver.h>

#include <sandbox/Digests.h>
#include <sandbox/FingerprintRoutes.h>
#include "../commonlogic/TulvanWalletRequestTestSupport.h"
#include "../security/OTPTestSupport.h"
#include "commonlogic/Logic/Request/QXWalletFingerprintInfoSource.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPSettingUtil.h"
#include "fingerprint/Utils/Fingerprint/QXWalletFPStatusInfo.h"
#include "fingerprint/Logic/request/QXFPCreateOtpRequest.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "qxwallet/QXWallet.h"
#include "safepay/UI/Controllers/Fingerprint/QXFPTestViewController.h"
#include "safepay/UI/Controllers/Fingerprint/TulvanWallet_SecurityAppDelegate.h"
#include "security/Logic/OTPManager/QXWalletOTPManager.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

using namespace qxw;
using px::String;

namespace {

// Shared fixture for the payment tests: a sandbox server, a logged-in user and a recorder for
// biometric prompts. The prompt observer writes prompts_ and prompts() reads it, so both take
// promptMutex_.
class FingerprintPayTest : public testsupport::WalletServerTest {
protected:
    void SetUp() override {
        WalletServerTest::SetUp();
        qxw::registerAll();
        // The context's start (run-once services: host configuration, fingerprint information);
        // then the payment host is the sandbox again.
        QXWalletContextGet();
        px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(host(), kQXWalletPayApiHttpsHostKey);
        // The routes object is kept so that tests can ask what the server side believes (isOpen,
        // closeCount, lastClosedSerial) and compare it with what the wallet stored.
        fingerprint_ = sandbox::FingerprintRoutes::install(server_->server(), routes_);
        ASSERT_TRUE(fingerprint_);
        // An issued token is stored for a known user. Take this source away and opening fails even
        // with the right password, as the second test shows.
        source_ = testsupport::FakeOTPLoginSource::installForUid(session(), "uid-alice");
        px::device::AuthenticationContext::setPromptObserver([this](const px::device::BiometricPrompt& prompt) {
            std::lock_guard<std::mutex> g(promptMutex_);
            prompts_.push_back(prompt);
        });
    }
    void TearDown() override {
        // The observer captures this fixture, so it has to go before the fixture does; a later
        // prompt would otherwise write to a destroyed prompts_.
        px::device::AuthenticationContext::setPromptObserver(nullptr);
        WalletServerTest::TearDown();
    }
    // What the pay flow leaves once the user's payment password was accepted.
    static void cachePassword(const String& password) {
        // The salted digest as the sandbox server computes it.
        const String seed = TulvanWalletEncrypt::safePaySeed();
        // The digest depends on the seed, so the same seed has to be cached beside it. Calling
        // safePaySeed() again for the cache entry could pair the digest with a seed it was not
        // made from.
        const String digest = sandbox::saltedPasswordDigest(password.utf8(), seed.utf8());
        auto cache = QXWalletMemoryCache::defaultCache();
        // Both entries go in encrypted, the form in which the opening code expects to find them.
        cache->setObjectForKey(TulvanWalletEncrypt::safePayEncrypt(digest), kQXFPMobilePasswordCacheKey);
        cache->setObjectForKey(TulvanWalletEncrypt::safePayEncrypt(seed), kQXFPMobileSeedCacheKey);
    }
    void profile(const char* key, const px::Value& value) { device()->setProfileValue(key, value); }

    using Operation = void (*)(const px::Value&, QXWalletFPStatusCallback);
    // Runs one operation and answers the status its callback got (-1 when none came).
    int64_t run(Operation op, const px::Value& argument = px::Value()) {
        int64_t status = -1;
        bool called = false;
        // The lambda holds references to the two locals above, which is why run() waits for the
        // callback before it returns.
        op(argument, [&](const QXWalletFPStatusInfoRef& info) {
            EXPECT_TRUE(px::dispatch::isMainThread());
            called = true;
            status = info->fingerprintStatus();
        });
        // EXPECT is used because the ASSERT macros need a function returning void. On a timeout
        // the failure is recorded here and the caller gets the untouched -1.
        EXPECT_TRUE(runUntil([&] { return called; }, 30));
        return status;
    }
    int64_t open() { return run(QXWalletFPSettingUtil::openFingerprintPayCallback); }
    int64_t close() { return run(QXWalletFPSettingUtil::closeFingerprintPayCallback); }
    // The default reason text is compared with the recorded prompt in the outcomes test, so the
    // two have to change together.
    int64_t verify(const px::Value& options = px::Dictionary{{"reasonTitle", "验证指纹以付款"}}) {
        return run(QXWalletFPSettingUtil::verifyCallback, options);
    }
    // Returns a copy made under the lock. An expression such as prompts()[0].reason reads from a
    // temporary that lasts until the end of the full expression, so don't keep a reference into
    // it.
    std::vector<px::device::BiometricPrompt> prompts() {
        std::lock_guard<std::mutex> g(promptMutex_);
        return prompts_;
    }

    std::shared_ptr<sandbox::FingerprintRoutes> fingerprint_;
    std::shared_ptr<testsupport::FakeOTPLoginSource> source_;
    std::mutex promptMutex_;
    std::vector<px::device::BiometricPrompt> prompts_;
};

// Follows one opening from cached password to stored token, then tries again. Success consumes
// both cache entries, which is why the second attempt fails while the token from the first one
// remains.
TEST_F(FingerprintPayTest, OpeningStoresTheIssuedTokenAndUsesTheCachedPasswordOnce) {
    EXPECT_FALSE(QXWalletFPSettingUtil::isOpenFingerPay());
    cachePassword(sandbox::FingerprintRoutes::kPaymentPassword);
    EXPECT_EQ(open(), kQXWalletFPStatusOpened);
    EXPECT_TRUE(fingerprint_->isOpen(kAliceToken));
    auto cache = QXWalletMemoryCache::defaultCache();
    EXPECT_TRUE(cache->objectForKey(kQXFPMobilePasswordCacheKey).isNil());
    EXPECT_TRUE(cache->objectForKey(kQXFPMobileSeedCacheKey).isNil());
    EXPECT_TRUE(QXWalletFPSettingUtil::isOpenFingerPay());
    EXPECT_TRUE(QXWalletFPSettingUtil::isFingerprintInfoExist());
    // The stored token is the one the server issued.
    const String plain = QXWalletOTPManager::qxWalletGetOTPTokenKeyChainSeedKeyChainKey(
        kQXWalletTokenStorageKeyChainToken, kQXWalletTokenStorageKeyChainSeed, kQXWalletTokenStorageKeyChainKey);
    // Reads the token back through the three keychain keys and compares the plain text with the
    // server's, so this covers the storage round trip as well as the request.
    EXPECT_EQ(plain, sandbox::FingerprintRoutes::tokenTextFor(kAliceToken));
    // The pay logic asks by name.
    EXPECT_TRUE(px::rt::performClassSelector("QXWalletFPSettingUtil", "isOpenFingerPay").boolValue());
    // A second open has no cached password any more: the server refuses it.
    EXPECT_EQ(open(), kQXWalletFPStatusOpenFailed);
    EXPECT_TRUE(QXWalletFPSettingUtil::isOpenFingerPay());  // the stored token stays
}

// Three separate causes lead to the same OpenFailed status: a wrong password, a token that cannot
// be stored, and a successful answer that carries no token.
TEST_F(FingerprintPayTest, OpeningFailsWhenTheServerRefusesOrTheTokenCannotBeKept) {
    cachePassword("000000");
    EXPECT_EQ(open(), kQXWalletFPStatusOpenFailed);
    EXPECT_FALSE(QXWalletOTPManager::qxWalletIsExistOTPInfo());
    // Without a known user the issued token cannot be stored: opening failed.
    session().provide<QXWalletOTPLoginSource>(nullptr);
    cachePassword(sandbox::FingerprintRoutes::kPaymentPassword);
    EXPECT_EQ(open(), kQXWalletFPStatusOpenFailed);
    // The server did issue the token; the failure came afterwards, on this side. The two sides
    // therefore disagree here: open on the server, not open in the wallet.
    EXPECT_TRUE(fingerprint_->isOpen(kAliceToken));
    EXPECT_FALSE(QXWalletFPSettingUtil::isOpenFingerPay());
    // An answer without a token likewise.
    source_ = testsupport::FakeOTPLoginSource::installForUid(session(), "uid-alice");
    // The answer has "ret" 0 and an empty "content", so it is the missing token and not an error
    // code that makes opening fail.
    recordingRoute("POST", "/_u/otp/createtoken/", R"({"ret":"0","msg":"ok","content":{}})");
    EXPECT_EQ(open(), kQXWalletFPStatusOpenFailed);
    EXPECT_FALSE(QXWalletOTPManager::qxWalletIsExistOTPInfo());
}

TEST_F(FingerprintPayTest, ClosingSendsTheSerialAndRemovesTheTokenOnlyOnSuccess) {
    cachePassword(sandbox::FingerprintRoutes::kPaymentPassword);
    ASSERT_EQ(open(), kQXWalletFPStatusOpened);
    // Stopped after a successful opening, so there is a token to lose and the close request gets
    // no answer. The serial that a close sends is checked in the next test.
    server_->stop();
    EXPECT_EQ(close(), kQXWalletFPStatusCloseFailed);
    EXPECT_TRUE(QXWalletFPSettingUtil::isOpenFingerPay());  // a failed close keeps the token
    // Zero shows that the close never reached the route, so the failure is one of transport and
    // not a refusal by the server.
    EXPECT_EQ(fingerprint_->closeCount(), 0);
}

TEST_F(FingerprintPayTest, ClosingRemovesTheTokenHereAndOnTheServer) {
    cachePassword(sandbox::FingerprintRoutes::kPaymentPassword);
    ASSERT_EQ(open(), kQXWalletFPStatusOpened);
    EXPECT_EQ(close(), kQXWalletFPStatusClosed);
    EXPECT_TRUE(fingerprint_->lastCloseHadSerial());
    // The serial ties the close to the token issued at opening; the server's own record is checked
    // next, then the wallet's.
    EXPECT_EQ(fingerprint_->lastClosedSerial(), sandbox::FingerprintRoutes::serialFor(kAliceToken));
    EXPECT_FALSE(fingerprint_->isOpen(kAliceToken));
    EXPECT_FALSE(QXWalletFPSettingUtil::isOpenFingerPay());
    // Without a stored token only "pay_type" goes out.
    EXPECT_EQ(close(), kQXWalletFPStatusClosed);
    EXPECT_FALSE(fingerprint_->lastCloseHadSerial());
    // The second close succeeded with nothing stored, and the count of 2 shows that it was still
    // sent to the server instead of being answered locally.
    EXPECT_EQ(fingerprint_->closeCount(), 2);
}

TEST_F(FingerprintPayTest, SystemsBeforeEightReportNineWithoutNetworkOrPrompt) {
    profile(px::system::kProfileSystemVersion, "7.1.2");
    // With a valid password cached, a refusal to open cannot be blamed on a missing one; the
    // system version has to be the cause.
    cachePassword(sandbox::FingerprintRoutes::kPaymentPassword);
    // Taken after SetUp, so requests made while the context started don't count; the three
    // operations below have to leave the number unchanged.
    const long before = server_->server().requestCount();
    EXPECT_EQ(open(), kQXWalletFPStatusSystemTooOld);
    EXPECT_EQ(close(), kQXWalletFPStatusSystemTooOld);
    EXPECT_EQ(verify(), kQXWalletFPStatusSystemTooOld);
    EXPECT_EQ(server_->server().requestCount(), before);
    EXPECT_TRUE(prompts().empty());
    EXPECT_FALSE(QXWalletFPSettingUtil::isDeviceSupportFingerprint());
    EXPECT_FALSE(QXWalletFPSettingUtil::isTouchIDAvailable());
}

TEST_F(FingerprintPayTest, VerificationOutcomesFollowTheDevicesAnswer) {
    EXPECT_EQ(verify(), kQXWalletFPStatusVerified);
    // An ASSERT, because the checks after it index element 0 and would read past the end of an
    // empty vector.
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].policy, px::device::LAPolicy::DeviceOwnerAuthenticationWithBiometrics);
    EXPECT_EQ(prompts()[0].reason, String("验证指纹以付款"));
    EXPECT_TRUE(prompts()[0].fallbackTitle.isNil());
    // Any value of "localizedFallbackTitle" hides the fallback button.
    EXPECT_EQ(verify(px::Dictionary{{"reasonTitle", "r"}, {"localizedFallbackTitle", false}}),
              kQXWalletFPStatusVerified);
    // The option passed was false, so the presence of the key decides and not its truth value.
    EXPECT_EQ(prompts().back().fallbackTitle, String(""));
    const struct {
        const char* outcome;
        int64_t status;
    } outcomes[] = {{"userCancel", kQXWalletFPStatusUserCancel},
                    {"userFallback", kQXWalletFPStatusUserFallback},
                    {"systemCancel", kQXWalletFPStatusSystemCancel},
                    {"failed", kQXWalletFPStatusVerifyFailed}};
    // Each pass overwrites the outcome of the one before, so nothing needs restoring in between.
    // The outcome's name is streamed to tell the cases apart on failure.
    for (const auto& o : outcomes) {
        profile(px::device::kBiometryOutcome, o.outcome);
        EXPECT_EQ(verify(), o.status) << o.outcome;
    }
}

// No token is stored in this test. That matters for the last case: with a token, the same
// unavailable sensor makes verification report OpenButUnavailable, as the next test shows.
TEST_F(FingerprintPayTest, AnUnusablePolicyIsReportedByContextCheckAndVerification) {
    const struct {
        const char* key;
        int64_t status;
    } cases[] = {{px::device::kBiometryEnrolled, kQXWalletFPStatusNotEnrolled},
                 {px::device::kPasscodeSet, kQXWalletFPStatusPasscodeNotSet},
                 {px::device::kBiometryAvailable, kQXWalletFPStatusNotAvailable}};
    for (const auto& c : cases) {
        profile(c.key, false);
        EXPECT_EQ(QXWalletFPSettingUtil::checkDeviceFingerprintContext()->fingerprintStatus(), c.status) << c.key;
        EXPECT_EQ(verify(), c.status) << c.key;
        // Switched back on so that the next case has a single fault. With two at once, the status
        // would depend on which one is reported first.
        profile(c.key, true);
    }
    // A locked-out sensor is an error outside the listed ones: not available.
    profile(px::device::kBiometryLockedOut, true);
    EXPECT_EQ(QXWalletFPSettingUtil::checkDeviceFingerprintContext()->fingerprintStatus(),
              kQXWalletFPStatusNotAvailable);
    EXPECT_EQ(verify(), kQXWalletFPStatusNotAvailable);
    // Covers every verification above: an unusable policy is reported before the user is shown a
    // prompt.
    EXPECT_TRUE(prompts().empty());
}

TEST_F(FingerprintPayTest, TouchIdSwitchedOffAfterOpeningReportsTen) {
    cachePassword(sandbox::FingerprintRoutes::kPaymentPassword);
    ASSERT_EQ(open(), kQXWalletFPStatusOpened);
    profile(px::device::kBiometryAvailable, false);
    // The token is still stored, so this answer combines the token with the sensor's availability.
    // False therefore doesn't mean that the token was removed; it turns true again below without a
    // second opening.
    EXPECT_FALSE(QXWalletFPSettingUtil::isOpenFingerPay());
    EXPECT_EQ(verify(), kQXWalletFPStatusOpenButUnavailable);
    profile(px::device::kBiometryAvailable, true);
    EXPECT_TRUE(QXWalletFPSettingUtil::isOpenFingerPay());
}

TEST_F(FingerprintPayTest, RequestsOfTheLowerModulesSeeTheStoredInformation) {
    auto source = QXWalletFingerprintInfoSource::current();
    ASSERT_TRUE(source);
    // Starts as a non-nil value, so the nil expected below can only have come from the callback.
    // The result is read straight after the call, which requires the source to answer
    // synchronously.
    px::Value seen = px::Value(true);
    source->fingerprintInfoIsExist([&](const px::Value& info) { seen = info; });
    EXPECT_TRUE(seen.isNil());
    cachePassword(sandbox::FingerprintRoutes::kPaymentPassword);
    ASSERT_EQ(open(), kQXWalletFPStatusOpened);
    source->fingerprintInfoIsExist([&](const px::Value& info) { seen = info; });
    // The fields of the information are handed out encrypted, so lower modules have to decrypt
    // them before use.
    EXPECT_EQ(TulvanWalletEncrypt::safePayDecrypt(seen[kQXWalletOTPInfoSerialNum].string()),
              sandbox::FingerprintRoutes::serialFor(kAliceToken));
    EXPECT_EQ(TulvanWalletEncrypt::safePayDecrypt(seen[kQXWalletOTPInfoTokenCode].string()).length(), 6u);
}

TEST_F(FingerprintPayTest, TheSecurityModulesScreenOpensFingerprintPayAndShowsTheStatus) {
    // Cached before the screen exists, because loading its view starts the opening and that needs
    // the password.
    cachePassword(sandbox::FingerprintRoutes::kPaymentPassword);
    auto appDelegate = TulvanWallet_SecurityAppDelegate::create();
    // The delegate has no root controller until its launch hook has run; the same call returns the
    // screen afterwards.
    EXPECT_EQ(appDelegate->rootControllerInApplication(nullptr), nullptr);
    appDelegate->applicationWillStartLaunchWithOptions(nullptr, {});
    auto screen = std::dynamic_pointer_cast<QXFPTestViewController>(appDelegate->rootControllerInApplication(nullptr));
    ASSERT_TRUE(screen);
    screen->view();  // loads the view
    ASSERT_TRUE(runUntil([] { return px::testing::UiDriver::isAlertShown(); }, 30));
    EXPECT_EQ(px::testing::UiDriver::alertTitle(), String("4"));
    EXPECT_EQ(px::testing::UiDriver::alertMessage(), String("测试!!"));
    EXPECT_EQ(px::testing::UiDriver::alertButtonTitles(), std::vector<String>{"OK"});
    EXPECT_TRUE(px::testing::UiDriver::answerAlert("OK"));
    // This test never calls open() itself, so a stored token proves that the screen carried out
    // the opening.
    EXPECT_TRUE(QXWalletFPSettingUtil::isOpenFingerPay());
}

}  // namespace
