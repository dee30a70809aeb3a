// The first generation's records and the upload header's device values.
#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/testing/TestSession.h>
#include <px/ui/ApplicationServices.h>
#include <px/ui/Screen.h>
#include <px/storage/UserDefaults.h>
#include <px/device/Telephony.h>

#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "qxwallet/QXWallet.h"
#include "tracker/Records/QXWalletTrackerBaseEvent.h"
#include "tracker/Records/QXWalletTrackerEvent.h"
#include "tracker/Records/QXWalletTrackerPage.h"
#include "tracker/Records/QXWalletTrackerSession.h"
#include "tracker/Utils/QXWalletTrackerBaseInfoModel.h"
#include "tracker/Utils/QXWalletTrackerUtil.h"

namespace qxw {
namespace {

using px::testing::kDefaultMockStart;

class TrackerRecordsTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        qxw::registerAll();
    }
    static void post(const char* name) { px::dispatch::NotificationCenter::defaultCenter()->postNotification(name); }
};

TEST_F(TrackerRecordsTest, SessionsTimeOutOnlyAfterBackgroundAndThirtySecondsFromTheirStart) {
    struct Case {
        double beforeBackground, inBackground;
        bool ended;
    } cases[] = {{20, 5, false}, {40, 1, true}, {29, 0.5, false}, {25, 10, true}};
    for (const auto& c : cases) {
        auto session = QXWalletTrackerSession::create();
        fastForward(c.beforeBackground);
        post(px::ui::ApplicationDidEnterBackgroundNotification);
        fastForward(c.inBackground);
        post(px::ui::ApplicationDidBecomeActiveNotification);
        EXPECT_EQ(session->isActiveSession(), !c.ended) << c.beforeBackground << " + " << c.inBackground;
    }
    // Without a background entry a session never times out, however old.
    auto old = QXWalletTrackerSession::create();
    fastForward(3600);
    post(px::ui::ApplicationDidBecomeActiveNotification);
    EXPECT_TRUE(old->isActiveSession());
    EXPECT_FALSE(old->hasTimeOut());
}

TEST_F(TrackerRecordsTest, APageVisitIsReplacedByItsLaterVersionAndMovesToTheEnd) {
    auto session = QXWalletTrackerSession::create();
    session->addPVStatData({{"dim_page_st_time", "1"}, {"dim_page_name", "A"}});
    session->addPVStatData({{"dim_page_st_time", "2"}, {"dim_page_name", "B"}});
    session->addPVStatData({{"dim_page_st_time", "1"}, {"dim_page_name", "A"}, {"dim_page_end_time", "9"}});
    const px::Array pages = session->uploadDictionary()["dim_sess_pv"].array();
    ASSERT_EQ(pages.count(), 2u);
    EXPECT_EQ(pages[0]["dim_page_name"].string(), "B");
    EXPECT_EQ(pages[1]["dim_page_end_time"].string(), "9");
    // "A" is closed now, so the last open page is "B".
    EXPECT_EQ(session->findLastActivePageMap()["dim_page_name"].string(), "B");
    EXPECT_TRUE(session->findPVByPageName("A").isNil());
    EXPECT_EQ(session->findPVByPageId(px::Value(px::String("2")))["dim_page_name"].string(), "B");
    EXPECT_EQ(session->uploadDictionary()["dim_sess_id"].integerValue(),
              static_cast<long long>(kDefaultMockStart * 1000));
}

