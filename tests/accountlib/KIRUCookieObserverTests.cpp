// The cookie observer: the web pages' session cookie and the native login kept in step, in the
// configured direction, and a too-short PTOKEN cookie repaired, on the real cookie storage.
#include <atomic>

#include <gtest/gtest.h>

#include <px/dispatch/Queue.h>
#include <px/storage/CookieStorage.h>

#include "AccountConfigSupport.h"
#include "AccountLoginTestSupport.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Cookie/KIRUCookieObserver.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"

namespace qxw {
namespace {

constexpr const char* kMainDomain = ".acct.sandbox.test";
constexpr const char* kMobileDomain = ".mobile-login.acct.sandbox.test";

KIRUTOLoginModelRef account(const char* uid, const char* name, const char* qxuss) {
    auto m = KIRUTOLoginModel::create();
    m->setUid(uid);
    m->setDisplayname(name);
    m->setQxuss(qxuss);
    return m;
}

class KIRUCookieObserverTest : public testsupport::AccountConfigTest {
protected:
    void SetUp() override {
        testsupport::AccountConfigTest::SetUp();
        // The manager starts observing a second after it is made.
        KIRUMainManager::sharedManager();
        fastForward(1.1);
    }
    static px::String webSession() { return KIRUCookieManager::getQxussFromCookie(); }
    // The web page logs in (or out, with nil) on the main cookie domain.
    static void webSetsSession(const px::String& qxuss) {
        auto storage = px::storage::CookieStorage::sharedHTTPCookieStorage();
        for (const auto& c : KIRUCookieManager::getCookieWithName("QXUSS")) storage->deleteCookie(c);
        if (!qxuss.isNil()) KIRUCookieManager::setCookie("QXUSS", qxuss, kMainDomain, "/", std::nullopt, false);
    }
    static px::String nativeSession() {
        auto m = KIRULoginShareService::sharedInstance()->readCurrentLoginModel();
        return m ? m->qxuss() : px::String();
    }
};

TEST_F(KIRUCookieObserverTest, AShortPtokenCookieGetsTheStoredPtoken) {
    auto share = KIRULoginShareService::sharedInstance();
    ASSERT_TRUE(share->addPtokenForQxuss("PTOKEN-stored-for-QWEB", "QWEB"));
    webSetsSession("QWEB");
    // Exactly the minimum length (15) is too short; one more is kept.
    KIRUCookieManager::setCookie("PTOKEN", "fifteen-chars-x", kMobileDomain, "/", std::nullopt, true, true);
    drain();
    EXPECT_EQ(KIRUCookieManager::getPtokenFromCookie(), "PTOKEN-stored-for-QWEB");
    KIRUCookieManager::setCookie("PTOKEN", "sixteen-chars-xy", kMobileDomain, "/", std::nullopt, true, true);
    drain();
    EXPECT_EQ(KIRUCookieManager::getPtokenFromCookie(), "sixteen-chars-xy");
}

TEST_F(KIRUCookieObserverTest, WithSyncOffNothingFollowsTheWeb) {
    KIRULoginShareService::sharedInstance()->saveCurrentLoginModel(account("1", "alice", "QALICE"));
    webSetsSession(px::String());
    drain();
    EXPECT_TRUE(webSession().isNil());
    webSetsSession("QWEB");
    drain();
    EXPECT_EQ(nativeSession(), "QALICE");
    EXPECT_EQ(KIRUCookieObserver::sharedInstance()->lastCookieQxuss(), px::String());
}

TEST_F(KIRUCookieObserverTest, TheNativeSessionGoesBackIntoAnEmptyCookie) {
    auto manager = KIRUMainManager::sharedManager();
    KIRULoginShareService::sharedInstance()->saveCurrentLoginModel(account("1", "alice", "QALICE"));
    manager->setEnableSyncH5LoginStatus(true);
    // The page logs out: the native login stays and is written back.
    webSetsSession(px::String());
    drain();
    EXPECT_EQ(webSession(), "QALICE");
    EXPECT_EQ(nativeSession(), "QALICE");
}

TEST_F(KIRUCookieObserverTest, StrategyZeroLetsTheNativeSessionWin) {
    auto manager = KIRUMainManager::sharedManager();
    KIRULoginShareService::sharedInstance()->saveCurrentLoginModel(account("1", "alice", "QALICE"));
    manager->setNaH5SyncStrategy(0);
    manager->setEnableSyncH5LoginStatus(true);
    webSetsSession("QOTHER");
    drain();
    EXPECT_EQ(webSession(), "QALICE");
    ASSERT_TRUE(waitForPings(1));
    EXPECT_EQ(pings()[0].at("name"), "w2na_na");

    // Another strategy value takes no side.
    manager->setNaH5SyncStrategy(7);
    webSetsSession("QTHIRD");
    drain();
    EXPECT_EQ(webSession(), "QTHIRD");
    EXPECT_EQ(nativeSession(), "QALICE");
}

TEST_F(KIRUCookieObserverTest, AFailedWebTakeOverIsTriedAgainAtTheNextChange) {
    auto manager = KIRUMainManager::sharedManager();
    manager->setEnableSyncH5LoginStatus(true);
    auto observer = KIRUCookieObserver::sharedInstance();
    // The sandbox knows no such session: the user-info request fails. The observer remembers the
    // session while its check runs (on the main queue) and forgets it when the check fails; the
    // pump looks between tasks, so it sees both however fast the answer comes.
    auto checkedAndForgotten = [&] {
        bool remembered = false;
        return runUntil(
            [&] {
                if (observer->lastCookieQxuss() == "QUNKNOWN-SESSION") remembered = true;
                return remembered && observer->lastCookieQxuss().isEmpty();
            },
            60);
    };
    webSetsSession("QUNKNOWN-SESSION");
    ASSERT_TRUE(checkedAndForgotten());
    EXPECT_TRUE(nativeSession().isNil());
    // The same cookie is looked at again at the next change.
    KIRUCookieManager::setCookie("unrelated", "1", kMainDomain, "/", std::nullopt, false);
    ASSERT_TRUE(checkedAndForgotten());
    EXPECT_TRUE(nativeSession().isNil());
}

TEST_F(KIRUCookieObserverTest, ChangesFromAnotherThreadAreHandledOnTheMainQueue) {
    auto manager = KIRUMainManager::sharedManager();
    KIRULoginShareService::sharedInstance()->saveCurrentLoginModel(account("1", "alice", "QALICE"));
    manager->setEnableSyncH5LoginStatus(true);
    std::atomic<bool> done{false};
    px::dispatch::Queue::global()->async([&] {
        webSetsSession(px::String());
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done && !webSession().isNil(); }, 10));
    EXPECT_EQ(webSession(), "QALICE");
}

// With the account server's login interfaces: the web session is checked with the server.
class KIRUCookieObserverLoginTest : public testsupport::AccountLoginTest {
protected:
    void SetUp() override {
        testsupport::AccountLoginTest::SetUp();
        fastForward(1.1);
    }
    static void webSetsSession(const px::String& qxuss) {
        auto storage = px::storage::CookieStorage::sharedHTTPCookieStorage();
        for (const auto& c : KIRUCookieManager::getCookieWithName("QXUSS")) storage->deleteCookie(c);
        KIRUCookieManager::setCookie("QXUSS", qxuss, kMainDomain, "/", std::nullopt, false);
    }
    static px::String nativeSession() {
        auto m = KIRULoginShareService::sharedInstance()->readCurrentLoginModel();
        return m ? m->qxuss() : px::String();
    }
};

TEST_F(KIRUCookieObserverLoginTest, AWebLoginIsTakenOverNatively) {
    Notifications notes;
    KIRUMainManager::sharedManager()->setEnableSyncH5LoginStatus(true);
    // The page logged alice in: her session and ptoken are in the cookies.
    KIRUCookieManager::setCookie("PTOKEN", alice().ptoken, kMobileDomain, "/", std::nullopt, true, true);
    webSetsSession(alice().qxuss());
    ASSERT_TRUE(runUntil([&] { return nativeSession() == alice().qxuss(); }, 60));
    auto current = KIRULoginShareService::sharedInstance()->readCurrentLoginModel();
    EXPECT_EQ(current->uid(), alice().uid);
    EXPECT_EQ(current->displayname(), alice().displayname);
    // The cookie's ptoken is kept for the session, and the login was announced once.
    EXPECT_EQ(KIRULoginShareService::sharedInstance()->ptokenForQxuss(alice().qxuss()), alice().ptoken);
    EXPECT_EQ(notes.names(), std::vector<px::String>{"kLoginSucceedNotification"});
}

TEST_F(KIRUCookieObserverLoginTest, WebFirstWithAnExpiredWebSessionPutsTheNativeOneBack) {
    auto manager = KIRUMainManager::sharedManager();
    auto bob = KIRUTOLoginModel::create();
    bob->setUid("2050002");
    bob->setDisplayname("Bob");
    bob->setQxuss("QXUSS-bob_sbx-2050002");
    KIRULoginShareService::sharedInstance()->saveCurrentLoginModel(bob);
    manager->setNaH5SyncStrategy(1);
    manager->setEnableSyncH5LoginStatus(true);
    // A session the server no longer knows.
    webSetsSession("QXUSS-gone-1");
    ASSERT_TRUE(runUntil([&] { return KIRUCookieManager::getQxussFromCookie() == "QXUSS-bob_sbx-2050002"; }, 60));
    EXPECT_EQ(nativeSession(), "QXUSS-bob_sbx-2050002");
}

}  // namespace
}  // namespace qxw
