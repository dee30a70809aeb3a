// The login-sharing store: the shared account list, ptokens and stokens in the team's keychain
// group, this app's own account state, the login action record and the shared device id.
#include <gtest/gtest.h>

#include <px/storage/FileManager.h>
#include <px/storage/Keychain.h>
#include <px/storage/UserDefaults.h>
#include <px/testing/PeerApp.h>

#include "AccountTestSupport.h"
#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Encrypt/KIRUEncryptorAES.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Share/KIRULoginShareService.h"

namespace qxw {
namespace {

using px::storage::Keychain;
using px::storage::KeychainClient;
using px::storage::KeychainItem;
using px::storage::KeychainMatch;

KIRUTOLoginModelRef account(const char* uid, const char* name, const char* qxuss, const char* tpl = "qxwalletsdk") {
    auto m = KIRUTOLoginModel::create();
    m->setUid(uid);
    m->setDisplayname(name);
    m->setQxuss(qxuss);
    m->setSourceTPL(tpl);
    return m;
}

std::vector<std::string> names(const std::vector<KIRUTOLoginModelRef>& models) {
    std::vector<std::string> out;
    for (const auto& m : models) out.push_back(m->displayname().utf8());
    return out;
}

class KIRULoginShareStoreTest : public testsupport::AccountServerTest {
protected:
    std::shared_ptr<KIRULoginShareService> share() { return KIRULoginShareService::sharedInstance(); }
    // A sibling app of the team, entitled to the shared group.
    px::testing::PeerAppRef sibling() { return testsupport::teamApp(ts(), "com.tulvan.sibling", "Sibling"); }
    static KeychainClient clientOf(const px::testing::PeerAppRef& peer) {
        return KeychainClient{{peer->app()->defaultAccessGroup(), testsupport::kShareAccessGroup}};
    }
    // An item of the shared group as another app reads it: decrypted with the share key.
    px::Value readAs(const px::testing::PeerAppRef& peer, const char* service, const px::String& account) {
        KeychainItem item;
        if (Keychain::defaultKeychain()->copyMatching(
                clientOf(peer), KeychainMatch{testsupport::kShareAccessGroup, service, account}, &item) != 0)
            return {};
        auto s = KIRUSettings::shared();
        return KIRUEncryptorAES::decryptObjectFromDataKeyStringIvString(item.data, s->stringForSetting("shareKey"),
                                                                        s->stringForSetting("shareIV"));
    }
    void writeAs(const px::testing::PeerAppRef& peer, const char* service, const px::String& account,
                 const px::Value& v) {
        auto s = KIRUSettings::shared();
        KeychainItem item;
        item.accessGroup = testsupport::kShareAccessGroup;
        item.service = service;
        item.account = account;
        item.data = KIRUEncryptorAES::encryptDataFromObjectKeyStringIvString(v, s->stringForSetting("shareKey"),
                                                                             s->stringForSetting("shareIV"));
        Keychain::defaultKeychain()->deleteItems(clientOf(peer),
                                                 KeychainMatch{testsupport::kShareAccessGroup, service, account});
        ASSERT_EQ(Keychain::defaultKeychain()->addItem(clientOf(peer), item), 0);
    }
};

TEST_F(KIRULoginShareStoreTest, AccessGroupOfTheTeam) {
    EXPECT_EQ(share()->teamIdentifier(), "TEAM");
    EXPECT_EQ(share()->accessGroup(), testsupport::kShareAccessGroup);
}

TEST_F(KIRULoginShareStoreTest, SharedListIsNewestFirstAndAtMostFive) {
    auto s = share();
    for (int i = 1; i <= 6; ++i) {
        const std::string uid = std::to_string(i), name = "user" + uid, q = "Q" + uid;
        ASSERT_TRUE(s->addSharedLoginModel(account(uid.c_str(), name.c_str(), q.c_str())));
    }
    EXPECT_EQ(names(s->readAllSharedLoginModels()),
              (std::vector<std::string>{"user6", "user5", "user4", "user3", "user2"}));
    // An account already there moves to the front with its new data; uids match as numbers.
    ASSERT_TRUE(s->addSharedLoginModel(account("0003", "user3 renamed", "Q3b")));
    EXPECT_EQ(names(s->readAllSharedLoginModels()),
              (std::vector<std::string>{"user3 renamed", "user6", "user5", "user4", "user2"}));
    // Updating an account that is not there changes nothing.
    ASSERT_TRUE(s->updateSharedLoginModel(account("99", "stranger", "Q99")));
    EXPECT_EQ(s->readAllSharedLoginModels().size(), 5u);
    ASSERT_TRUE(s->updateSharedLoginModel(account("4", "user4 again", "Q4b")));
    EXPECT_EQ(s->readAllSharedLoginModels().front()->displayname(), "user4 again");
    ASSERT_TRUE(s->removeSharedLoginModel(account("6", "", "")));
    EXPECT_EQ(names(s->readAllSharedLoginModels()),
              (std::vector<std::string>{"user4 again", "user3 renamed", "user5", "user2"}));
    EXPECT_FALSE(s->addSharedLoginModel(account("", "nobody", "Q")));
}

TEST_F(KIRULoginShareStoreTest, ASiblingAppSeesTheSharedAccounts) {
    auto s = share();
    auto peer = sibling();
    ASSERT_TRUE(s->addSharedLoginModel(account("10001", "alice", "QA")));
    const px::Value seen = readAs(peer, kKIRUShareService, kKIRUShareModelAccount);
    ASSERT_EQ(seen.count(), 1u);
    EXPECT_EQ(seen[0]["displayname"].string(), "alice");
    EXPECT_EQ(seen[0]["ptoken"].string(), "deprecated");

    // The sibling logs bob in; this app offers bob (not in its own list) but not alice (its own).
    auto bob = account("10002", "bob", "QB", "sibling");
    writeAs(peer, kKIRUShareService, kKIRUShareModelAccount, px::Array{bob->toDictionary(), seen[0]});
    ASSERT_TRUE(s->addLocalLoginModel(account("10001", "alice", "QA")));
    EXPECT_EQ(names(s->readSharedLoginModels()), std::vector<std::string>{"bob"});
    EXPECT_EQ(s->readSharedLoginModels().front()->sourceTPL(), "sibling");
}

TEST_F(KIRULoginShareStoreTest, CurrentAccountAndLocalList) {
    auto s = share();
    EXPECT_FALSE(s->readCurrentLoginModel());
    EXPECT_FALSE(s->saveCurrentLoginModel(account("", "x", "Q")));
    s->updateCurrentLoginModel(account("1", "alice", "QA"));
    s->addLocalLoginModel(account("2", "bob", "QB"));
    s->addLocalLoginModel(account("01", "alice again", "QA2"));
    ASSERT_TRUE(s->readCurrentLoginModel());
    EXPECT_EQ(s->readCurrentLoginModel()->displayname(), "alice");
    EXPECT_EQ(names(s->readLocalLoginModelList()), (std::vector<std::string>{"bob", "alice again"}));
    // The stored form is the account's dictionary, its session token sealed.
    const px::Value stored =
        px::storage::UserDefaults::standardUserDefaults()->dictionaryForKey("kiru_current_login_model_key");
    EXPECT_EQ(stored["uid"].string(), "1");
    EXPECT_TRUE(stored["qxuss"].isData());
    s->removeLocalLoginModel(account("2", "", ""));
    EXPECT_EQ(names(s->readLocalLoginModelList()), std::vector<std::string>{"alice again"});
    s->removeCurrentLoginModel();
    EXPECT_FALSE(s->readCurrentLoginModel());
}

TEST_F(KIRULoginShareStoreTest, PtokenListOrderLimitAndLocalStore) {
    auto s = share();
    KIRULoginParamManager::sharedInstance()->setMaxPStokenListCountString("3");
    for (const char* q : {"S1", "S2", "S3", "S4"}) ASSERT_TRUE(s->addPtokenForQxuss(px::String("P") + q, q));
    const px::Value list = s->READ_PTOKEN_LIST();
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list[0]["S4"].string(), "PS4");
    EXPECT_EQ(list[2]["S2"].string(), "PS2");
    // The same ptoken already first: nothing to write.
    EXPECT_TRUE(s->addPtokenWithInfo(px::Dictionary{{"qxuss", "S4"}, {"ptoken", "PS4"}}));
    EXPECT_FALSE(s->addPtokenWithInfo(px::Dictionary{{"qxuss", "S4"}}));
    // A lookup moves the found entry to the front.
    EXPECT_EQ(s->ptokenForQxuss("S2"), "PS2");
    EXPECT_EQ(s->READ_PTOKEN_LIST()[0]["S2"].string(), "PS2");