TEST_F(TrackerRecordsTest, APageWithoutNamesOrPayValuesStillCarriesTheFixedKeys) {
    auto page = QXWalletTrackerPage::createWithPageName(px::String());
    const px::Dictionary d = page->uploadDic();
    EXPECT_EQ(d["dim_page_name"].string(), "Unknown");
    EXPECT_EQ(d["prePageId"].string(), "0");
    EXPECT_EQ(d["dim_page_st_time"].string(), "1767225600000");
    for (const char* key : {"dim_page_trans_id", "dim_page_sp_no", "dim_page_internal_no", "dim_page_owner"})
        EXPECT_EQ(d[key].string(), "") << key;
    EXPECT_FALSE(d.contains("dim_page_order_no"));
    EXPECT_EQ(d["dim_page_linked_way"].string(), "WIFI");

    // The internal number needs both the merchant and the transaction.
    auto cache = QXWalletMemoryCache::defaultCache();
    cache->setObjectForKey(px::String("SP1"), "dim_page_sp_no");
    EXPECT_EQ(page->uploadDic()["dim_page_internal_no"].string(), "");
    cache->setObjectForKey(px::String("T9"), "dim_page_trans_id");
    cache->setObjectForKey(px::String("O7"), "dim_page_order_no");
    EXPECT_EQ(page->uploadDic()["dim_page_internal_no"].string(), "SP1|T9");
    EXPECT_EQ(page->uploadDic()["dim_page_order_no"].string(), "O7");
}

TEST_F(TrackerRecordsTest, PageTimingsAreComputedFromItsTimes) {
    auto page = QXWalletTrackerPage::createWithPageName("Desk");  // starts at ...600000 ms
    page->pageDidLoadEndTime = px::Value(kDefaultMockStart + 0.25);
    page->pageWillAppearTime = px::Value(kDefaultMockStart + 0.5);
    page->pageDidAppearTime = px::Value(kDefaultMockStart + 0.75);
    page->pageWillDisappearTime = px::Value(kDefaultMockStart + 3);
    const px::Dictionary d = page->uploadDic();
    EXPECT_DOUBLE_EQ(d["renderTime"].doubleValue(), 250.0);
    EXPECT_EQ(d["tti"].string(), "0.250000");
    EXPECT_EQ(d["dim_page_dur"].string(), "3000.000000");
    EXPECT_EQ(d["dim_page_end_time"].string(), "1767225603000");
}

TEST_F(TrackerRecordsTest, ARequestRecordsItsOutcomeErrorAndDuration) {
    struct Case {
        long status;
        const char* body;
        const char* outcome;
        px::Value error;
    } cases[] = {
        {200, R"({"ret":0})", "success", px::Value(0)},
        {200, R"({"err_no":5})", "success", px::Value(5)},
        {200, R"({"ret":"3"})", "failure", px::Value(px::String("3"))},
        {500, R"({"ret":0})", "failure", px::Value(0)},
        {200, "not json", "failure", px::Value()},
    };
    for (const auto& c : cases) {
        auto record = QXWalletTrackerEvent::createByEventType(1, true);
        record->eventId = "pay";
        record->eventValueQuery = "data.no";
        fastForward(0.2);
        record->updateContent(c.status, px::Data::fromString(c.body), false);
        const px::Dictionary d = record->uploadContent();
        EXPECT_TRUE(record->finished());
        EXPECT_EQ(d["dim_event_dur"].integerValue(), 200);
        EXPECT_EQ(d["dim_event_name"].string(), "pay");
        EXPECT_EQ(d["dim_event_error"], c.error) << c.body;
        const px::Value values = px::JSONSerialization::JSONObjectWithString(d["dim_event_value"].string());
        EXPECT_EQ(values, px::Value(px::Array{px::String(c.outcome), px::String(""), px::String("WIFI")})) << c.body;
    }
    // An end before the start still gives a positive duration.
    auto late = QXWalletTrackerEvent::createByEventType(1, false);
    const long long now = static_cast<long long>(px::Date::now().timeIntervalSince1970() * 1000);
    late->internalDictionary.set("dim_event_st_time", px::Value(now + 40));
    late->updateContent(200, px::Data(), false);
    EXPECT_EQ(late->uploadContent()["dim_event_dur"].integerValue(), 40);
}

