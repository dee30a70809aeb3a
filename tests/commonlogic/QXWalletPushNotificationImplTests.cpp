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
        px::ui::ApplicationServices::shared()->finishLaunching();
        service_ = QXWalletPushNotificationImpl::create();
    }
    void TearDown() override {
        service_.reset();
        SessionTest::TearDown();
    }
    void receive(const px::Dictionary& payload) {
        px::dispatch::NotificationCenter::defaultCenter()->postNotification(kTulvanWalletReceiveRemoteNotification, nullptr,
                                                                            payload);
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

    service_->setActive(false);
    EXPECT_FALSE(service_->serviceEnabled());
    receive(kPayload);
    EXPECT_EQ(alerts(), 0u);
    service_->setActive(true);

    for (const px::Dictionary& payload :
         {px::Dictionary{{"uri", "x"}, {"type", "pushTest"}, {"aps", px::Dictionary{{"alert", "t"}}}},
          px::Dictionary{{"aps", px::Dictionary{{"alert", ""}}}}, px::Dictionary{{"aps", "text"}}, px::Dictionary{}}) {
        receive(payload);
        EXPECT_EQ(alerts(), 0u) << Value(payload).description().utf8();
    }
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey("1", kQXWalletLastEnterBackgroundTimeKey);
    receive(kPayload);
    EXPECT_EQ(alerts(), 0u);
}

TEST_F(QXWalletPushNotificationImplTest, CreationForgetsTheLastBackgroundTime) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setObjectForKey("1", kQXWalletLastEnterBackgroundTimeKey);
    auto fresh = QXWalletPushNotificationImpl::create();
    EXPECT_TRUE(defaults->objectForKey(kQXWalletLastEnterBackgroundTimeKey).isNil());
}

TEST_F(QXWalletPushNotificationImplTest, StartRegistersForBadgeSoundAndAlertAndKeepsTheToken) {
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey("https://push.example/", kQXWalletSettingPushURLKey);
    service_->start();
    EXPECT_EQ(service_->pushProviderServerURL(), "https://push.example/");
    auto center = px::device::RemoteNotificationCenter::shared();
    EXPECT_EQ(center->currentUserNotificationTypes(), 7u);
    ASSERT_TRUE(runUntil([&] { return !service_->deviceToken().isNil(); }));
    EXPECT_TRUE(center->isRegisteredForRemoteNotifications());
    EXPECT_GT(service_->deviceToken().data().length(), 0u);

    bool succeeded = false;
    service_->SubmitDeviceTokenSuccessFailure(service_->deviceToken(), [&] { succeeded = true; }, nullptr);
    EXPECT_TRUE(succeeded);
    service_->setPushProviderServiceURL(String());
    px::ErrorRef failure;
    service_->SubmitDeviceTokenSuccessFailure(service_->deviceToken(), nullptr, [&](const px::ErrorRef& e) { failure = e; });
    EXPECT_NE(failure, nullptr);
}

}  // namespace
