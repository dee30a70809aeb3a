// Share synchronisation and silent login: this app's current account and account list brought
// in line with what the other apps of the team keep in the shared keychain group.
#include <gtest/gtest.h>

#include <px/dispatch/NotificationCenter.h>
#include <px/storage/Keychain.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/PeerApp.h>
#include <px/ui/ApplicationServices.h>

#include "AccountConfigSupport.h"
#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Encrypt/KIRUEncryptorAES.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/Share/KIRULoginShareService.h"

namespace qxw {
namespace {

using px::storage::Keychain;
using px::storage::KeychainClient;
using px::storage::KeychainItem;
using px::storage::KeychainMatch;

// An account as another app of the team stores it (its real ptoken beside the model's fields).
px::Dictionary sharedEntry(const char* uid, const char* name, const char* qxuss, const char* tpl,
                           const char* ptoken = "PTOKEN-0123456789abcdef", const char* app = "Sibling") {
    return px::Dictionary{{"uid", uid},        {"displayname", name}, {"qxuss", qxuss},
                          {"source_tpl", tpl}, {"ptoken", ptoken},    {"app", app}};
}

class SilenceDelegate : public px::Object,
                        public KIRUMainManagerDelegate,
                        public KIRUMainManagerDelegate_silenceLoginSucceedWithOptions {
public:
    static std::shared_ptr<SilenceDelegate> create() { return std::shared_ptr<SilenceDelegate>(new SilenceDelegate()); }
    void kiruManagerDidLoginFail(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef&) override {}
    void kiruManagerDidFillUnameSucceed(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef&) override {}
    void kiruManagerDidRegistVerified(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef&) override {}
    void kiruManagerDidOauthLoginSucceed(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef&) override {}
    void kiruManagerDidLogOut(const std::shared_ptr<KIRUMainManager>&, const KIRULoginModelRef&) override {}
    void kiruManagerSilenceLoginSucceedWithOptions(const std::shared_ptr<KIRUMainManager>&,
                                                   const px::Value& o) override {
        options.push_back(o);
    }
    std::vector<px::Value> options;
};

class KIRULoginShareSyncTest : public testsupport::AccountConfigTest {
protected:
    void SetUp() override {
        testsupport::AccountConfigTest::SetUp();
        peer_ = testsupport::teamApp(ts(), "com.tulvan.sibling", "Sibling");
        delegate_ = SilenceDelegate::create();
        KIRUMainManager::sharedManager()->setDelegate(delegate_);
    }
    std::shared_ptr<KIRULoginShareService> share() { return KIRULoginShareService::sharedInstance(); }
    // The sibling app writes the shared account list as it would: encrypted with the share key.
    void siblingWritesAccounts(const px::Array& list) {
        const KeychainClient client{{peer_->app()->defaultAccessGroup(), testsupport::kShareAccessGroup}};
        auto s = KIRUSettings::shared();
        KeychainItem item;
        item.accessGroup = testsupport::kShareAccessGroup;
        item.service = kKIRUShareService;
        item.account = kKIRUShareModelAccount;
        item.data = KIRUEncryptorAES::encryptDataFromObjectKeyStringIvString(list, s->stringForSetting("shareKey"),
                                                                             s->stringForSetting("shareIV"));
        Keychain::defaultKeychain()->deleteItems(
            client, KeychainMatch{testsupport::kShareAccessGroup, item.service, item.account});
        ASSERT_EQ(Keychain::defaultKeychain()->addItem(client, item), 0);
    }
    px::String currentName() {
        auto m = share()->readCurrentLoginModel();
        return m ? m->displayname() : px::String("none");
    }
    std::shared_ptr<SilenceDelegate> delegate() { return delegate_; }

private:
    px::testing::PeerAppRef peer_;
    std::shared_ptr<SilenceDelegate> delegate_;
};

TEST_F(KIRULoginShareSyncTest, SilentLoginTakesThePriorityTplThenTheNewest) {
    // Priority tpls of the build: qxwalletsdk, sbtest1, sbtest2, ...
    siblingWritesAccounts(px::Array{sharedEntry("7", "bob", "QB", "sbtest2"),
                                    sharedEntry("8", "carol", "QC", "sbtest1"),
                                    sharedEntry("9", "dave", "QD", "other")});
    EXPECT_EQ(currentName(), "carol");
    // It joined this app's list, its ptoken is known to both stores, the host heard of it and the
    // silent-login ping went out.
    ASSERT_EQ(share()->readLocalLoginModelList().size(), 1u);
    EXPECT_EQ(share()->readLocalLoginModelList()[0]->displayname(), "carol");
    EXPECT_EQ(share()->ptokenInKeychainForQxuss("QC"), "PTOKEN-0123456789abcdef");
    EXPECT_EQ(share()->localPtokenForQxuss("QC"), "PTOKEN-0123456789abcdef");
    drain();
    ASSERT_EQ(delegate()->options.size(), 1u);
    EXPECT_EQ(delegate()->options[0]["sourceAppName"].string(), "Sibling");
    ASSERT_TRUE(waitForPings(1));
    EXPECT_EQ(pings()[0].at("name"), "silent_login_share");

    // Next launch with nobody current and no priority match: the newest shared account.
    share()->removeCurrentLoginModel();
    relaunch();
    connectToServer();
    siblingWritesAccounts(px::Array{sharedEntry("9", "dave", "QD", "other"), sharedEntry("7", "bob", "QB", "x")});
    EXPECT_EQ(currentName(), "dave");
}

TEST_F(KIRULoginShareSyncTest, NoSilentLoginWithoutAWholeAccountOrInChoiceMode) {
    siblingWritesAccounts(px::Array{sharedEntry("7", "", "QB", "sbtest1"), sharedEntry("8", "carol", "", "sbtest1")});
    EXPECT_EQ(currentName(), "none");

    // Choice mode: neither the sync nor the return to the foreground logs in silently.
    relaunch();
    connectToServer();
    share()->openSelectShareMode();
    siblingWritesAccounts(px::Array{sharedEntry("8", "carol", "QC", "sbtest1")});
    EXPECT_EQ(currentName(), "none");
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(
        px::ui::ApplicationWillResignActiveNotification);
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(
        px::ui::ApplicationWillEnterForegroundNotification);
    drain();
    EXPECT_EQ(currentName(), "none");
    EXPECT_TRUE(delegate()->options.empty());
}

TEST_F(KIRULoginShareSyncTest, OneSyncPerForegroundPeriod) {
    EXPECT_EQ(currentName(), "none");
    // The sibling logs in while this app is in the foreground: not seen until it comes back.
    siblingWritesAccounts(px::Array{sharedEntry("8", "carol", "QC", "sbtest1")});
    EXPECT_EQ(currentName(), "none");
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(
        px::ui::ApplicationWillResignActiveNotification);
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(
        px::ui::ApplicationWillEnterForegroundNotification);
    drain();
    EXPECT_EQ(currentName(), "carol");
}

TEST_F(KIRULoginShareSyncTest, OnlyLongPtokensAreSynchronised) {
    auto s = share();
    // "deprecated" is what a model's dictionary carries: 10 characters, not above the minimum 15.
    EXPECT_FALSE(s->syncPtokenIfPossible(sharedEntry("1", "a", "Q1", "t", "deprecated")));
    EXPECT_FALSE(s->syncPtokenIfPossible(sharedEntry("1", "a", "Q1", "t", "exactly15chars!")));
    EXPECT_TRUE(s->READ_PTOKEN_LIST().array().isEmpty());
    EXPECT_TRUE(s->syncPtokenIfPossibleIncludedLocal(sharedEntry("1", "a", "Q1", "t", "sixteen-chars-ok"), true));
    EXPECT_EQ(s->ptokenInKeychainForQxuss("Q1"), "sixteen-chars-ok");
    EXPECT_EQ(s->localPtokenForQxuss("Q1"), "sixteen-chars-ok");
    // Known in the shared list already: the entry's own value is not needed.
    EXPECT_TRUE(s->syncPtokenIfPossible(sharedEntry("1", "a", "Q1", "t", "")));
    EXPECT_FALSE(s->syncPtokenIfPossible(px::Value()));
}

TEST_F(KIRULoginShareSyncTest, KnownPtokensAreRepublishedFirstCollectedFirst) {
    siblingWritesAccounts(px::Array{sharedEntry("1", "a", "QA", "t", "PA-first-0123456"),
                                    sharedEntry("2", "b", "QB", "t", "PB-shared-012345"),
                                    sharedEntry("1", "a", "QA", "t", "PA-later-0123456")});
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(
        px::Array{sharedEntry("3", "c", "QC", "t", "PC-local-0123456"),
                  sharedEntry("2", "b", "QB", "t", "PB-local-012345x")},
        "kiru_local_login_model_list_key");
    share()->transPtokenIfNeeded();
    const px::Array list = share()->READ_PTOKEN_LIST().array();
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list[0]["QA"].string(), "PA-later-0123456");
    EXPECT_EQ(list[1]["QB"].string(), "PB-shared-012345");
    EXPECT_EQ(list[2]["QC"].string(), "PC-local-0123456");
}

TEST_F(KIRULoginShareSyncTest, TwoAppsOfTheTeamShareALogin) {
    // This app logs alice in: she is current here and published to the team.
    auto alice = KIRUTOLoginModel::initWithDictionary(sharedEntry("10001", "alice", "QALICE", "qxwalletsdk"));
    alice->setApp("Test Host");
    KIRUMainManager::sharedManager()->persistentModel(alice);
    share()->addPtokenForQxuss("PTOKEN-alice-0123456", "QALICE");
    EXPECT_EQ(currentName(), "alice");

    // She logs out here; the sibling's copy stays. On the next launch she comes back silently.
    share()->removeCurrentLoginModel();
    px::storage::UserDefaults::standardUserDefaults()->removeObjectForKey("kiru_local_login_model_list_key");
    relaunch();
    connectToServer();
    KIRUMainManager::sharedManager()->setDelegate(delegate());
    EXPECT_EQ(currentName(), "alice");
    EXPECT_EQ(share()->readCurrentLoginModel()->qxuss(), "QALICE");
}

}  // namespace
}  // namespace qxw