TEST_F(TrackerRecordsTest, AClickCarriesTheOwnerOfTheMemoryCache) {
    auto click = QXWalletTrackerBaseEvent::create();
    click->eventId = "#gotoNext";
    EXPECT_EQ(click->uploadContent(), (px::Dictionary{{"dim_event_name", "#gotoNext"}, {"dim_event_owner", ""}}));
    QXWalletMemoryCache::defaultCache()->setObjectForKey(px::String("shop"), "dim_event_owner");
    click->pageId = "12";
    EXPECT_EQ(click->uploadContent()["dim_event_owner"].string(), "shop");
    EXPECT_EQ(click->uploadContent()["dim_event_page_st_time"].string(), "12");
}

class TrackerDeviceTest : public px::testing::SessionTest {
protected:
    px::testing::TestSessionOptions sessionOptions() const override {
        px::testing::TestSessionOptions o;
        o.profile = profile;
        return o;
    }
    void SetUp() override {
        SessionTest::SetUp();
        qxw::registerAll();
    }
    px::Dictionary profile;
};

TEST_F(TrackerDeviceTest, TheUserAgentDoublesThePointSizeAndDropsBlanksOfTheModel) {
    device()->setProfileValue("model", px::String("iPhone Plus"));
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setObjectForKey("3.2.1", "QXWalletSDKVersion");
    defaults->setObjectForKey("walletapp", "QXWalletSDKChannelID");
    auto info = QXWalletTrackerBaseInfoModel::create();
    info->initInfo();
    // 375 x 667 points at scale 2, machine iPhone8,1, system 9.3.2, app version "1".
    EXPECT_EQ(info->ua, "TulvanWallet-3.2.1-IOS-walletapp_750_1334_iPhonePlus_iPhone8,1_9.3.2_1_1");
    EXPECT_EQ(info->osName, "iOS");
    EXPECT_EQ(info->carrierCode, "");  // on Wi-Fi, SIM or not
    EXPECT_FALSE(info->isFastCellNetWork());
}

TEST_F(TrackerDeviceTest, DensityFollowsScaleAndIdiom) {
    struct Case {
        double scale;
        const char* idiom;
        float dpi;
    } cases[] = {{3, "phone", 489.0f}, {2, "pad", 264.0f}, {2, "phone", 326.0f}};
    for (const auto& c : cases) {
        px::ui::Screen::mainScreen()->setScale(c.scale);
        device()->setProfileValue("idiom", px::String(c.idiom));
        EXPECT_FLOAT_EQ(QXWalletTrackerUtil::calculateDpi(), c.dpi) << c.scale << c.idiom;
    }
}

class TrackerMobileDeviceTest : public TrackerDeviceTest {
protected:
    TrackerMobileDeviceTest() { profile.set("networkStatus", px::String("wwan")); }
};

TEST_F(TrackerMobileDeviceTest, OnTheMobileNetworkTheCarrierAndRadioNameTheOperator) {
    auto info = QXWalletTrackerBaseInfoModel::create();
    info->initInfo();
    EXPECT_EQ(info->netPoint(), "WWAN");
    struct Case {
        const char* radio;
        bool fast;
    } cases[] = {{"CTRadioAccessTechnologyLTE", true},   {"CTRadioAccessTechnologyWCDMA", true},
                 {"CTRadioAccessTechnologyeHRPD", true}, {"CTRadioAccessTechnologyEdge", false},
                 {"CTRadioAccessTechnologyGPRS", false}, {"CTRadioAccessTechnologyCDMA1x", false}};
    for (const auto& c : cases) {
        device()->setProfileValue("radioAccessTechnology", px::String(c.radio));
        EXPECT_EQ(info->isFastCellNetWork(), c.fast) << c.radio;
    }
    device()->setProfileValue("radioAccessTechnology", px::String("CTRadioAccessTechnologyLTE"));
    const px::String carrier = px::device::TelephonyNetworkInfo::create()->subscriberCellularProvider()->carrierName();
    EXPECT_EQ(info->qureyCarrierCode(), carrier + "-LTE");
}

}  // namespace
}  // namespace qxw
