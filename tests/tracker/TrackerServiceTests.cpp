// Starting a generation from the run-once list, the rule file, screens, pushes, requests and
// the hooks' life across launches.
#include <atomic>

#include <gtest/gtest.h>

#include <px/base/Log.h>
#include <px/rt/Hooks.h>
#include <px/storage/UserDefaults.h>
#include <px/ui/Make.h>

#include "TrackerTestSupport.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Network/QXWalletHttpRequest.h"
#include "tracker/Rules/QXWalletTrackerRuleSupport.h"

namespace qxw::testsupport {
namespace {

px::Dictionary probeRule(const char* selector, const char* eventId, px::Dictionary extra = {}) {
    px::Dictionary d{{"Class", "TrackerProbe"}, {"Selector", selector}};
    if (eventId) d.set("eventId", eventId);
    for (const auto& [k, v] : extra) d.set(k, v);
    return d;
}

class TrackerServiceTest : public TrackerTest {
protected:
    px::Value ruleFile() const override {
        return px::Dictionary{
            {"Config", px::Array{probeRule("tap:", "probeTap"), probeRule("choose:count:", "probeChoose"),
                                 probeRule("noSuchMethod:", "never"), px::Value(px::String("not a rule"))}},
            {"Request", px::Array{px::Dictionary{{"path", "/echo"}, {"eventId", "echoCall"}, {"valueQuery", "ret"}}}},
            {"Context",
             px::Array{px::Dictionary{{"contextKey", "dim_event_owner"}, {"contextDefaultValue", "wallet"}}}},
        };
    }
    std::shared_ptr<QXWalletTrackerImpl> tracker() { return registeredTracker<QXWalletTrackerImpl>(); }
    // The events in the store, by name.
    static std::vector<px::String> names(const QXWalletTrackerImplRef& t) {
        std::vector<px::String> out;
        for (const auto& e : t->trackerManager()->events()) out.push_back(e["dim_event_name"].stringValue());
        return out;
    }
};

TEST_F(TrackerServiceTest, TheListedGenerationStartsHooksAndRegistersTheOtherStaysIdle) {
    auto t = tracker();
    ASSERT_TRUE(t);
    EXPECT_EQ(t, QXWalletTrackerImpl::sharedManager());
    EXPECT_TRUE(t->started());
    // Both singletons were made when the classes were loaded; making the class by name yields one.
    EXPECT_TRUE(session().hasSingleton<QXWalletTrackerImplV2>());
    EXPECT_EQ(px::rt::createInstance("QXWalletTrackerImpl"), px::ObjectRef(t));
    auto v2 = QXWalletTrackerImplV2::sharedManager();
    EXPECT_FALSE(v2->started());
    EXPECT_EQ(v2->hookCount(), 0u);
    // The two good rules are hooked; the missing method and the rule of the wrong type are not.
    EXPECT_EQ(t->hookCount(), 2u);
    ASSERT_TRUE(runUntil([&] { return t->context() != nullptr; }));
    EXPECT_EQ(t->context()->findContextValueByKey("dim_event_owner").string(), "wallet");
    EXPECT_EQ(t->configRequestMaps().count(), 1u);

    auto probe = TrackerProbe::create();
    probe->tap(px::Value(px::String("button")));
    EXPECT_EQ(names(t), std::vector<px::String>{"probeTap"});
    const px::Dictionary click = t->trackerManager()->events()[0];
    EXPECT_EQ(click["dim_event_owner"].string(), "wallet");
    EXPECT_EQ(click["dim_event_linked_way"].string(), "WIFI");
    // Outside any page the event made a page of its own name.
    const auto page = t->trackerManager()->lastActivePageMap();
    EXPECT_EQ(page["dim_page_name"].string(), "probeTap");
    EXPECT_EQ(page["dim_page_st_time"], click["dim_event_page_st_time"]);
}

TEST_F(TrackerServiceTest, ARelaunchRemovesTheHooksSoNothingIsRecordedTwice) {
    auto first = tracker();
    ASSERT_TRUE(first);
    const std::size_t hooks = px::rt::HookRegistry::shared().hookCount();
    relaunchWallet();
    auto second = tracker();
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    first.reset();
    EXPECT_EQ(px::rt::HookRegistry::shared().hookCount(), hooks);
    auto probe = TrackerProbe::create();
    probe->tap(px::Value());
    EXPECT_EQ(names(second), std::vector<px::String>{"probeTap"});
}

TEST_F(TrackerServiceTest, ScreensMakePagesWithTheirTimesAndCloseThem) {
    auto t = tracker();
    ASSERT_TRUE(t);
    auto screen = px::Value(px::ObjectRef(TrackerProbe::create()));  // named "TrackerProbe"
    // Steps of binary fractions keep the clock's sums exact.
    t->initViewController(screen);
    fastForward(0.125);
    t->viewDidLoadStart(screen);
    t->viewDidLoadEnd(screen);
    fastForward(0.125);
    t->willPresentViewController(screen);
    fastForward(0.25);
    t->didPresentViewController(screen);
    ASSERT_EQ(t->currentPage(), t->tmpVistedPage());
    auto pages = t->trackerManager()->activeSession()->uploadDictionary()["dim_sess_pv"].array();
    ASSERT_EQ(pages.count(), 1u);
    EXPECT_EQ(pages[0]["dim_page_name"].string(), "TrackerProbe");
    EXPECT_EQ(pages[0]["tti"].string(), "0.250000");
    EXPECT_EQ(pages[0]["dim_page_st_time"].string(), "1767225600250");  // the will-appear time
    t->didDismissViewController(screen);                                // never records
    QXWalletMemoryCache::defaultCache()->setObjectForKey(px::String("cashier"), "pageType");
    fastForward(1);
    t->willDismissViewController(screen);
    pages = t->trackerManager()->activeSession()->uploadDictionary()["dim_sess_pv"].array();
    ASSERT_EQ(pages.count(), 1u);
    EXPECT_EQ(pages[0]["dim_page_end_time"].string(), "1767225601500");
    EXPECT_EQ(pages[0]["dim_page_type"].string(), "cashier");
    EXPECT_EQ(pages[0]["dim_page_owner"].string(), "wallet");
    EXPECT_EQ(t->preVisitedPage(), t->currentPage());
}

TEST_F(TrackerServiceTest, APushOutsideAnyPageMakesAGotoNextPageAndClick) {
    auto t = tracker();
    ASSERT_TRUE(t);
    t->willPushViewController(nullptr);
    const auto events = t->trackerManager()->events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["dim_event_name"].string(), "#gotoNext");
    const auto page = t->trackerManager()->lastActivePageMap();
    EXPECT_EQ(page["dim_page_name"].string(), "gotoNext");
    EXPECT_EQ(page["dim_page_st_time"], events[0]["dim_event_page_st_time"]);
}

TEST_F(TrackerServiceTest, SessionEndsWithPayEntriesAndTheBackEventLater) {
    auto t = tracker();
    ASSERT_TRUE(t);
    auto m = t->trackerManager();
    m->addPVLog(px::Dictionary{{"dim_page_st_time", "1"}, {"dim_page_name", "A"}});
    ASSERT_TRUE(m->activeSession());
    QXWalletMemoryCache::defaultCache()->setObjectForKey(px::String("T1"), "dim_page_trans_id");
    t->enterTrackerPayEvent();  // a pay is running: the session goes on
    EXPECT_TRUE(m->activeSession());
    QXWalletMemoryCache::defaultCache()->removeObjectForKey("dim_page_trans_id");
    t->enterTrackerPayEvent();
    EXPECT_FALSE(m->activeSession());

    m->addPVLog(px::Dictionary{{"dim_page_st_time", "2"}, {"dim_page_name", "B"}});
    auto rule = QXWalletTrackerConfig::createWithDictionary(probeRule("tap:", "lbsTitleBack"));
    auto probe = TrackerProbe::create();
    const px::rt::Arguments args{px::Value()};
    px::rt::Invocation call(probe.get(), "TrackerProbe", "tap:", &args);
    EXPECT_EQ(t->dictionaryForConfig(*rule, nullptr, px::Value(), call, px::Value())["dim_event_name"].string(),
              "lbsTitleBack");
    fastForward(0.5);
    EXPECT_TRUE(m->activeSession());
    fastForward(0.1);
    EXPECT_FALSE(m->activeSession());
}

TEST_F(TrackerServiceTest, ARequestWithARuleIsMeasuredOnceAndLeavesTheTable) {
    auto t = tracker();
    ASSERT_TRUE(t);
    for (int round = 0; round < 2; ++round) {
        auto request = QXWalletHttpRequest::requestWithURL(px::URL::URLWithString(server_->url("/echo")));
        bool done = false;
        request->setCompletionBlock([&] { done = true; });
        request->startAsynchronous();
        ASSERT_TRUE(runUntil([&] { return done; }));
        // The record is stored on the client's queue, after the completion went to the main one.
        ASSERT_TRUE(runUntil([&] {
            long n = 0;
            for (const auto& e : t->trackerManager()->events())
                n += e["dim_event_name"].string() == px::String("echoCall");
            return n == round + 1;
        }));
        EXPECT_EQ(t->requestsInFlight(), 0u);
        fastForward(0.01);  // records of the same start time are kept once
    }
    std::vector<px::Dictionary> calls;
    for (const auto& e : t->trackerManager()->events())
        if (e["dim_event_name"].string() == px::String("echoCall")) calls.push_back(e);
    ASSERT_EQ(calls.size(), 2u);
    const px::Value values = px::JSONSerialization::JSONObjectWithString(calls[0]["dim_event_value"].string());
    // The sandbox's echo answers ret 0 with HTTP 200.
    EXPECT_EQ(values[0].string(), "success");
    EXPECT_EQ(calls[0]["dim_event_error"].integerValue(), 0);
    // A request no rule names is not measured.
    auto other = QXWalletHttpRequest::requestWithURL(px::URL::URLWithString(server_->url("/health")));
    other->startSynchronous();
    EXPECT_EQ(t->requestsInFlight(), 0u);
    EXPECT_EQ(t->trackerManager()->events().size(), 2u);
}

TEST_F(TrackerServiceTest, NamedEventsAreNotKeptByThisGeneration) {
    auto t = tracker();
    ASSERT_TRUE(t);
    t->addEventByEventNameEventValues("hostEvent", px::Value(px::Array{1}));
    EXPECT_TRUE(t->trackerManager()->events().empty());
}

using ClosedTrackerTest = TrackerServiceTest;

TEST_F(ClosedTrackerTest, TheTestSwitchLeavesTheRulesUnreadButTheServiceRegistered) {
    ASSERT_TRUE(tracker());
    px::storage::UserDefaults::standardUserDefaults()->setBoolForKey(true, "sdk_tracker");
    relaunchWallet();
    auto t = tracker();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->hookCount(), 0u);
    EXPECT_EQ(t->configRequestMaps().count(), 0u);
    auto screen = px::Value(px::ObjectRef(TrackerProbe::create()));
    t->initViewController(screen);
    EXPECT_FALSE(t->tmpVistedPage());
    t->willPushViewController(nullptr);  // pushes still record
    EXPECT_EQ(t->trackerManager()->events().size(), 1u);
}

