#include <gtest/gtest.h>

#include <atomic>

#include <px/device/AdvertisingIdentifier.h>
#include <px/device/CaptureAuthorization.h>
#include <px/device/Profile.h>
#include <px/device/RemoteNotifications.h>
#include <px/dispatch/Queue.h>
#include <px/rt/Selector.h>
#include <px/testing/TestSession.h>

using namespace px;
using namespace px::device;

class PushTest : public px::testing::SessionTest {
protected:
    struct Outcome {
        bool done = false;
        Data token;
        ErrorRef error;
        bool onMain = false;
    };
    Outcome registerNow() {
        Outcome o;
        auto center = RemoteNotificationCenter::shared();
        center->registerForRemoteNotifications([&o](const Data& t, const ErrorRef& e) {
            o.token = t;
            o.error = e;
            o.onMain = dispatch::isMainThread();
            o.done = true;
        });
        EXPECT_FALSE(o.done);  // answered later
        EXPECT_TRUE(runUntil([&] { return o.done; }));
        return o;
    }
};

TEST_F(PushTest, DefaultTokenIsStableForTheDeviceAndApp) {
    auto center = RemoteNotificationCenter::shared();
    EXPECT_EQ(center, RemoteNotificationCenter::shared());
    center->registerUserNotificationSettings(kUserNotificationTypeBadge | kUserNotificationTypeSound |
                                             kUserNotificationTypeAlert);
    EXPECT_EQ(center->currentUserNotificationTypes(), 7u);
    Outcome a = registerNow();
    EXPECT_TRUE(a.onMain);
    EXPECT_FALSE(a.error);
    EXPECT_EQ(a.token.length(), 32u);
    EXPECT_TRUE(center->isRegisteredForRemoteNotifications());
    relaunch();
    EXPECT_FALSE(RemoteNotificationCenter::shared()->isRegisteredForRemoteNotifications());
    EXPECT_EQ(registerNow().token, a.token);
}

TEST_F(PushTest, TokenAndErrorFromTheProfile) {
    device()->setProfileValue(kPushToken, "<0a1b2c3d 4e5f>");
    EXPECT_EQ(registerNow().token, Data(std::vector<uint8_t>{0x0a, 0x1b, 0x2c, 0x3d, 0x4e, 0x5f}));
    RemoteNotificationCenter::shared()->unregisterForRemoteNotifications();
    device()->setProfileValue(kPushRegistrationError, 3010);
    Outcome o = registerNow();
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->domain(), String(kCocoaErrorDomain));
    EXPECT_EQ(o.error->code(), 3010);
    EXPECT_TRUE(o.token.isNil());
    EXPECT_FALSE(RemoteNotificationCenter::shared()->isRegisteredForRemoteNotifications());
}

class CaptureTest : public px::testing::SessionTest {
protected:
    bool request(MediaType t) {
        std::atomic<int> answer{-1};
        CaptureAuthorization::requestAccess(t, [&](bool g) { answer = g ? 1 : 0; });
        EXPECT_TRUE(runUntil([&] { return answer.load() >= 0; }));
        return answer.load() == 1;
    }
};

TEST_F(CaptureTest, RequestsAreAnsweredFromTheProfileAndRemembered) {
    EXPECT_EQ(CaptureAuthorization::status(MediaType::Video), CaptureAuthorizationStatus::NotDetermined);
    EXPECT_TRUE(request(MediaType::Video));
    EXPECT_EQ(CaptureAuthorization::status(MediaType::Video), CaptureAuthorizationStatus::Authorized);
    device()->setProfileValue(kMicrophoneAuthorizationAnswer, false);
    EXPECT_FALSE(request(MediaType::Audio));
    EXPECT_EQ(CaptureAuthorization::status(MediaType::Audio), CaptureAuthorizationStatus::Denied);
    device()->setProfileValue(kMicrophoneAuthorizationAnswer, true);
    EXPECT_FALSE(request(MediaType::Audio));  // decided once
    device()->setProfileValue(kCameraAuthorization, 1);
    EXPECT_EQ(CaptureAuthorization::status(MediaType::Video), CaptureAuthorizationStatus::Restricted);
    EXPECT_FALSE(request(MediaType::Video));
}

class AdvertisingTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        px::device::registerClasses();
    }
    // The way SDK code reaches it: by name, each step only when answered.
    String lookUp() {
        if (!rt::classExists("ASIdentifierManager")) return String();
        if (!rt::classRespondsToSelector("ASIdentifierManager", "sharedManager")) return String();
        Value manager = rt::performClassSelector("ASIdentifierManager", "sharedManager");
        if (!rt::respondsToSelector(manager, "advertisingIdentifier")) return String();
        Value uuid = rt::perform(manager, "advertisingIdentifier");
        if (!rt::respondsToSelector(uuid, "UUIDString")) return String();
        return rt::perform(uuid, "UUIDString").string();
    }
};

TEST_F(AdvertisingTest, ReachedByNameThroughTheRegistry) {
    device()->setProfileValue(kAdvertisingIdentifier, "11111111-2222-3333-4444-555555555555");
    EXPECT_EQ(lookUp(), String("11111111-2222-3333-4444-555555555555"));
    EXPECT_FALSE(rt::createInstance("ASIdentifierManager"));  // only the shared manager
    EXPECT_EQ(AdvertisingIdentifierManager::sharedManager(), AdvertisingIdentifierManager::sharedManager());
}

TEST_F(AdvertisingTest, LimitedTrackingHidesTheIdentifierFromSystemTen) {
    device()->setProfileValue(kAdvertisingIdentifier, "11111111-2222-3333-4444-555555555555");
    device()->setProfileValue(kAdvertisingTrackingEnabled, false);
    EXPECT_EQ(lookUp(), String("11111111-2222-3333-4444-555555555555"));  // 9.3.2 still tells it
    EXPECT_FALSE(AdvertisingIdentifierManager::sharedManager()->isAdvertisingTrackingEnabled());
    device()->setProfileValue("systemVersion", "10.3");
    EXPECT_EQ(lookUp(), String("00000000-0000-0000-0000-000000000000"));
}

TEST(AdvertisingAbsent, UnregisteredClassIsAbsent) {
    rt::ClassRegistry::shared().unregisterClass("ASIdentifierManager");
    EXPECT_FALSE(rt::classExists("ASIdentifierManager"));
    EXPECT_TRUE(rt::performClassSelector("ASIdentifierManager", "sharedManager").isNil());
}
