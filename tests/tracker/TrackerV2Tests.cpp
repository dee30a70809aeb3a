// The second generation: its upload strategy, its store and uploads, and what its service records.
#include <gtest/gtest.h>

#include <px/base/Json.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/storage/PendingWrites.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/ApplicationServices.h>

#include "TrackerTestSupport.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Network/QXWalletHttpRequest.h"

namespace qxw::testsupport {
namespace {

using Fault = sandbox::TrackerRoutes::Fault;
using Route = sandbox::TrackerRoutes::Route;

// Runs apply() on bare rule objects, with no session, server or store. The return value and the
// resulting rules are checked apart, because an answer can be rejected and still have changed
// something.
TEST(TrackerStrategyRules, AnswersAreAppliedAsTheTableSays) {
    struct Case {
        const char* what;
        const char* answer;
        bool accepted;
        long wifi, mobile;
        std::vector<px::String> now;
    } cases[] = {
        {"the defaults", R"({})", false, 5, 10, {"abandonPay", "schemePayEnter", "resultClickBtn"}},
        {"a mobile period of 0 is rejected",
         R"({"data":{"3g":"0"}})",
         false,
         5,
         10,
         {"abandonPay", "schemePayEnter", "resultClickBtn"}},
        {"no mobile period keeps the current one",
         R"({"data":{"wifi":"7"}})",
         true,
         7,
         10,
         {"abandonPay", "schemePayEnter", "resultClickBtn"}},
        {"a negative Wi-Fi period",
         R"({"data":{"wifi":"-1","3g":"15"}})",
         true,
         -1,
         15,
         {"abandonPay", "schemePayEnter", "resultClickBtn"}},
        {"an empty list clears the at-once keys", R"({"data":{"now":[]}})", true, 5, 10, {}},
        {"a number for a period is ignored",
         R"({"data":{"wifi":3}})",
         true,
         5,
         10,
         {"abandonPay", "schemePayEnter", "resultClickBtn"}},
        {"a rejected answer is applied in part, defaults added once",
         R"({"data":{"now":["x","abandonPay"],"3g":"-2"}})",
         false,
         5,
         10,
         {"x", "abandonPay", "schemePayEnter", "resultClickBtn"}},
    };
    // A row such as {"data":{"wifi":"7"}} expects a mobile period of 10 although it names none:
    // apply() leaves what an answer omits as it was. Hence each row gets a fresh object with the
    // defaults put in first; a shared one would carry the 7 into the next row.
    for (const auto& c : cases) {
        QXWalletTrackerStrategyRules rules;
        rules.applyDefaults("sandbox");
        const bool accepted = rules.apply(px::JSONSerialization::JSONObjectWithString(c.answer), "sandbox");
        // The rules are compared for rejected answers too. In the last row "3g":"-2" makes the
        // result false and the mobile period stays 10, yet "x" from "now" is in the list. The
        // defaults are then appended without repeating "abandonPay", which gives four keys and not
        // five.
        EXPECT_EQ(accepted, c.accepted) << c.what;
        EXPECT_EQ(rules.wifiTriggerMinutes, c.wifi) << c.what;
        EXPECT_EQ(rules.mobile3GTriggerMinutes, c.mobile) << c.what;
        EXPECT_EQ(rules.immediatelyKeys, c.now) << c.what;
    }
    // The name passed to applyDefaults decides the default dropped keys: none for "walletapp",
    // three for "sandbox".
    QXWalletTrackerStrategyRules app;
    app.applyDefaults("walletapp");
    EXPECT_TRUE(app.neverReportKeys.empty());
    QXWalletTrackerStrategyRules other;
    other.applyDefaults("sandbox");
    EXPECT_EQ(other.neverReportKeys, (std::vector<px::String>{"appActive", "appInit", "appEnterBg"}));
}

// Fixture for the second generation. Its SetUp ends only when the first strategy request has been
// answered, so every test starts with strategyRequests() at 1 and the sandbox's rules in force;
// the request counts in the tests include that one.
class TrackerV2Test : public TrackerTest {
protected:
    const char* generation() const override { return "QXWalletTrackerImplV2"; }
    // An empty dictionary is not nil, so installBundle writes it over the SDK's own
    // eventConfig.plist. No rule then adds records, and the tests can count just the events they
    // cause.
    px::Value ruleFile() const override { return px::Dictionary{}; }
    void SetUp() override {
        // The base class must run first: it starts the server, writes the run-once list with the
        // name from generation() and starts the wallet. Before that there is no tracker to find.
        TrackerTest::SetUp();
        tracker_ = registeredTracker<QXWalletTrackerImplV2>();
        ASSERT_TRUE(tracker_);
        store_ = tracker_->trackerManager();
        // The strategy was asked for at start.
        ASSERT_TRUE(runUntil([&] { return routes_->strategyRequests() == 1 && !store_->strategy()->isUpdating(); }));
    }
    // The fixture drops its references before the session is torn down, so that it does not keep
    // the tracker and its store alive beyond it.
    void TearDown() override {
        store_.reset();
        tracker_.reset();
        TrackerTest::TearDown();
    }
    QXWalletTrackerNewEventRef event(const char* key) {
        auto e = QXWalletTrackerNewEvent::create();
        e->setEventKey(key);
        return e;
    }
    // Tests that need two events with no pumping in between call addEvent directly instead of this
    // helper, since the millisecond here lets queued work run.
    void add(const char* key, bool unique = false) {
        store_->addEvent(event(key), unique, false, false);
        fastForward(0.001);  // the write runs
    }
    // True at once when no upload is in flight, so it cannot tell "finished" from "not begun".
    // Where an upload is expected, wait for its arrival at the sandbox first and call this
    // afterwards.
    bool settled() {
        return runUntil([&] { return !store_->uploading(); }, 20);
    }
    // Keys of the uploads the sandbox acknowledged.
    std::vector<px::String> acknowledgedKeys() const {
        // Differs from takenV2Keys, which goes by the taken flag. The store keeps events until an
        // upload is acknowledged, so an event may reach the sandbox several times but should be
        // listed here once. Keys come in order of arrival.
        std::vector<px::String> out;
        for (const auto& u : routes_->uploads())
            if (u.acknowledged && u.route == Route::ChanpinStat)
                for (const auto& e : u.document["array"].array()) out.push_back(e["en"].stringValue());
        return out;
    }

