// The first generation's store: its file, its upload rules and its uploads to the sandbox.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include <px/base/Base64.h>
#include <px/base/Json.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/net/Reachability.h>
#include <px/storage/PendingWrites.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/ApplicationServices.h>

#include "TrackerTestSupport.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"

namespace qxw::testsupport {
namespace {

using Fault = sandbox::TrackerRoutes::Fault;
using Route = sandbox::TrackerRoutes::Route;

class TrackerUploadTest : public TrackerTest {
protected:
    px::Value ruleFile() const override { return px::Dictionary{}; }
    void SetUp() override {
        TrackerTest::SetUp();
        tracker_ = registeredTracker<QXWalletTrackerImpl>();
        ASSERT_TRUE(tracker_);
        store_ = tracker_->trackerManager();
    }
    void TearDown() override {
        store_.reset();
        tracker_.reset();
        TrackerTest::TearDown();
    }
    static px::Dictionary click(const px::String& name, long long ms = 0) {
        return px::Dictionary{
            {"dim_event_name", name},
            {"dim_event_page_st_time", "1"},
            {"dim_event_st_time",
             px::Value(ms ? ms : static_cast<long long>(px::Date::now().timeIntervalSince1970() * 1000))}};
    }
    // Adds named clicks a millisecond apart.
    void addClicks(const std::vector<const char*>& names, bool realTime = false) {
        for (const char* n : names) {
            store_->addClickLog(click(n), false, false, realTime);
            fastForward(0.001);
        }
    }
    bool settled() {
        return runUntil([&] { return !store_->uploading(); }, 20);
    }
    std::filesystem::path statFile(const char* name = "stat") const {
        return std::filesystem::path(store_->fileCache()->cachePath().utf8()) / name;
    }
    std::string fileText(const char* name = "stat") const { return sandbox::readFile(statFile(name).string()); }

