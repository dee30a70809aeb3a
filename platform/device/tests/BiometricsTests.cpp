#include <gtest/gtest.h>

#include <atomic>

#include <px/device/Biometrics.h>
#include <px/device/Profile.h>
#include <px/dispatch/Queue.h>
#include <px/testing/TestSession.h>

using namespace px;
using namespace px::device;

class BiometricsTest : public px::testing::SessionTest {
protected:
    struct Reply {
        std::atomic<bool> done{false};
        bool success = false;
        ErrorRef error;
        bool onMain = true;
    };
    void evaluate(Reply& r, LAPolicy policy = LAPolicy::DeviceOwnerAuthenticationWithBiometrics) {
        auto c = AuthenticationContext::create();
        ASSERT_TRUE(c);
        c->evaluatePolicy(policy, "reason", [&r](bool ok, const ErrorRef& e) {
            r.success = ok;
            r.error = e;
            r.onMain = dispatch::isMainThread();
            r.done = true;
        });
        ASSERT_TRUE(runUntil([&] { return r.done.load(); }));
    }
};

TEST_F(BiometricsTest, CanEvaluateFromTheProfileInThePlatformsOrder) {
    struct Case {
        Dictionary profile;
        long code;
    };
    std::vector<Case> cases = {
        {{}, 0},
        {{{kBiometryAvailable, false}, {kPasscodeSet, false}}, kLAErrorTouchIDNotAvailable},
        {{{kPasscodeSet, false}, {kBiometryEnrolled, false}}, kLAErrorPasscodeNotSet},
        {{{kBiometryEnrolled, false}, {kBiometryLockedOut, true}}, kLAErrorTouchIDNotEnrolled},
        {{{kBiometryLockedOut, true}}, kLAErrorTouchIDLockout},
    };
    for (auto& c : cases) {
        for (auto key : {kBiometryAvailable, kPasscodeSet, kBiometryEnrolled, kBiometryLockedOut}) {
            device()->setProfileValue(key, Value());
        }
        for (auto& [k, v] : c.profile) device()->setProfileValue(k, v);
        auto ctx = AuthenticationContext::create();
        ErrorRef error;
        bool ok = ctx->canEvaluatePolicy(LAPolicy::DeviceOwnerAuthenticationWithBiometrics, &error);
        EXPECT_EQ(ok, c.code == 0) << c.code;
        if (c.code) {
            ASSERT_TRUE(error);
            EXPECT_EQ(error->domain(), String(kLAErrorDomain));
            EXPECT_EQ(error->code(), c.code);
        } else {
            EXPECT_FALSE(error);
        }
    }
    // Owner authentication needs only the passcode.
    device()->setProfileValue(kBiometryAvailable, false);
    EXPECT_TRUE(AuthenticationContext::create()->canEvaluatePolicy(LAPolicy::DeviceOwnerAuthentication));
}

TEST_F(BiometricsTest, NoContextBelowSystemEight) {
    device()->setProfileValue("systemVersion", "7.1.2");
    EXPECT_FALSE(AuthenticationContext::create());
    device()->setProfileValue("systemVersion", "8.0");
    EXPECT_TRUE(AuthenticationContext::create());
}

TEST_F(BiometricsTest, EvaluationOutcomesReplyOffTheMainThread) {
    struct Case {
        Value outcome;
        long code;
    };
    for (auto c : std::vector<Case>{{Value(), 0},
                                    {Value("success"), 0},
                                    {Value("failed"), kLAErrorAuthenticationFailed},
                                    {Value("userCancel"), kLAErrorUserCancel},
                                    {Value("userFallback"), kLAErrorUserFallback},
                                    {Value("systemCancel"), kLAErrorSystemCancel},
                                    {Value(-8), kLAErrorTouchIDLockout}}) {
        SCOPED_TRACE(c.outcome.description().utf8());
        device()->setProfileValue(kBiometryOutcome, c.outcome);
        Reply r;
        evaluate(r);
        EXPECT_FALSE(r.onMain);
        EXPECT_EQ(r.success, c.code == 0);
        if (c.code) {
            ASSERT_TRUE(r.error);
            EXPECT_EQ(r.error->code(), c.code);
        } else {
            EXPECT_FALSE(r.error);
        }
    }
}

TEST_F(BiometricsTest, EvaluationThatCannotRunRepliesWithTheAvailabilityError) {
    device()->setProfileValue(kBiometryEnrolled, false);
    int prompts = 0;
    AuthenticationContext::setPromptObserver([&](const BiometricPrompt&) { ++prompts; });
    Reply r;
    evaluate(r);
    AuthenticationContext::setPromptObserver(nullptr);
    EXPECT_FALSE(r.success);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->code(), kLAErrorTouchIDNotEnrolled);
    EXPECT_EQ(prompts, 0);
}

TEST_F(BiometricsTest, PromptShowsReasonAndFallbackTitle) {
    std::vector<BiometricPrompt> prompts;
    AuthenticationContext::setPromptObserver([&](const BiometricPrompt& p) { prompts.push_back(p); });
    auto ctx = AuthenticationContext::create();
    ctx->setLocalizedFallbackTitle("");
    std::atomic<bool> done{false};
    ctx->evaluatePolicy(LAPolicy::DeviceOwnerAuthenticationWithBiometrics, "Pay with Touch ID",
                        [&](bool, const ErrorRef&) { done = true; });
    ASSERT_TRUE(runUntil([&] { return done.load(); }));
    AuthenticationContext::setPromptObserver(nullptr);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].reason, String("Pay with Touch ID"));
    EXPECT_EQ(prompts[0].fallbackTitle, String(""));
    EXPECT_FALSE(prompts[0].fallbackTitle.isNil());
}

TEST_F(BiometricsTest, DomainStateFollowsEnrolment) {
    auto ctx = AuthenticationContext::create();
    EXPECT_TRUE(ctx->evaluatedPolicyDomainState().isNil());
    ASSERT_TRUE(ctx->canEvaluatePolicy(LAPolicy::DeviceOwnerAuthenticationWithBiometrics));
    Data first = ctx->evaluatedPolicyDomainState();
    EXPECT_EQ(first.length(), 32u);
    auto again = AuthenticationContext::create();
    again->canEvaluatePolicy(LAPolicy::DeviceOwnerAuthenticationWithBiometrics);
    EXPECT_EQ(again->evaluatedPolicyDomainState(), first);
    device()->setProfileValue(kBiometryEnrollment, "finger-1,finger-2");
    auto changed = AuthenticationContext::create();
    changed->canEvaluatePolicy(LAPolicy::DeviceOwnerAuthenticationWithBiometrics);
    EXPECT_NE(changed->evaluatedPolicyDomainState(), first);
}