    // A ptoken held only locally is published at the front.
    ASSERT_TRUE(s->addLocalPtokenWithInfo(px::Dictionary{{"qxuss", "L1"}, {"ptoken", "local-ptoken-0123456789"}}));
    EXPECT_EQ(s->localPtokenForQxuss("L1"), "local-ptoken-0123456789");
    EXPECT_EQ(s->READ_LOCAL_PTOKEN_LIST()["L1"].string(), "local-ptoken-0123456789");
    EXPECT_EQ(s->ptokenForQxuss("L1"), "local-ptoken-0123456789");
    EXPECT_EQ(s->READ_PTOKEN_LIST()[0]["L1"].string(), "local-ptoken-0123456789");
    EXPECT_EQ(s->READ_PTOKEN_LIST().count(), 3u);
    // The local store holds no clear text.
    const px::Value stored = px::storage::UserDefaults::standardUserDefaults()->objectForKey("kiru_app_pdata_account");
    ASSERT_TRUE(stored.isData());
    EXPECT_EQ(stored.data().toStdString().find("local-ptoken"), std::string::npos);

    EXPECT_TRUE(s->deletePtokenForQxuss("S4"));
    EXPECT_FALSE(s->deletePtokenForQxuss("S4"));
    EXPECT_TRUE(s->ptokenForQxuss("nothing").isNil());
}

// Session tokens at rest: the preferences file never holds them in the clear. Values an earlier
// version wrote plain are read once and written again sealed; the shared record keeps its form.
TEST_F(KIRULoginShareStoreTest, SessionTokensAreSealedAtRestAndOlderPlainOnesAreRewrittenSealed) {
    auto defaults = px::storage::UserDefaults::standardUserDefaults();
    const std::string alice = "QXUSS-plain-alice-10001", bob = "QXUSS-plain-bob-10002",
                      ptoken = "PTOKEN-of-alice-0123456789";
    auto fileHolds = [&](const std::string& text) {
        drain();
        const px::Data bytes = px::storage::FileManager::defaultManager()->contentsAtPath(defaults->path());
        return bytes.toStdString().find(text) != std::string::npos;
    };
    // The older form: plain tokens in the current account and the list, the ptoken store keyed
    // by the token.
    const px::Dictionary a{{"uid", "10001"}, {"displayname", "alice"}, {"qxuss", px::String(alice)}};
    const px::Dictionary b{{"uid", "10002"}, {"displayname", "bob"}, {"qxuss", px::String(bob)}};
    defaults->setObjectForKey(a, "kiru_current_login_model_key");
    defaults->setObjectForKey(px::Array{a, b}, "kiru_local_login_model_list_key");
    defaults->setObjectForKey(px::Dictionary{{px::String(alice), KIRUEncryptorAES::encryptedLocalPdata(ptoken)}},
                              "kiru_app_pdata_account");
    ASSERT_TRUE(defaults->synchronize());
    ASSERT_TRUE(fileHolds(alice) && fileHolds(bob));

    // Read as before, and written again sealed.
    ASSERT_TRUE(share()->readCurrentLoginModel());
    EXPECT_EQ(share()->readCurrentLoginModel()->qxuss(), px::String(alice));
    const auto list = share()->readLocalLoginModelList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]->qxuss(), px::String(bob));
    EXPECT_EQ(share()->localPtokenForQxuss(alice), px::String(ptoken));
    for (const std::string& secret : {alice, bob, ptoken}) EXPECT_FALSE(fileHolds(secret)) << secret;

    // A later launch reads the sealed form; a new login is sealed from the start, and the
    // sibling apps still read it plain from the shared record.
    relaunch();
    connectToServer();
    EXPECT_EQ(KIRULoginShareService::sharedInstance()->readCurrentLoginModel()->qxuss(), px::String(alice));
    EXPECT_EQ(KIRULoginShareService::sharedInstance()->localPtokenForQxuss(alice), px::String(ptoken));
    const std::string carol = "QXUSS-new-carol-10003";
    auto c = account("10003", "carol", carol.c_str());
    ASSERT_TRUE(KIRULoginShareService::sharedInstance()->addSharedLoginModel(c));
    KIRULoginShareService::sharedInstance()->updateCurrentLoginModel(c);
    EXPECT_EQ(KIRULoginShareService::sharedInstance()->readCurrentLoginModel()->qxuss(), px::String(carol));
    EXPECT_FALSE(fileHolds(carol));
    EXPECT_EQ(readAs(sibling(), kKIRUShareService, kKIRUShareModelAccount)[0]["qxuss"].string(), px::String(carol));
}