class V2ListedTest : public TrackerServiceTest {
protected:
    const char* generation() const override { return "QXWalletTrackerImplV2"; }
};

TEST_F(V2ListedTest, TheSecondGenerationStartsWhenItIsTheOneListed) {
    auto t = registeredTracker<QXWalletTrackerImplV2>();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->started());
    EXPECT_EQ(t->hookCount(), 2u);
    EXPECT_FALSE(QXWalletTrackerImpl::sharedManager()->started());
    EXPECT_EQ(QXWalletTrackerImpl::sharedManager()->hookCount(), 0u);
}

class BothListedTest : public TrackerServiceTest {
protected:
    const char* generation() const override { return "QXWalletTrackerImplV2"; }
    void SetUp() override {
        // The first generation is listed too, before the second.
        px::testing::SessionTest::SetUp();
        server_ = std::make_unique<sandbox::LoopbackServer>();
        ASSERT_TRUE(px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::LoopbackServer::caPath()));
        routes_ = sandbox::TrackerRoutes::install(server_->server());
        qxw::registerAll();
        TrackerProbe::registerClass();
        installBundle();
        const auto path = bundleDir() / "ServiceOnce.plist";
        px::Array once =
            px::PropertyListSerialization::propertyListWithData(px::Data::fromString(sandbox::readFile(path.string())))
                .array();
        once.insertObjectAtIndex(px::Dictionary{{"class", "QXWalletTrackerImpl"}}, 0);
        writePlistFile(path, px::Value(once));
        startWallet();
    }
};

