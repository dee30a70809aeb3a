// Login notifications: what the manager stores and what its delegate hears, in which order.
#include <atomic>

#include <gtest/gtest.h>

#include <px/dispatch/NotificationCenter.h>
#include <px/dispatch/Queue.h>
#include <px/dispatch/Thread.h>
#include <px/storage/UserDefaults.h>

#include "AccountTestSupport.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/Share/KIRULoginShareService.h"

namespace qxw {
namespace {

// A conforming delegate answering the login message with extra information and both optional
// login messages; it notes each message and whether an account was stored when it came.
class BaseDelegate : public px::Object, public KIRUMainManagerDelegate {
public:
    void note(const std::string& what, const KIRULoginModelRef& m) {
        const bool stored = KIRULoginShareService::sharedInstance()->readCurrentLoginModel() != nullptr;
        events.push_back(what + ":" + (m ? m->uid().utf8() : "nil") + (stored ? ":stored" : ":none") +
                         (px::dispatch::isMainThread() ? "" : ":offmain"));
    }
    void kiruManagerDidLoginFail(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef& m) override {
        note("fail", m);
    }
    void kiruManagerDidFillUnameSucceed(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef& m) override {
        note("uname", m);
    }
    void kiruManagerDidRegistVerified(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef& m) override {
        note("reg", m);
    }
    void kiruManagerDidOauthLoginSucceed(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef& m) override {
        note("oauth", m);
    }
    void kiruManagerDidLogOut(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef& m) override {
        note("logout", m);
    }