TEST_F(KIRULoginShareStoreTest, TestEnvironmentsKeepTheirOwnTokenLists) {
    auto peer = sibling();
    KIRUMainManager::sharedManager()->setEnvironmentType(2);
    ASSERT_TRUE(share()->addPtokenForQxuss("P-RD", "S-RD"));
    ASSERT_TRUE(share()->updateTPLStokenPairsQxuss(px::Dictionary{{"tplA", "stA"}}, "S-RD"));
    EXPECT_EQ(readAs(peer, kKIRUShareService, "kiru_share_login_ptoken_accountRD")[0]["S-RD"].string(), "P-RD");
    EXPECT_TRUE(readAs(peer, kKIRUShareService, kKIRUSharePtokenAccount).isNil());
    EXPECT_EQ(readAs(peer, kKIRUShareService, "kiru_share_login_stoken_list_accountRD")[0]["S-RD"]["tplA"].string(),
              "stA");
}

TEST_F(KIRULoginShareStoreTest, StokenPairsMergeAndDelete) {
    auto s = share();
    ASSERT_TRUE(s->updateTPLStokenPairsQxuss(px::Dictionary{{"a", "1"}, {"b", "2"}}, "S"));
    ASSERT_TRUE(s->updateTPLStokenPairsQxuss(px::Dictionary{{"other", "x"}}, "T"));
    ASSERT_TRUE(s->updateTPLStokenPairsQxuss(px::Dictionary{{"b", "3"}, {"c", "4"}}, "S"));
    EXPECT_EQ(s->stokenForQxussTargetTPL("S", "a"), "1");
    EXPECT_EQ(s->stokenForQxussTargetTPL("S", "b"), "3");
    EXPECT_EQ(s->stokenForQxussTargetTPL("S", "c"), "4");
    // Merging keeps the session's place; a new session goes to the front.
    EXPECT_TRUE(s->READ_STOKEN_LIST()[0]["T"].isDictionary());
    ASSERT_TRUE(s->deleteStokenForQxussTargetTPLList("S", px::Array{"a", "c"}));
    EXPECT_EQ(s->tplStokenPairsForQxuss("S").count(), 1u);
    EXPECT_TRUE(s->deleteStokenForQxussTargetTPLList("nobody", px::Array{"a"}));
    EXPECT_FALSE(s->deleteStokenForQxussTargetTPLList("S", px::Array{}));
    EXPECT_FALSE(s->updateTPLStokenPairsQxuss(px::Dictionary{}, "S"));
    EXPECT_TRUE(s->addStokenListWithInfo(px::Dictionary{{"qxuss", "U"}, {"stoken_list", px::Dictionary{{"t", "s"}}}}));
    EXPECT_EQ(s->stokenForQxussTargetTPL("U", "t"), "s");
}