TEST_F(BothListedTest, BothStartAndTheFirstRegistrationKeepsTheName) {
    auto v1 = QXWalletTrackerImpl::sharedManager();
    auto v2 = QXWalletTrackerImplV2::sharedManager();
    EXPECT_TRUE(v1->started());
    EXPECT_TRUE(v2->started());
    // Each generation registers from its own queue, so either may come first. Once both queues
    // have run what their start queued (the registration last), the name still has the object
    // that took it first, and the other's registration changed nothing.
    px::ObjectRef firstOwner;
    ASSERT_TRUE(runUntil([&] {
        firstOwner = QXWalletContextGet()->findServiceByName(kQXWalletTrackerServiceName);
        return firstOwner != nullptr;
    }));
    std::atomic<int> drained{0};
    v1->trackerQueue()->async([&] { ++drained; });
    v2->trackerQueue()->async([&] { ++drained; });
    ASSERT_TRUE(runUntil([&] { return drained.load() == 2; }));
    EXPECT_TRUE(firstOwner == px::ObjectRef(v1) || firstOwner == px::ObjectRef(v2));
    EXPECT_EQ(QXWalletContextGet()->findServiceByName(kQXWalletTrackerServiceName), firstOwner);
    EXPECT_EQ(v1->hookCount(), 2u);
    EXPECT_EQ(v2->hookCount(), 2u);
}