    std::vector<std::string> events;
    px::Dictionary lastExtra;
};

class RecordingDelegate : public BaseDelegate,
                          public KIRUMainManagerDelegate_didLoginSucceedExtraInfo,
                          public KIRUMainManagerDelegate_beforeLoginSucceed {
public:
    static std::shared_ptr<RecordingDelegate> create() {
        return std::shared_ptr<RecordingDelegate>(new RecordingDelegate());
    }
    void kiruManagerDidLoginSucceedExtraInfo(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef& m,
                                             const px::Dictionary& extra) override {
        note("login", m);
        lastExtra = extra;
    }
    void kiruManagerBeforeLoginSucceed(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef& m) override {
        note("before", m);
    }
};

// Declares the protocol but answers only the short optional login message.
class ShortDelegate : public BaseDelegate, public KIRUMainManagerDelegate_didLoginSucceed {
public:
    static std::shared_ptr<ShortDelegate> make() { return std::shared_ptr<ShortDelegate>(new ShortDelegate()); }
    void kiruManagerDidLoginSucceed(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef& m) override {
        note("short", m);
    }
};

// Answers beforeLoginSucceed without declaring the protocol.
class OutsiderDelegate : public px::Object, public KIRUMainManagerDelegate_beforeLoginSucceed {
public:
    static std::shared_ptr<OutsiderDelegate> create() {
        return std::shared_ptr<OutsiderDelegate>(new OutsiderDelegate());
    }
    void kiruManagerBeforeLoginSucceed(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef&) override {
        ++before;
    }
    int before = 0;
};

KIRUTOLoginModelRef account(const char* uid, const char* name = "alice", const char* qxuss = "QA") {
    auto m = KIRUTOLoginModel::create();
    m->setUid(uid);
    m->setDisplayname(name);
    m->setQxuss(qxuss);
    return m;
}

class KIRULoginNotificationsTest : public testsupport::AccountServerTest {
protected:
    void SetUp() override {
        testsupport::AccountServerTest::SetUp();
        manager = KIRUMainManager::sharedManager();
    }
    static void post(const char* name, const px::ObjectRef& object, const px::Dictionary& info = {}) {
        px::dispatch::NotificationCenter::defaultCenter()->postNotification(name, object, info);
    }
    std::shared_ptr<KIRUMainManager> manager;
};

TEST_F(KIRULoginNotificationsTest, LoginStoresTheAccountBetweenTheMessages) {
    auto d = RecordingDelegate::create();
    manager->setDelegate(d);
    post(kLoginSucceedNotification, account("10001"), px::Dictionary{{"incomplete_user", "1"}, {"from", "web"}});
    EXPECT_EQ(d->events, (std::vector<std::string>{"before:10001:none", "login:10001:stored"}));
    EXPECT_EQ(d->lastExtra["incomplete_user"].integerValue(), 1);
    EXPECT_EQ(d->lastExtra["from"].string(), "web");
    EXPECT_EQ(manager->currentLoginModel()->uid(), "10001");
    auto share = KIRULoginShareService::sharedInstance();
    EXPECT_EQ(share->readLocalLoginModelList().size(), 1u);
    EXPECT_EQ(share->readAllSharedLoginModels().size(), 1u);

    // A public model is taken too; without "incomplete_user" the extra information says 2.
    auto api = KIRULoginModel::create();
    api->setUid("10002");
    api->setDisplayname("bob");
    api->setQxuss("QB");
    post(kLoginSucceedNotification, api);
    EXPECT_EQ(d->lastExtra["incomplete_user"].integerValue(), 2);
    EXPECT_EQ(manager->currentLoginModel()->uid(), "10002");
}

TEST_F(KIRULoginNotificationsTest, PostedOffTheMainThreadTheMessagesStillRunOnIt) {
    auto d = RecordingDelegate::create();
    manager->setDelegate(d);
    std::atomic<bool> posted{false};
    px::dispatch::Queue::global()->async([&] {
        post(kLoginSucceedNotification, account("10001"));
        posted = true;
    });
    ASSERT_TRUE(runUntil([&] { return posted.load(); }, 20));
    EXPECT_EQ(d->events, (std::vector<std::string>{"before:10001:none", "login:10001:stored"}));
}

TEST_F(KIRULoginNotificationsTest, OnlyAValidAccountIsStored) {
    auto d = RecordingDelegate::create();
    manager->setDelegate(d);
    post(kLoginSucceedNotification, account("10001", ""));
    EXPECT_FALSE(manager->currentLoginModel());
    EXPECT_TRUE(KIRULoginShareService::sharedInstance()->readLocalLoginModelList().empty());
    post(kUnsharedLoginSucceedNotification, account("10001", "alice", ""));
    EXPECT_FALSE(manager->currentLoginModel());
    post(kFillUnameSucceedNotification, nullptr);
    EXPECT_FALSE(manager->currentLoginModel());
    EXPECT_EQ(d->events.back(), "uname:nil:none");
}

TEST_F(KIRULoginNotificationsTest, DelegatesHearWhatTheyAnswer) {
    auto shortOne = ShortDelegate::make();
    manager->setDelegate(shortOne);
    post(kLoginSucceedNotification, account("1"));
    EXPECT_EQ(shortOne->events.back(), "short:1:stored");

    auto outsider = OutsiderDelegate::create();
    manager->setDelegate(outsider);
    post(kLoginSucceedNotification, account("2"));
    post(kLoginFailNotification, nullptr);
    EXPECT_EQ(outsider->before, 1);

    auto d = RecordingDelegate::create();
    manager->setDelegate(d);
    post(kLoginFailNotification, nullptr);
    post(kRegistVerifiedNotification, account("3", "carol", "QC"));
    post(kOauthLoginNotification, account("4", "dave", "QD"));
    EXPECT_EQ(d->events, (std::vector<std::string>{"fail:nil:stored", "reg:3:stored", "oauth:4:stored"}));
    // A released delegate hears nothing.
    d.reset();
    post(kLoginFailNotification, nullptr);
}

TEST_F(KIRULoginNotificationsTest, Logout) {
    auto d = RecordingDelegate::create();
    manager->setDelegate(d);
    post(kLoginSucceedNotification, account("1", "alice", "QA"));
    post(kUnsharedLoginSucceedNotification, account("2", "bob", "QB"));
    ASSERT_EQ(manager->currentLoginModel()->uid(), "2");
    d->events.clear();

    // Without a display name nothing happens.
    post(kLogOutNotification, account("2", "", "QB"));
    EXPECT_TRUE(d->events.empty());
    EXPECT_EQ(manager->currentLoginModel()->uid(), "2");

    // Another account than the current one: lists lose it, the current account stays.
    post(kLogOutNotification, account("1", "alice", "QA"));
    EXPECT_EQ(manager->currentLoginModel()->uid(), "2");
    auto share = KIRULoginShareService::sharedInstance();
    EXPECT_EQ(share->readLocalLoginModelList().size(), 1u);
    for (const auto& m : share->readAllSharedLoginModels()) EXPECT_NE(m->uid(), "1");
    EXPECT_TRUE(px::storage::UserDefaults::standardUserDefaults()->boolForKey("kiru_select_share_model_on_key"));

    post(kLogOutNotification, account("2", "bob", "QB"));
    EXPECT_FALSE(manager->currentLoginModel());
    EXPECT_EQ(d->events, (std::vector<std::string>{"logout:1:stored", "logout:2:none"}));
}

TEST_F(KIRULoginNotificationsTest, NoSharingKeepsTheSharedListUntouched) {
    KIRULoginParamManager::sharedInstance()->setGlobalShareStrategy("disabled");
    post(kLoginSucceedNotification, account("1"));
    EXPECT_TRUE(manager->currentLoginModel());
    EXPECT_TRUE(KIRULoginShareService::sharedInstance()->readAllSharedLoginModels().empty());
}

}  // namespace
}  // namespace qxw