TEST_F(KIRULoginShareStoreTest, LoginActionRecordNeedsAllFiveFields) {
    auto s = share();
    auto peer = sibling();
    px::Dictionary info{{"uid", "10001"},    {"account", "alice"}, {"accounttype", "1"}, {"password", "0a1b2c"},
                        {"ubi", "ubi-text"}, {"qxuss", "QA"},      {"ptoken", "PA"},     {"extra", "dropped"}};
    ASSERT_TRUE(s->saveLoginActionInfo(info));
    const px::Value record = s->readLoginActionInfoByUid("10001");
    EXPECT_EQ(record.count(), 5u);
    EXPECT_EQ(record["password"].string(), "0a1b2c");
    EXPECT_TRUE(record["extra"].isNil());
    // The sibling reads the same record; the ptoken went to the shared list.
    EXPECT_EQ(readAs(peer, kKIRUShareActionService, kKIRUShareActionAccount)["10001"]["account"].string(), "alice");
    EXPECT_EQ(s->ptokenInKeychainForQxuss("QA"), "PA");

    info.setObjectForKey("", "ubi");
    info.setObjectForKey("10002", "uid");
    EXPECT_FALSE(s->saveLoginActionInfo(info));
    EXPECT_TRUE(s->readLoginActionInfoByUid("10002").isNil());
    EXPECT_TRUE(s->readLoginActionInfoByUid("").isNil());
}