    std::shared_ptr<QXWalletTrackerImpl> tracker_;
    std::shared_ptr<QXWalletTrackerManager> store_;
};

TEST_F(TrackerUploadTest, TheTimerUploadsASignedDocumentAndTheDeliveredRecordsGo) {
    store_->addPVLog(px::Dictionary{{"dim_page_st_time", "7"}, {"dim_page_name", "Desk"}});
    addClicks({"a", "b"});
    px::storage::writeAllPending();  // the records wait for the launch's end or the background
    ASSERT_TRUE(runUntil([&] { return !fileText().empty(); }));
    fastForward(300);
    ASSERT_TRUE(runUntil([&] { return routes_->takenEvents(Route::MobileStat) == 2; }, 20));
    ASSERT_TRUE(settled());
    const auto uploads = routes_->uploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_TRUE(uploads[0].signOk);  // checked by the sandbox with its own digest and the test salt
    EXPECT_EQ(uploads[0].sessions, 1);
    EXPECT_EQ(uploads[0].pages, 1);
    const px::Dictionary& doc = uploads[0].document;
    EXPECT_EQ(doc["head_product_id"].string(), "daduzoduravuro_vor");
    EXPECT_EQ(doc["head_linked_way"].string(), "WIFI");
    EXPECT_EQ(doc["head_operator"].string(), "");
    EXPECT_TRUE(doc["head_ua"].string().hasPrefix("TulvanWallet-3.2.1-IOS-sandbox_750_1334_"));
    EXPECT_TRUE(store_->events().empty());
    EXPECT_TRUE(store_->sessions().empty());
    EXPECT_TRUE(px::storage::UserDefaults::standardUserDefaults()->objectForKey("kLastUploadStatTime").date());
    // The next page starts a new session.
    store_->addPVLog(px::Dictionary{{"dim_page_st_time", "8"}, {"dim_page_name", "Result"}});
    ASSERT_EQ(store_->sessions().size(), 1u);
    EXPECT_NE(store_->sessions()[0]->uploadDictionary()["dim_sess_id"],
              uploads[0].document["session"][0]["dim_sess_id"]);
    // The file holds what is left, as the same document form, once the launch ends or the app
    // leaves the foreground.
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(
        px::ui::ApplicationDidEnterBackgroundNotification);
    ASSERT_TRUE(runUntil([&] {
        const px::Value left = px::JSONSerialization::JSONObjectWithData(px::Base64::decode(px::String(fileText())));
        return left["events"].count() == 0 && left["session"].count() == 1;
    })) << fileText();
}

TEST_F(TrackerUploadTest, UploadsThatAreNotDeliveredLoseNothingAndSendNothingTwice) {
    struct Case {
        Fault fault;
        bool delivered;  // a 2xx answer is a delivery, whatever its body
    } cases[] = {{Fault::ServerError, false}, {Fault::NoStatus, true}, {Fault::Truncated, true}, {Fault::Slow, true}};
    routes_->setSlowSeconds(0.5);
    int n = 0;
    long expected = 0;
    for (const auto& c : cases) {
        routes_->setFault(Route::MobileStat, c.fault, 1);
        const std::string name = "e" + std::to_string(n++);
        addClicks({name.c_str()});
        const long before = store_->deliveredEventCount();
        fastForward(300);
        ASSERT_TRUE(runUntil([&] { return routes_->uploads().size() == static_cast<size_t>(n); }, 20)) << n;
        ASSERT_TRUE(settled());
        EXPECT_EQ(store_->deliveredEventCount() > before, c.delivered) << n;
        expected = c.delivered ? 0 : expected + 1;
        EXPECT_EQ(static_cast<long>(store_->events().size()), expected) << n;
    }
    // Everything arrived exactly once in the end.
    fastForward(300);
    ASSERT_TRUE(runUntil([&] { return store_->events().empty(); }, 20));
    auto names = takenEventNames();
    std::sort(names.begin(), names.end(), [](const px::String& a, const px::String& b) { return a.utf8() < b.utf8(); });
    // A 2xx answer whatever its body means the sandbox took the upload: nothing is sent again.
    EXPECT_EQ(names, (std::vector<px::String>{"e0", "e1", "e2", "e3"}));
}

TEST_F(TrackerUploadTest, ScheduledUploadsKeepTheirSpacingAndSkipTheSameContent) {
    addClicks({"a"});
    EXPECT_TRUE(store_->triggerUploadData());
    ASSERT_TRUE(settled());
    EXPECT_EQ(routes_->uploads().size(), 1u);
    addClicks({"b"});
    fastForward(3);
    EXPECT_FALSE(store_->triggerUploadData());  // 3 s after the last upload
    fastForward(3);
    routes_->setFault(Route::MobileStat, Fault::ServerError, 1);
    EXPECT_TRUE(store_->triggerUploadData());
    ASSERT_TRUE(settled());
    // The refused upload stored no hash; the same content goes again once delivered...
    fastForward(6);
    EXPECT_TRUE(store_->triggerUploadData());
    ASSERT_TRUE(settled());
    EXPECT_EQ(routes_->uploads().size(), 3u);
    EXPECT_EQ(takenEventNames(), (std::vector<px::String>{"a", "b"}));
}

TEST_F(TrackerUploadTest, LeavingTheWalletUploadsOneSecondLater) {
    addClicks({"left"});
    tracker_->triggerTrackerPoint();
    fastForward(0.9);
    EXPECT_TRUE(routes_->uploads().empty());
    fastForward(0.2);
    ASSERT_TRUE(runUntil([&] { return routes_->takenEvents(Route::MobileStat) == 1; }, 20));
}

TEST_F(TrackerUploadTest, TwoTriggersInARowSendOneUpload) {
    addClicks({"a"});
    EXPECT_TRUE(store_->triggerUploadData());
    EXPECT_FALSE(store_->triggerUploadData());
    ASSERT_TRUE(settled());
    EXPECT_EQ(routes_->uploads().size(), 1u);
}

TEST_F(TrackerUploadTest, ARealTimeRecordDuringAnUploadWaitsForItAndGoesOnce) {
    routes_->setFault(Route::MobileStat, Fault::Slow, 1);
    routes_->setSlowSeconds(0.8);
    addClicks({"first"});
    ASSERT_TRUE(store_->triggerUploadData());
    ASSERT_TRUE(store_->uploading());
    addClicks({"urgent"}, true);
    ASSERT_TRUE(runUntil([&] { return routes_->uploads().size() == 2u && !store_->uploading(); }, 20));
    EXPECT_EQ(takenEventNames(), (std::vector<px::String>{"first", "urgent"}));
    EXPECT_TRUE(store_->events().empty());
}

TEST_F(TrackerUploadTest, RecordsFromFourThreadsDuringAnUploadAllArriveOnce) {
    routes_->setFault(Route::MobileStat, Fault::Slow, 1);
    routes_->setSlowSeconds(0.3);
    addClicks({"start"});
    ASSERT_TRUE(store_->triggerUploadData());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < 50; ++i)
                store_->addClickLog(click(px::String("t" + std::to_string(t) + "-" + std::to_string(i)),
                                          1767225600000LL + t * 1000 + i));
        });
    for (auto& th : threads) th.join();
    ASSERT_TRUE(settled());
    fastForward(301);
    ASSERT_TRUE(runUntil([&] { return store_->events().empty() && !store_->uploading(); }, 20));
    auto names = takenEventNames();
    EXPECT_EQ(names.size(), 201u);
    std::sort(names.begin(), names.end(), [](const px::String& a, const px::String& b) { return a.utf8() < b.utf8(); });
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST_F(TrackerUploadTest, RecordsSurviveARelaunchAndWeekOldOnesAreDroppedAtLoad) {
    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::NotReachable);
    store_->addClickLog(click("old"));
    fastForward(0.01);
    px::storage::writeAllPending();  // the records wait for the launch's end or the background
    ASSERT_TRUE(runUntil([&] { return !fileText().empty(); }));
    fastForward(6 * 86400);
    store_->addClickLog(click("young"));
    px::storage::writeAllPending();
    const std::string written = [&] {
        std::string t;
        runUntil([&] {
            t = fileText();
            return px::JSONSerialization::JSONObjectWithData(px::Base64::decode(px::String(t)))["events"].count() == 2;
        });
        return t;
    }();
    fastForward(1.5 * 86400);  // "old" is now more than seven days old
    tracker_.reset();
    store_.reset();
    relaunchWallet();
    tracker_ = registeredTracker<QXWalletTrackerImpl>();
    store_ = tracker_->trackerManager();
    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::ReachableViaWiFi);
    // The first record after the launch loads the file; on Wi-Fi the loaded records go at once.
    store_->addClickLog(click("after"));
    ASSERT_TRUE(runUntil([&] { return routes_->takenEvents(Route::MobileStat) >= 1; }, 20));
    ASSERT_TRUE(settled());
    const auto names = takenEventNames();
    EXPECT_NE(std::find(names.begin(), names.end(), px::String("young")), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), px::String("old")), names.end());
}

