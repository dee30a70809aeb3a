#include <gtest/gtest.h>

#include <px/dispatch/NotificationCenter.h>
#include <px/rt/Selector.h>
#include <px/testing/TestSession.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/Make.h>
#include <px/ui/ViewController.h>

#include "PortalPrivacyTestSupport.h"
#include "appearance/QWSDKAppearance.h"
#include "commonlogic/Logic/Manager/QXWalletSDKMainManagerLink.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Service/QXWalletSecurityCenterPrivacyService.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseNavigationViewController.h"
#include "commonui/UI/Controllers/QXBaseVC/QXWalletNavigationAppearance.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "portal/QXWalletSDKMainManager.h"
#include "qxwallet/QXWallet.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"

using namespace qxw;
using px::Dictionary;
using px::String;
using px::Value;
using qxw::testsupport::AskingPrivacy;

namespace {

// The host's screen and delegate, recording the pay results it is told.
class FakeHost : public px::ui::ViewController,
                 public QXWalletSDKMainManagerDelegate,
                 public QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc {
public:
    bool isLogin() override { return true; }
    void loginWithDelegateWithController(const px::ObjectRef&, const px::ObjectRef&) override {}
    void onLoginChanaged(const Value&) override {}
    Value QXWalletLoginInfo(const String&) override { return Dictionary{{"uid", "u1"}}; }
    String QXWalletLoginSToken(const String&) override { return "st"; }
    int getLoginType() override { return 0; }
    void handleWalletErrorWithCode(int) override {}
    void QXWalletPayResultWithCodePayDesc(int code, const String& desc) override { results.emplace_back(code, desc); }
    std::vector<std::pair<int, String>> results;
};

class RecordingTracker : public px::Object {
    PX_CLASS("QXWTestMainManagerTracker")
    static std::shared_ptr<RecordingTracker> create() {
        return std::shared_ptr<RecordingTracker>(new RecordingTracker());
    }
    std::vector<px::rt::Arguments> events;
};

class SDKMainManagerSetupTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        qxw::registerAll();
        manager = QXWalletSDKMainManager::getInstance();
    }
    QXWalletSDKMainManagerRef manager;
};

TEST_F(SDKMainManagerSetupTest, OneManagerWithTheHostLookDefaults) {
    EXPECT_EQ(QXWalletSDKMainManager::getInstance(), manager);
    EXPECT_EQ(QXWalletSDKMainManager::alloc(), nullptr);
    EXPECT_EQ(manager->copy(), manager);
    EXPECT_FALSE(px::rt::createInstance("QXWalletSDKMainManager"));
    EXPECT_EQ(QXWalletSDKMainManager::version(), "3.4.0.218195");
    EXPECT_EQ(manager->curComeInType, -1);
    EXPECT_TRUE(manager->showErrorNetMsgBeforeInSDK);

    // The defaults reach the appearance the screens read.
    auto a = QWSDKAppearance::appearance();
    EXPECT_EQ(a->statusBarStyle, 0);
    EXPECT_EQ(a->negativeSpace, -15);
    EXPECT_EQ(a->qxWalletNavBackimageEdgeInset.left, -5);
    EXPECT_TRUE(a->qxWalletSDKNavColor->isEqual(
        *px::ui::Color::colorWithRedGreenBlueAlpha(248 / 255.0, 248 / 255.0, 248 / 255.0, 1)));
    ASSERT_TRUE(a->qxWalletNavTitleFont);
    EXPECT_EQ(a->qxWalletNavTitleFont->pointSize(), 16);
    ASSERT_TRUE(a->qxWalletNavBgImage);
    EXPECT_EQ(a->qxWalletNavBgImage->size().height, 64);  // system 9.0
    EXPECT_EQ(QXWalletNavigationAppearance::current().negativeSpace, -15);

    // A look set on the manager shows on the next screen's bar; a flow's hand-over puts the
    // host's values back after another part changed them.
    auto font = px::ui::Font::systemFontOfSize(13);
    manager->setQxWalletNavGobackFont(font);
    EXPECT_EQ(QXWalletNavigationAppearance::current().qxWalletNavGobackFont, font);
    a->statusBarStyle = 1;
    QXWalletSDKMainManagerLink::copyNavigationLook();
    EXPECT_EQ(a->statusBarStyle, 0);

    // The context gets the UI kit's navigation controller and the host's status-bar style.
    auto context = QXWalletContext::sharedContext();
    auto contextDelegate = std::dynamic_pointer_cast<QXWalletContextDelegate>(context->delegate());
    ASSERT_TRUE(contextDelegate);
    EXPECT_TRUE(contextDelegate->initQXWalletContextWithPortal(nullptr));
    EXPECT_TRUE(std::dynamic_pointer_cast<QXWalletBaseNavigationViewController>(context->navigationController()));
    EXPECT_TRUE(context->findServiceByName(kQXWalletSecurityCenterPrivacyServiceName));
}