TEST_F(KIRULoginShareStoreTest, DeviceIdIsSharedAndStable) {
    const px::String id = share()->KIRUUDID();
    EXPECT_EQ(id.length(), 32u);
    EXPECT_EQ(share()->KIRUUDID(), id);
    EXPECT_EQ(KIRUMainManager::sharedManager()->KIRUCUID(), id);
    EXPECT_EQ(px::storage::UserDefaults::standardUserDefaults()->stringForKey(kKIRUShareUdidKey), id);
    // Another app of the team finds it in the keychain (unencrypted text).
    auto peer = sibling();
    KeychainItem item;
    ASSERT_EQ(Keychain::defaultKeychain()->copyMatching(
                  clientOf(peer),
                  KeychainMatch{testsupport::kShareAccessGroup, kKIRUShareService, kKIRUShareUdidAccount}, &item),
              0);
    EXPECT_EQ(item.data.utf8String(), id);
    // A new install of this app on the device (user defaults gone) gets the same id back.
    px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(px::Value(), kKIRUShareUdidKey);
    ts().relaunch();
    connectToServer();
    EXPECT_EQ(KIRULoginShareService::sharedInstance()->KIRUUDID(), id);
}

// A keychain that refuses everything, as a device without the entitlement does.
class RefusingKeychain : public Keychain {
public:
    static std::shared_ptr<RefusingKeychain> make() {
        return std::shared_ptr<RefusingKeychain>(new RefusingKeychain());
    }
    px::storage::OSStatus addItem(const KeychainClient&, KeychainItem) override {
        return px::storage::errSecMissingEntitlement;
    }
    px::storage::OSStatus copyMatching(const KeychainClient&, const KeychainMatch&, KeychainItem*) const override {
        return px::storage::errSecMissingEntitlement;
    }
    px::storage::OSStatus copyAllMatching(const KeychainClient&, const KeychainMatch&,
                                          std::vector<KeychainItem>*) const override {
        return px::storage::errSecMissingEntitlement;
    }
    px::storage::OSStatus updateItems(const KeychainClient&, const KeychainMatch&,
                                      const px::storage::KeychainChanges&) override {
        return px::storage::errSecMissingEntitlement;
    }
    px::storage::OSStatus deleteItems(const KeychainClient&, const KeychainMatch&) override {
        return px::storage::errSecMissingEntitlement;
    }
};

TEST_F(KIRULoginShareStoreTest, WithoutAKeychainTheDeviceIdIsStillOwnAndKept) {
    session().provide<Keychain>(RefusingKeychain::make());
    const px::String id = share()->KIRUUDID();
    EXPECT_EQ(id.length(), 32u);
    EXPECT_NE(id, "123456789");
    EXPECT_EQ(share()->KIRUUDID(), id);
    EXPECT_EQ(px::storage::UserDefaults::standardUserDefaults()->stringForKey(kKIRUShareUdidKey), id);
    // Writes fail and report it; reads find nothing.
    EXPECT_FALSE(share()->addSharedLoginModel(account("1", "alice", "QA")));
    EXPECT_FALSE(share()->saveLoginActionInfo(
        px::Dictionary{{"uid", "1"}, {"account", "a"}, {"accounttype", "1"}, {"password", "p"}, {"ubi", "u"}}));
    EXPECT_TRUE(share()->readAllSharedModelInfos().isNil());
}