TEST(ShippedRuleFile, EveryRuleIsValidAndNamesAHookPoint) {
    px::testing::TestSession ts;
    qxw::registerAll();
    const px::Value rules = trackerrules::readRuleFile();
    ASSERT_TRUE(rules.isDictionary());
    EXPECT_FALSE(rules["Config"].array().isEmpty());
    const auto problems = trackerrules::validateRuleFile(rules);
    for (const auto& p : problems) ADD_FAILURE() << p.utf8();
    // The check itself finds what is wrong.
    const px::Value bad = px::Dictionary{
        {"Config",
         px::Array{px::Dictionary{{"Class", "QXWalletPayMainManager"}, {"Selector", "resetData"}, {"eventId", "x"}},
                   px::Dictionary{{"Class", "NoSuchClass"}, {"Selector", "tap:"}, {"eventId", "x"}},
                   px::Dictionary{{"Class", "QXWalletPayMainManager"}, {"Selector", "x:"}},
                   px::Dictionary{{"Class", "QXWalletBaseViewController"},
                                  {"Selector", "goBack:"},
                                  {"condition", px::Array{px::Dictionary{{"filter", "a =="}}}}}}},
        {"Request", px::Array{px::Dictionary{{"path", "/x"}, {"requestValue", "key == "}}}},
        {"Host", "http://stat.example/"}};
    EXPECT_EQ(trackerrules::validateRuleFile(bad).size(), 6u);
}

}  // namespace
}  // namespace qxw::testsupport
