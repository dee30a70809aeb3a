/*
 * Checks when a received push message becomes an alert, and how the service registers for pushes
 * and handles the device token. Messages travel through the notification center: receive() posts a
 * payload, the service decides whether to show it, and the tests count the alerts presented. Token
 * tests call the service directly and look at its stored token and the callbacks.
 */
#include <gtest/gtest.h>

#include <px/device/RemoteNotifications.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/TestSession.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/PresentedAlerts.h>

#include "commonlogic/Service/QXWalletPushNotificationImpl.h"

using namespace qxw;
using px::String;
using px::Value;

namespace {

class QXWalletPushNotificationImplTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // Alerts appear only while the app is active, so launching is completed before a test
        // posts anything.
        px::ui::ApplicationServices::shared()->finishLaunching();
        service_ = QXWalletPushNotificationImpl::create();
    }
    void TearDown() override {
        // Released while the session still exists, in the reverse order of SetUp().
        service_.reset();
        SessionTest::TearDown();
    }
    void receive(const px::Dictionary& payload) {
        px::dispatch::NotificationCenter::defaultCenter()->postNotification(kTulvanWalletReceiveRemoteNotification,
                                                                            nullptr, payload);
        // Runs the queued work, so that an alert caused by the message is already there when the
        // test counts.
        drain();
    }
    std::size_t alerts() const { return px::ui::PresentedAlerts::shared()->count(); }

    std::shared_ptr<QXWalletPushNotificationImpl> service_;
};

const px::Dictionary kPayload{{"aps", px::Dictionary{{"alert", "您有一笔到账"}, {"sound", "default"}}}};

TEST_F(QXWalletPushNotificationImplTest, ANotificationReceivedWhileActiveShowsItsTextOnce) {
    receive(kPayload);
    ASSERT_EQ(alerts(), 1u);
    EXPECT_EQ(px::ui::PresentedAlerts::shared()->describeFront(), "钱包消息通知 | 您有一笔到账 | [cancel] [ok]");
    EXPECT_TRUE(px::ui::PresentedAlerts::shared()->answerWithButtonTitle("ok"));
    drain();
    EXPECT_EQ(alerts(), 0u);
    EXPECT_EQ(service_->getNotificationSound(Value(kPayload)).string(), "default");
}

TEST_F(QXWalletPushNotificationImplTest, NothingIsShownInTheBackgroundWhenSwitchedOffOrForATestOrEmptyMessage) {
    px::ui::ApplicationServices::shared()->enterBackground();
    receive(kPayload);
    EXPECT_EQ(alerts(), 0u);
    px::ui::ApplicationServices::shared()->enterForeground();

    // Switching off must hold although the app is in the foreground again; the two conditions are
    // checked one at a time.
    service_->setActive(false);
    EXPECT_FALSE(service_->serviceEnabled());
    receive(kPayload);
    EXPECT_EQ(alerts(), 0u);
    service_->setActive(true);

    // The first payload has a text to show and is held back for its type "pushTest". The others
    // have no usable text: an empty alert, an "aps" that is a string instead of a dictionary, and
    // no "aps" at all.
    for (const px::Dictionary& payload :
         {px::Dictionary{{"uri", "x"}, {"type", "pushTest"}, {"aps", px::Dictionary{{"alert", "t"}}}},
          px::Dictionary{{"aps", px::Dictionary{{"alert", ""}}}}, px::Dictionary{{"aps", "text"}}, px::Dictionary{}}) {
        receive(payload);
        EXPECT_EQ(alerts(), 0u) << Value(payload).description().utf8();
    }
    // A stored background time holds the message back even with the app active and the service
    // switched on. It is set here and not earlier because creating the service removes it.
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey("1", kQXWalletLastEnterBackgroundTimeKey);
    receive(kPayload);
    EXPECT_EQ(alerts(), 0u);
}

TEST_F(QXWalletPushNotificationImplTest, CreationForgetsTheLastBackgroundTime) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setObjectForKey("1", kQXWalletLastEnterBackgroundTimeKey);
    // The fixture's service was created before the key was stored, so a second one is needed to
    // see the removal.
    auto fresh = QXWalletPushNotificationImpl::create();
    EXPECT_TRUE(defaults->objectForKey(kQXWalletLastEnterBackgroundTimeKey).isNil());
}

TEST_F(QXWalletPushNotificationImplTest, StartRegistersForBadgeSoundAndAlertAndKeepsTheToken) {
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey("https://push.example/",
                                                                       kQXWalletSettingPushURLKey);
    service_->start();
    EXPECT_EQ(service_->pushProviderServerURL(), "https://push.example/");
    auto center = px::device::RemoteNotificationCenter::shared();
    // Badge, sound and alert are one bit each: 1 + 2 + 4 = 7.
    EXPECT_EQ(center->currentUserNotificationTypes(), 7u);
    // The token arrives some time after start() returns, so the test has to wait for it before
    // checking the registration.
    ASSERT_TRUE(runUntil([&] { return !service_->deviceToken().isNil(); }));
    EXPECT_TRUE(center->isRegisteredForRemoteNotifications());
    EXPECT_GT(service_->deviceToken().data().length(), 0u);
}

// Nothing is sent to a push provider, with or without its address: a submission never reports
// success, and its failure says what was missing. The token is kept either way.
TEST_F(QXWalletPushNotificationImplTest, ASubmissionThatSendsNothingReportsItsFailure) {
    const px::Data token = px::Data::fromString("token-1");
    struct Case {
        const char* provider;
        long code;
    };
    for (const Case c : {Case{"https://push.example/", -2}, Case{"", -1}}) {
        SCOPED_TRACE(c.provider);
        service_->setPushProviderServiceURL(c.provider);
        int successes = 0;
        px::ErrorRef failure;
        // The callbacks write to local variables that are read right after the call, without
        // draining: the failure must be reported before the call returns. With an address the code
        // is -2, with an empty one -1.
        service_->SubmitDeviceTokenSuccessFailure(
            Value(token), [&] { ++successes; }, [&](const px::ErrorRef& e) { failure = e; });
        EXPECT_EQ(successes, 0);
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(failure->code(), c.code);
        EXPECT_EQ(service_->deviceToken().data(), token);
    }
}

}  // namespace