TEST_F(SDKMainManagerSetupTest, CommonSetUpWiresTheHostDelegate) {
    auto host = px::ui::make<FakeHost>();
    auto other = px::ui::make<FakeHost>();
    // Nothing set and no screen given: NO, nothing changes.
    manager->setDelegate(other);
    EXPECT_FALSE(manager->sdkPublicInit(AskingPrivacy::create()));
    EXPECT_EQ(manager->delegate(), other);

    // A screen given: it becomes the delegate and the root.
    EXPECT_TRUE(manager->sdkPublicInit(host));
    EXPECT_EQ(manager->delegate(), host);
    EXPECT_EQ(manager->rootViewController(), host);
    auto pay = QXWalletPayMainManager::getInstance();
    EXPECT_EQ(pay->tokenDelegate(), host);
    EXPECT_EQ(pay->delegate(), manager);
    EXPECT_FALSE(pay->isDoPay);
    EXPECT_EQ(QXWalletUserInfoManager::shareUserInfoManager()->delegate(), host);

    // With a root set, any delegate argument is taken and the pay logic gets the root.
    manager->setEmbeddedDelegate(other);
    EXPECT_TRUE(manager->sdkPublicInit(other));
    EXPECT_EQ(manager->delegate(), other);
    EXPECT_EQ(pay->sdkRootController(), host);
    EXPECT_EQ(pay->emBeddedDelegate(), other);
}

TEST_F(SDKMainManagerSetupTest, LeavingReportsToTheEmbeddedDelegateAndClearsTheFlowKeys) {
    auto host = px::ui::make<FakeHost>(), embedded = px::ui::make<FakeHost>();
    manager->setDelegate(host);
    manager->setEmbeddedDelegate(embedded);
    auto cache = QXWalletMemoryCache::defaultCache();
    const std::vector<const char*> flowKeys = {"dim_page_trans_id", "dim_page_sp_no",      "dim_page_order_no",
                                               "outerAccessType",   "outerAccessLinkAddr", "QXWalletMobilePassword",
                                               "QXWalletMobileSeed"};
    for (const char* key : flowKeys) cache->setObjectForKey(Value("x"), key);
    cache->setObjectForKey(Value("x"), "pageType");

    Dictionary result{{kQXWalletPayCodeKey, 2}, {kQXWalletPayDescKey, "statecode={2};order_no={A};notify={};"}};
    manager->leaveQXWalletSDK(result);
    ASSERT_EQ(embedded->results.size(), 1u);
    EXPECT_EQ(embedded->results[0], (std::pair<int, String>{2, "statecode={2};order_no={A};notify={};"}));
    EXPECT_TRUE(host->results.empty());
    // The page ids, the service item and the cached password digest and seed go at once.
    for (const char* key : flowKeys) EXPECT_TRUE(cache->objectForKey(key).isNil()) << key;
    EXPECT_FALSE(cache->objectForKey("pageType").isNil());  // removed a moment later
    fastForward(0.34);
    EXPECT_TRUE(cache->objectForKey("pageType").isNil());

    // During a scheme pay nothing reaches the host, and the scheme pay's state goes.
    manager->setEmbeddedDelegate(nullptr);
    manager->isSchemePaying = true;
    manager->schemPayInfo = QXWalletSchemePayInfo::create();
    manager->leaveQXWalletSDK(result);
    EXPECT_TRUE(host->results.empty());
    EXPECT_FALSE(manager->isSchemePaying);
    EXPECT_FALSE(manager->schemPayInfo);
    manager->leaveQXWalletSDK(result);
    EXPECT_EQ(host->results.size(), 1u);
}

TEST_F(SDKMainManagerSetupTest, ComingBackAfterFiveMinutesAsksForThePrivacyPasswordAgain) {
    auto host = px::ui::make<FakeHost>();
    manager->setDelegate(host);
    auto fake = AskingPrivacy::install();
    int posted = 0;
    auto token = px::dispatch::NotificationCenter::defaultCenter()->addObserver(
        kQXWalletDidBecomeActiveNotification, nullptr, nullptr, [&](const px::dispatch::Notification&) { ++posted; });

    auto services = px::ui::ApplicationServices::shared();
    services->enterBackground();
    fastForward(299);
    services->enterForeground();
    EXPECT_TRUE(fake->resets.empty());

    services->enterBackground();
    fastForward(300);
    services->enterForeground();
    EXPECT_EQ(fake->resets, std::vector<bool>{true});
    EXPECT_EQ(posted, 1);
    px::dispatch::NotificationCenter::defaultCenter()->removeObserver(token);
}

TEST_F(SDKMainManagerSetupTest, EventsReachTheTrackerWhenThereIsOne) {
    manager->eventWithNameEventValues(Value("pay"), Value(px::Array{1}));  // the shipped tracker keeps no named events
    // The shipped tracker registers itself from its own queue; a recording one takes its name.
    ASSERT_TRUE(
        runUntil([] { return QXWalletContextGet()->findServiceByName(kQXWalletTrackerServiceName) != nullptr; }));
    QXWalletContextGet()->unregisterServiceForName(kQXWalletTrackerServiceName);
    px::rt::ClassBuilder<RecordingTracker>("NSObject")
        .method("addEventByEventName:eventValues:",
                [](RecordingTracker& t, const px::rt::Arguments& args) { t.events.push_back(args); })
        .registerClass();
    auto tracker = RecordingTracker::create();
    QXWalletContextGet()->registerServiceForName(tracker, kQXWalletTrackerServiceName);
    manager->eventWithNameEventValues(Value(3), Value());  // a name that is not text is dropped
    manager->eventWithNameEventValues(Value("pay"), Value(px::Array{1}));
    ASSERT_EQ(tracker->events.size(), 1u);
    EXPECT_EQ(tracker->events[0][0].string(), "pay");
}

}  // namespace