// The device's keychain behind a lock: while locked every call fails as on a locked device.
class LockableKeychain : public Keychain {
public:
    static std::shared_ptr<LockableKeychain> over(const std::shared_ptr<Keychain>& real) {
        auto k = std::shared_ptr<LockableKeychain>(new LockableKeychain());
        k->real_ = real;
        return k;
    }
    bool locked = true;
    px::storage::OSStatus addItem(const KeychainClient& c, KeychainItem i) override {
        return locked ? px::storage::errSecInteractionNotAllowed : real_->addItem(c, std::move(i));
    }
    px::storage::OSStatus copyMatching(const KeychainClient& c, const KeychainMatch& m,
                                       KeychainItem* o) const override {
        return locked ? px::storage::errSecInteractionNotAllowed : real_->copyMatching(c, m, o);
    }
    px::storage::OSStatus copyAllMatching(const KeychainClient& c, const KeychainMatch& m,
                                          std::vector<KeychainItem>* o) const override {
        return locked ? px::storage::errSecInteractionNotAllowed : real_->copyAllMatching(c, m, o);
    }
    px::storage::OSStatus updateItems(const KeychainClient& c, const KeychainMatch& m,
                                      const px::storage::KeychainChanges& ch) override {
        return locked ? px::storage::errSecInteractionNotAllowed : real_->updateItems(c, m, ch);
    }
    px::storage::OSStatus deleteItems(const KeychainClient& c, const KeychainMatch& m) override {
        return locked ? px::storage::errSecInteractionNotAllowed : real_->deleteItems(c, m);
    }

private:
    std::shared_ptr<Keychain> real_;
};

// One failed keychain read does not fork the device id: once the keychain answers, the id the
// sibling apps share wins, and what this app sealed meanwhile stays readable.
TEST_F(KIRULoginShareStoreTest, TheTeamsDeviceIdWinsOnceTheKeychainAnswersAgain) {
    // A sibling app of the team made the shared id.
    const px::String shared = "0123456789abcdef0123456789abcdef";
    auto peer = sibling();
    KeychainItem item;
    item.accessGroup = testsupport::kShareAccessGroup;
    item.service = kKIRUShareService;
    item.account = kKIRUShareUdidAccount;
    item.data = px::Data::fromUtf8(shared);
    ASSERT_EQ(Keychain::defaultKeychain()->addItem(clientOf(peer), item), 0);

    // This app starts on a locked device: an id of its own, kept, and a login sealed under it.
    auto keychain = LockableKeychain::over(Keychain::defaultKeychain());
    session().provide<Keychain>(keychain);
    const px::String own = share()->KIRUUDID();
    EXPECT_NE(own, shared);
    EXPECT_EQ(share()->KIRUUDID(), own);
    const char* token = "QXUSS-locked-alice-10001";
    ASSERT_TRUE(share()->saveCurrentLoginModel(account("10001", "alice", token)));
    ASSERT_TRUE(share()->addLocalLoginModel(account("10001", "alice", token)));
    ASSERT_TRUE(
        share()->addLocalPtokenWithInfo(px::Dictionary{{"qxuss", token}, {"ptoken", "PTOKEN-alice-0123456789"}}));

    // The device unlocks: the team's id wins, here and in the user default the wallet reads.
    keychain->locked = false;
    EXPECT_EQ(share()->KIRUUDID(), shared);
    EXPECT_EQ(KIRUMainManager::sharedManager()->KIRUCUID(), shared);
    EXPECT_EQ(px::storage::UserDefaults::standardUserDefaults()->stringForKey(kKIRUShareUdidKey), shared);

    // And from then on, in later launches too, with the login still readable.
    relaunch();
    connectToServer();
    auto again = KIRULoginShareService::sharedInstance();
    EXPECT_EQ(again->KIRUUDID(), shared);
    ASSERT_TRUE(again->readCurrentLoginModel());
    EXPECT_EQ(again->readCurrentLoginModel()->qxuss(), token);
    ASSERT_EQ(again->readLocalLoginModelList().size(), 1u);
    EXPECT_EQ(again->readLocalLoginModelList()[0]->qxuss(), token);
    EXPECT_EQ(again->localPtokenForQxuss(token), "PTOKEN-alice-0123456789");
}

}  // namespace
}  // namespace qxw