    std::shared_ptr<QXWalletTrackerImplV2> tracker_;
    std::shared_ptr<QXWalletTrackerManagerV2> store_;
};

// Covers the life of a fetched strategy: its rules are in force, the answer and the time of the
// fetch are in the user defaults, and a later event causes the next fetch once that time is too
// old.
TEST_F(TrackerV2Test, TheServersStrategyIsKeptAndFetchedAgainADayLater) {
    auto strategy = store_->strategy();
    const auto rules = strategy->rules();
    // tracker-strategy.json of the sandbox's data.
    EXPECT_EQ(rules.neverReportKeys, (std::vector<px::String>{"appInit", "appEnterBg"}));
    EXPECT_EQ(rules.mobile3GTriggerMinutes, 10);
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    EXPECT_TRUE(defaults->dictionaryForKey("trackerCfg").isDictionary());
    EXPECT_TRUE(defaults->objectForKey("trackerStraTime").date());
    // The agent goes as one query value; a plain one ("," and "_" in it) is sent as it is.
    const px::String ua = routes_->lastStrategyUserAgent();
    EXPECT_TRUE(ua.hasPrefix("TulvanWallet-"));
    EXPECT_TRUE(ua.containsString("iPhone8,1_9.3.2"));
    EXPECT_TRUE(strategy->strategyURL().hasSuffix(px::String("&ua=") + ua));
    add("x");
    EXPECT_EQ(routes_->strategyRequests(), 1);
    // One second more than a day (86400 s). Time alone is not relied on for the fetch: "x" left
    // the count at 1, and "y", added after the jump, brings it to 2.
    fastForward(86401);
    add("y");
    ASSERT_TRUE(runUntil([&] { return routes_->strategyRequests() == 2 && !strategy->isUpdating(); }));
    // The rules hold minutes and the timers seconds: 5 * 60 = 300 on Wi-Fi and 10 * 60 = 600 on
    // the mobile net.
    EXPECT_EQ(strategy->wifiTimer()->timeInterval(), 300.0);
    EXPECT_EQ(strategy->mobileNetTimer()->timeInterval(), 600.0);
}

TEST_F(TrackerV2Test, AnswersThatAreNotJSONObjectsKeepTheRulesInForce) {
    auto strategy = store_->strategy();
    // Puts in periods that differ from the defaults of 5 and 10, so that a bad answer which reset
    // the rules would show up in the comparison at the end.
    ASSERT_TRUE(strategy->parserStrategyConfig(
        px::JSONSerialization::JSONObjectWithString(R"({"data":{"wifi":"-1","3g":"15"}})")));
    // A Wi-Fi period of -1 means no waiting: any key goes at once and there is no Wi-Fi timer. The
    // mobile timer still runs, at 15 * 60 = 900 s.
    EXPECT_TRUE(strategy->shouldUploadImmediatelyByEventKey("anything"));
    EXPECT_FALSE(strategy->wifiTimer());
    EXPECT_EQ(strategy->mobileNetTimer()->timeInterval(), 900.0);
    // Without a stored fetch time the strategy counts as stale and may be asked for again.
    px::storage::UserDefaults::standardUserDefaults()->removeObjectForKey("trackerStraTime");
    const auto before = strategy->rules();
    for (const char* answer : {"not json", "[1,2]", "\"text\""}) {
        routes_->setStrategyAnswer(answer);
        // Each update is waited for before the next answer is set, so every request meets the
        // answer meant for it.
        strategy->updateStrategy();
        ASSERT_TRUE(runUntil([&] { return !strategy->isUpdating(); }));
    }
    routes_->setFault(Route::Strategy, Fault::Truncated, 1);
    routes_->setStrategyAnswer(px::String());
    strategy->updateStrategy();
    ASSERT_TRUE(runUntil([&] { return !strategy->isUpdating(); }));
    // One request at the start, three from the loop and the truncated one. The count shows that
    // the bad answers were really fetched; unchanged rules alone would also result from no request
    // at all.
    EXPECT_EQ(routes_->strategyRequests(), 5);
    EXPECT_EQ(strategy->rules().wifiTriggerMinutes, before.wifiTriggerMinutes);
    EXPECT_EQ(strategy->rules().immediatelyKeys, before.immediatelyKeys);
}

TEST_F(TrackerV2Test, TheWiFiPeriodOfTheStrategySendsTheRest) {
    add("page");  // not an at-once key
    fastForward(299);
    EXPECT_TRUE(routes_->uploads().empty());
    fastForward(2);  // the 5-minute Wi-Fi timer of the sandbox's strategy
    // Waits for the list to empty and not for the upload to arrive, because events leave the list
    // only after the sandbox's answer has been handled.
    ASSERT_TRUE(runUntil([&] { return store_->events().empty(); }, 20));
    EXPECT_EQ(acknowledgedKeys(), std::vector<px::String>{"page"});
}

TEST_F(TrackerV2Test, TwoEventsOnAStaleStrategySendOneRequest) {
    px::storage::UserDefaults::standardUserDefaults()->removeObjectForKey("trackerStraTime");
    // The slow answer keeps the first request open while the second event is added. The total of 2
    // is the request of SetUp plus one shared by both events.
    routes_->setFault(Route::Strategy, Fault::Slow, 1);
    routes_->setSlowSeconds(0.3);
    store_->addEvent(event("a"), false, false, false);
    store_->addEvent(event("b"), false, false, false);
    ASSERT_TRUE(runUntil([&] { return !store_->strategy()->isUpdating(); }));
    EXPECT_EQ(routes_->strategyRequests(), 2);
}

// Delivery is stricter than in the first generation, where a 2xx answer is enough whatever its
// body. Here an answer with no status or a truncated one keeps the events, and they go again with
// the next upload.
TEST_F(TrackerV2Test, AnAtOnceEventUploadsTheSignedListAndOnlyStatusZeroDeletes) {
    struct Case {
        Fault fault;
        bool delivered;
    } cases[] = {{Fault::ServerError, false}, {Fault::StatusOne, false}, {Fault::NoStatus, false},
                 {Fault::Truncated, false},   {Fault::Slow, true},       {Fault::None, true}};
    routes_->setSlowSeconds(0.4);
    // Not an at-once key, so it stays in the list until the first at-once event takes it along.
    add("page");
    int n = 0;
    for (const auto& c : cases) {
        // The fault holds for one request only, so each row affects just the upload its own event
        // starts.
        routes_->setFault(Route::ChanpinStat, c.fault, 1);
        const long before = store_->deliveredEventCount();
        add("resultClickBtn");  // an at-once key of the strategy
        ++n;
        // The arrival is awaited before settled(), which would be true at once if the upload had
        // not begun.
        ASSERT_TRUE(runUntil([&] { return routes_->uploads().size() == static_cast<size_t>(n); }, 20)) << n;
        ASSERT_TRUE(settled());
        EXPECT_EQ(store_->deliveredEventCount() > before, c.delivered) << n;
        EXPECT_EQ(store_->events().empty(), c.delivered) << n;
    }
    for (const auto& u : routes_->uploads()) EXPECT_TRUE(u.signOk);  // the sandbox's own digest, the test salt
    // Each event was acknowledged exactly once.
    auto acked = acknowledgedKeys();
    // "page" plus one "resultClickBtn" for each of the six rows. Four failed uploads let the list
    // grow to 5; the slow one delivers 6 events, the last one 1.
    EXPECT_EQ(acked.size(), 7u);
    EXPECT_EQ(std::count(acked.begin(), acked.end(), px::String("page")), 1);
    const px::Dictionary doc = routes_->uploads().back().document;
    EXPECT_EQ(doc["ua"].string().hasPrefix("TulvanWallet-3.2.1-IOS-sandbox"), true);
    EXPECT_TRUE(doc.contains("cu"));
}

TEST_F(TrackerV2Test, AnAtOnceEventDuringAnUploadJoinsTheNextOne) {
    routes_->setFault(Route::ChanpinStat, Fault::Slow, 1);
    routes_->setSlowSeconds(0.6);
    // (No pumping in between: the clock cannot move while an upload is in flight.)
    store_->addEvent(event("abandonPay"), false, false, false);
    // Makes sure the second event really arrives during an upload; otherwise the two uploads
    // counted below would prove nothing.
    ASSERT_TRUE(store_->uploading());
    store_->addEvent(event("resultClickBtn"), false, false, false);
    ASSERT_TRUE(runUntil([&] { return store_->events().empty() && !store_->uploading(); }, 20));
    // The second upload needs no further event or timer: it follows when the first is done, and
    // carries only what the first did not.
    EXPECT_EQ(routes_->uploads().size(), 2u);
    EXPECT_EQ(acknowledgedKeys(), (std::vector<px::String>{"abandonPay", "resultClickBtn"}));
}

TEST_F(TrackerV2Test, NumbersUniqueEventsAndWaitsForAWriteBeforeUploading) {
    EXPECT_FALSE(store_->needUploadTrackerDataByEvents(store_->events()));  // nothing written yet
    add("tap", true);
    // Adding the same key again as unique leaves one event and uses up no number. If it did,
    // "other" would get 3 and not 2.
    add("tap", true);
    auto list = store_->events();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->increId(), 1);
    add("other");
    EXPECT_EQ(store_->events().back()->increId(), 2);
    // The last number given is also kept in the user defaults, as an integer, while the upload
    // form carries it as a string under "nu".
    EXPECT_EQ(px::storage::UserDefaults::standardUserDefaults()->integerForKey("TrackerIncre"), 2);
    EXPECT_EQ(store_->events().back()->uploadContent()["nu"].string(), "2");
}

TEST_F(TrackerV2Test, AppActiveDuringAPayWaitsAndDroppedKeysAreNotKept) {
    // With a Wi-Fi period of -1 every key would upload at once, so an event that stays in the list
    // must have been held back for another reason.
    ASSERT_TRUE(store_->strategy()->parserStrategyConfig(
        px::JSONSerialization::JSONObjectWithString(R"({"data":{"wifi":"-1","3g":"10","never":["appInit"]}})")));
    add("page");  // written, uploaded at once (every key is an at-once key now)
    ASSERT_TRUE(runUntil([&] { return store_->events().empty(); }, 20));
    // A transaction id in the memory cache is what marks a pay as under way. It is set after
    // "page" has gone, so that upload is not held back.
    QXWalletMemoryCache::defaultCache()->setObjectForKey(px::String("T1"), "dim_page_trans_id");
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(
        px::ui::ApplicationDidFinishLaunchingNotification);
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(px::ui::ApplicationDidBecomeActiveNotification);
    fastForward(0.01);
    ASSERT_TRUE(settled());
    // Two notifications leave one event: "appInit" is in the "never" list and is not stored,
    // "appActive" is stored but not sent. The single upload is that of "page".
    ASSERT_EQ(store_->events().size(), 1u);
    EXPECT_EQ(store_->events()[0]->eventKey(), "appActive");
    EXPECT_EQ(routes_->uploads().size(), 1u);
}

TEST_F(TrackerV2Test, RecordsSurviveARelaunchAndADamagedFileIsIgnored) {
    // An empty "now" list clears the at-once keys, so the events added here stay in the store and
    // are there to be written.
    ASSERT_TRUE(store_->strategy()->parserStrategyConfig(
        px::JSONSerialization::JSONObjectWithString(R"({"data":{"now":[],"wifi":"5","3g":"10"}})")));
    // The call above changed the rules of this launch only. The same answer goes under the key
    // where a fetched strategy is kept, so that the next launch can work with the same rules.
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(
        px::JSONSerialization::JSONObjectWithString(R"({"data":{"now":[],"wifi":"5","3g":"10"}})"), "trackerCfg");
    add("kept1");
    add("kept2");
    // Taken while the old store is still there; the path is used again after the relaunch to
    // damage the file.
    const auto path = std::filesystem::path(store_->fileCache()->cachePath().utf8()) / "stat2";
    px::storage::writeAllPending();  // the events wait for the launch's end or the background
    ASSERT_TRUE(runUntil([&] { return std::filesystem::exists(path) && std::filesystem::file_size(path) > 0; }));
    // Both references go before the relaunch, so the old store does not live on beside the new
    // one.
    store_.reset();
    tracker_.reset();
    relaunchWallet();
    tracker_ = registeredTracker<QXWalletTrackerImplV2>();
    store_ = tracker_->trackerManager();
    add("after");
    // The two older events come back from the file some time after the first event of the new
    // launch, so the full count is waited for.
    ASSERT_TRUE(runUntil([&] { return store_->events().size() == 3u; }));
    std::vector<px::String> got;
    for (const auto& e : store_->events()) got.push_back(e->eventKey());
    // Sorted because the test makes no promise about the order in which loaded and new events are
    // merged.
    std::sort(got.begin(), got.end(), [](const px::String& a, const px::String& b) { return a.utf8() < b.utf8(); });
    EXPECT_EQ(got, (std::vector<px::String>{"after", "kept1", "kept2"}));
    // A damaged file changes nothing in memory.
    std::ofstream(path, std::ios::trunc) << "%%% not the stat file";
    store_->syncFileDataToMem();
    // firstReading() stays true while the file is being read; checking the count earlier could
    // pass before the damaged contents were looked at.
    ASSERT_TRUE(runUntil([&] { return !store_->firstReading(); }));
    EXPECT_EQ(store_->events().size(), 3u);
}

// Calls the service's entry points as a host would and reads the records back by position, so the
// order of the calls below fixes the indexes 0 to 3.
TEST_F(TrackerV2Test, TheServiceRecordsPagesPushesApplicationAndNamedEvents) {
    // A plain object is enough to stand for a screen: its class name, "TrackerProbe", becomes the
    // event key.
    auto screen = px::Value(px::ObjectRef(TrackerProbe::create()));
    tracker_->initViewController(screen);
    tracker_->viewDidLoadEnd(screen);
    // This pause lies between loading and the call to willPresentViewController and must not be
    // counted: the recorded value is 0.500000, not 0.750000.
    fastForward(0.25);
    tracker_->willPresentViewController(screen);
    fastForward(0.5);
    tracker_->didPresentViewController(screen);
    tracker_->didDismissViewController(screen);  // not a stack screen: only "out"
    tracker_->willPushViewController(px::ui::make<px::ui::ViewController>());
    // The dictionary among the values is left out of the record; the number and the string stay,
    // in order.
    tracker_->addEventByEventNameEventValues("hostEvent", px::Value(px::Array{1, "two", px::Dictionary{}}));
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(
        px::ui::ApplicationDidFinishLaunchingNotification);
    fastForward(0.01);
    const auto list = store_->events();
    ASSERT_EQ(list.size(), 4u);  // "appInit" is a dropped key of the strategy
    EXPECT_EQ(list[0]->uploadContent()["eg"].string(), "in");
    EXPECT_EQ(list[0]->eventKey(), "TrackerProbe");
    // Appeared half a second after it was to appear; loading ended when it was made (no second value).
    EXPECT_EQ(list[0]->eventValues(), (px::Array{px::String("0.500000")}));
    EXPECT_EQ(list[1]->uploadContent()["eg"].string(), "out");
    EXPECT_EQ(list[2]->uploadContent()["eg"].string(), "push");
    EXPECT_EQ(list[2]->eventKey(), "UIViewController");
    EXPECT_EQ(list[3]->eventKey(), "hostEvent");
    EXPECT_EQ(list[3]->eventValues(), (px::Array{1, "two"}));
    EXPECT_EQ(list[3]->uploadContent()["lk"].string(), "WIFI");
    // The dictionary form reads back as the same record.
    auto again = QXWalletTrackerNewEvent::makeWithDic(list[3]->uploadContent());
    EXPECT_EQ(again->uploadContent(), list[3]->uploadContent());
}

}  // namespace
}  // namespace qxw::testsupport