TEST_F(TrackerUploadTest, ADamagedOrOversizedFileIsIgnoredAndMemoryIsKept) {
    const std::vector<std::string> bad = {"not base64 !!", std::string("\xff\xfe\x00", 3),
                                          px::Base64::encode(px::Data::fromString("[1,2")).utf8()};
    for (const auto& contents : bad) {
        std::ofstream(statFile(), std::ios::binary | std::ios::trunc) << contents;
        store_->syncFileDataToMem();
        ASSERT_TRUE(runUntil([&] { return !store_->firstReading(); }));
    }
    addClicks({"kept"});
    EXPECT_EQ(store_->events().size(), 1u);
    // A file of the load limit or more is deleted unread.
    std::ofstream(statFile(), std::ios::binary | std::ios::trunc) << std::string(409600, 'A');
    store_->syncFileDataToMem();
    EXPECT_FALSE(std::filesystem::exists(statFile()));
    EXPECT_EQ(store_->events().size(), 1u);
}

TEST_F(TrackerUploadTest, AFullFileDropsNewClicksAndRequestsAndStartsAnUpload) {
    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::NotReachable);
    addClicks({"a"});
    // Big records until the written file reaches the write limit.
    const px::String big(std::string(4000, 'x'));
    for (int i = 0; store_->events().size() < 60 && i < 60; ++i) {
        px::Dictionary d = click(px::String("big" + std::to_string(i)), 1767225600000LL + 10 + i);
        d.set("dim_event_value", big);
        store_->addClickLog(d);
    }
    ASSERT_TRUE(runUntil([&] { return store_->fileIsFull(); }));
    EXPECT_GE(std::filesystem::file_size(statFile()), 204800u);
    const auto count = store_->events().size();
    store_->addClickLog(click("dropped", 1767225700000LL));
    store_->addRequestLog(click("droppedRequest", 1767225700001LL));
    EXPECT_EQ(store_->events().size(), count);
    // Back on the network the full file is uploaded.
    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::ReachableViaWiFi);
    store_->addClickLog(click("dropped2", 1767225700002LL));
    ASSERT_TRUE(runUntil([&] { return routes_->takenEvents(Route::MobileStat) == static_cast<long>(count); }, 20));
}

TEST_F(TrackerUploadTest, EachListStaysWithinTheLoadLimit) {
    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::NotReachable);
    // While in the background the file is not written, so only the list's own bound holds.
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(
        px::ui::ApplicationDidEnterBackgroundNotification);
    const px::String big(std::string(10000, 'y'));
    for (int i = 0; i < 60; ++i) {
        px::Dictionary d = click(px::String("b" + std::to_string(i)), 1767225600000LL + i);
        d.set("dim_event_value", big);
        store_->addClickLog(d);
    }
    EXPECT_LT(store_->events().size(), 45u);
    EXPECT_GT(store_->events().size(), 35u);
}

class TrackerMobileUploadTest : public TrackerUploadTest {
protected:
    px::testing::TestSessionOptions sessionOptions() const override {
        px::testing::TestSessionOptions o;
        o.profile.set("networkStatus", px::String("wwan"));
        return o;
    }
};

TEST_F(TrackerMobileUploadTest, OffWiFiOnlyRealTimeRecordsUpload) {
    addClicks({"a"});
    fastForward(300);
    EXPECT_FALSE(store_->triggerUploadData());
    EXPECT_TRUE(routes_->uploads().empty());
    addClicks({"now"}, true);
    ASSERT_TRUE(runUntil([&] { return routes_->takenEvents(Route::MobileStat) == 2; }, 20));
    EXPECT_EQ(routes_->uploads()[0].document["head_linked_way"].string(), "WWAN");
    EXPECT_FALSE(routes_->uploads()[0].document["head_operator"].string().isEmpty());
}

}  // namespace
}  // namespace qxw::testsupport

namespace qxw::testsupport {
namespace {

// Override URLs from the user defaults: honoured only as https, the debug copy only in
// developer builds (those that ship the developer settings).
class TrackerOverrideTest : public TrackerUploadTest {
protected:
    // Records a click, has it uploaded and waits for `copies` requests of it at the sandbox;
    // answers how many arrived.
    std::size_t upload(std::size_t copies) {
        const std::size_t before = routes_->uploads().size();
        store_->addClickLog(click("o"));
        fastForward(0.01);
        EXPECT_TRUE(settled());
        fastForward(6);
        EXPECT_TRUE(store_->triggerUploadData());
        // A debug copy is not waited for by the store.
        runUntil([&] { return routes_->uploads().size() - before >= copies && !store_->uploading(); }, 20);
        return routes_->uploads().size() - before;
    }
    void writeSettingsBundle() {
        const auto dir = std::filesystem::path(ts().bundlePath().utf8()) / "Settings.bundle";
        std::filesystem::create_directories(dir);
        writePlistFile(
            dir / "Root.plist",
            px::Value(px::Dictionary{
                {"PreferenceSpecifiers", px::Array{px::Dictionary{{"Key", "kTrackerDebugHost"},
                                                                  {"DefaultValue", server_->url("/mobile_stat")}}}}}));
    }
};

TEST_F(TrackerOverrideTest, AnHttpHostIsIgnoredAndTheDebugCopyNeedsADeveloperBuild) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    defaults->setObjectForKey(px::String("http://127.0.0.1:1/plain_stat"), "kTrackerHost");
    defaults->setObjectForKey(server_->url("/mobile_stat"), "kTrackerDebugHost");
    store_->loadUploadUrlFromSettings();
    EXPECT_TRUE(store_->uploadUrl().isNil() || store_->uploadUrl().isEmpty());
    EXPECT_EQ(upload(1), 1u);  // no debug copy in a release build

    // A developer build: the debug copy goes too, and an https host replaces the built-in one.
    writeSettingsBundle();
    defaults->setObjectForKey(server_->url("/mobile_stat"), "kTrackerHost");
    defaults->synchronize();
    relaunchWallet();
    tracker_ = registeredTracker<QXWalletTrackerImpl>();
    store_ = tracker_->trackerManager();
    EXPECT_EQ(store_->uploadUrl(), server_->url("/mobile_stat"));
    EXPECT_EQ(upload(2), 2u);
}

}  // namespace
}  // namespace qxw::testsupport

namespace qxw::testsupport {
namespace {

// Records added over several turns stay in memory; the launch's end writes them once.
TEST_F(TrackerUploadTest, RecordsOfALaunchAreWrittenWhenItEnds) {
    px::net::Reachability::shared()->setStatus(px::net::NetworkStatus::NotReachable);
    for (const char* n : {"first", "second", "third"}) {
        store_->addClickLog(click(n));
        fastForward(0.5);  // each in a turn of its own
    }
    EXPECT_TRUE(fileText().empty()) << "nothing written before the launch ends";
    const auto file = statFile();
    store_.reset();
    tracker_.reset();
    relaunchWallet();
    const px::Value written =
        px::JSONSerialization::JSONObjectWithData(px::Base64::decode(px::String(sandbox::readFile(file.string()))));
    EXPECT_EQ(written["events"].count(), 3);
}

}  // namespace
}  // namespace qxw::testsupport