namespace qxw::testsupport {
namespace {

// Request measuring needs the real clock: under the mock clock no time passes during I/O, so a
// request would end in the millisecond it started and stay unfinished.
class TrackerV2RequestTest : public TrackerTest {
protected:
    const char* generation() const override { return "QXWalletTrackerImplV2"; }
    px::testing::TestSessionOptions sessionOptions() const override {
        px::testing::TestSessionOptions o;
        o.mockClock = false;
        return o;
    }
    // One rule with each part the test reads back: the path selects the request, "eventId" becomes
    // the event key, "readContextValues" names entries of the memory cache and "valueQuery" a
    // place in the answer.
    px::Value ruleFile() const override {
        return px::Dictionary{{"Request", px::Array{px::Dictionary{{"path", "/slow"},
                                                                   {"eventId", "slowCall"},
                                                                   {"valueQuery", "content.delay"},
                                                                   {"readContextValues", px::Array{"pageType"}}}}}};
    }
};

TEST_F(TrackerV2RequestTest, AMeasuredRequestCarriesStatusDurationCodeContextAndAnswerValue) {
    auto t = registeredTracker<QXWalletTrackerImplV2>();
    ASSERT_TRUE(t);
    // Put into the cache before the request starts, so it is there whenever the record is made.
    QXWalletMemoryCache::defaultCache()->setObjectForKey(px::String("cashier"), "pageType");
    auto request = QXWalletHttpRequest::requestWithURL(px::URL::URLWithString(server_->url("/slow?delay=0.05")));
    bool done = false;
    request->setCompletionBlock([&] { done = true; });
    request->startAsynchronous();
    // The record is stored on the client's queue, after the completion was handed to the main one.
    QXWalletTrackerNewEventRef measured;
    // Both conditions are needed, since completion and record come from different queues and
    // either may be seen first.
    ASSERT_TRUE(runUntil(
        [&] {
            for (const auto& e : t->trackerManager()->events())
                if (e->eventKey() == px::String("slowCall")) measured = e;
            return done && measured != nullptr;
        },
        10));
    // A finished request must leave the tracker's list of running ones, or the list would grow
    // with every measured call.
    EXPECT_EQ(t->requestsInFlight(), 0u);
    const px::Array values = measured->eventValues();
    // Three values that the rule does not ask for (status, duration in milliseconds, the answer's
    // "ret"), then one for the context name and one for the value query.
    ASSERT_EQ(values.count(), 5u);
    EXPECT_EQ(values[0].string(), "200");
    // Only a lower bound: delay=0.05 makes the server wait 50 ms, and on the real clock the
    // transfer adds an unknown amount.
    EXPECT_GE(values[1].string().longLongValue(), 50);  // the sandbox waited 50 ms
    EXPECT_EQ(values[2], px::Value(0));                 // the envelope's "ret"
    EXPECT_EQ(values[3].string(), "cashier");
    EXPECT_DOUBLE_EQ(values[4].doubleValue(), 0.05);  // "content.delay" of the answer
    // A request no rule names is not measured.
    auto other = QXWalletHttpRequest::requestWithURL(px::URL::URLWithString(server_->url("/health")));
    other->startSynchronous();
    EXPECT_EQ(t->requestsInFlight(), 0u);
}

}  // namespace
}  // namespace qxw::testsupport
