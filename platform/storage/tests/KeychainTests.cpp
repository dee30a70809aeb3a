#include <px/storage/Keychain.h>
#include <px/storage/PendingWrites.h>

#include <fcntl.h>

#include <px/dispatch/RunLoop.h>

#include "StorageFixture.h"

using namespace px;
using namespace px::storage;
using storage_test::StorageTest;

namespace {

class KeychainTest : public StorageTest {
protected:
    KeychainRef kc() { return Keychain::defaultKeychain(); }
    KeychainItem item(const char* service, const char* account, const char* secret, const char* group = nullptr) {
        KeychainItem i;
        i.service = service;
        i.account = account;
        i.data = Data::fromString(secret);
        if (group) i.accessGroup = group;
        return i;
    }
    std::string dbPath() const { return device_->keychainDatabasePath().utf8(); }
};

TEST_F(KeychainTest, AddFetchUpdateDeleteWithThePlatformsCodes) {
    auto client = KeychainClient::currentApp();
    ASSERT_EQ(client.accessGroups.front(), "TEAM.com.example.host");
    KeychainItem out;
    EXPECT_EQ(kc()->copyMatching(client, {String(), "svc", "acct"}, &out), errSecItemNotFound);
    EXPECT_EQ(kc()->addItem(client, item("svc", "acct", "s3cret")), errSecSuccess);
    EXPECT_EQ(kc()->addItem(client, item("svc", "acct", "other")), errSecDuplicateItem);
    EXPECT_EQ(kc()->addItem(client, item("svc", "acct2", "two")), errSecSuccess);

    ASSERT_EQ(kc()->copyMatching(client, {String(), "svc", "acct"}, &out), errSecSuccess);
    EXPECT_EQ(out.data, Data::fromString("s3cret"));
    EXPECT_EQ(out.accessGroup, "TEAM.com.example.host");
    EXPECT_DOUBLE_EQ(out.creationDate.timeIntervalSince1970(), storage_test::kStartTime);

    px::dispatch::Clock::advance(5);
    KeychainChanges ch;
    ch.data = Data::fromString("new");
    EXPECT_EQ(kc()->updateItems(client, {String(), "svc", "acct"}, ch), errSecSuccess);
    EXPECT_EQ(kc()->updateItems(client, {String(), "svc", "nobody"}, ch), errSecItemNotFound);
    ASSERT_EQ(kc()->copyMatching(client, {String(), "svc", "acct"}, &out), errSecSuccess);
    EXPECT_EQ(out.data, Data::fromString("new"));
    EXPECT_DOUBLE_EQ(out.modificationDate.timeIntervalSince1970(), storage_test::kStartTime + 5);

    std::vector<KeychainItem> all;
    ASSERT_EQ(kc()->copyAllMatching(client, {String(), "svc", String()}, &all), errSecSuccess);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].account, "acct2");

    EXPECT_EQ(kc()->deleteItems(client, {String(), "svc", "acct"}), errSecSuccess);
    EXPECT_EQ(kc()->deleteItems(client, {String(), "svc", "acct"}), errSecItemNotFound);
    EXPECT_EQ(kc()->copyMatching(client, {String(), "svc", "acct"}, &out), errSecItemNotFound);
    EXPECT_EQ(kc()->copyMatching(client, {String(), "svc", "acct2"}, &out), errSecSuccess);
}

TEST_F(KeychainTest, AppsOfOneTeamShareOnlyTheGroupsTheyAreEntitledTo) {
    const char* shared = "TEAM.uqg.shared";
    switchTo(makeApp("com.example.one", {}, "TEAM", {shared}));
    auto one = KeychainClient::currentApp();
    ASSERT_EQ(one.accessGroups.size(), 2u);
    EXPECT_EQ(kc()->addItem(one, item("login", "udid", "device-id", shared)), errSecSuccess);
    EXPECT_EQ(kc()->addItem(one, item("login", "own", "private")), errSecSuccess);
    EXPECT_EQ(kc()->addItem(one, item("x", "y", "z", "OTHER.com.else")), errSecMissingEntitlement);

    switchTo(makeApp("com.example.two", {}, "TEAM", {shared}));
    auto two = KeychainClient::currentApp();
    KeychainItem out;
    ASSERT_EQ(kc()->copyMatching(two, {String(), "login", "udid"}, &out), errSecSuccess);
    EXPECT_EQ(out.data, Data::fromString("device-id"));
    EXPECT_EQ(kc()->copyMatching(two, {String(), "login", "own"}, &out), errSecItemNotFound);
    EXPECT_EQ(kc()->copyMatching(two, {"TEAM.com.example.one", "login", "own"}, &out), errSecMissingEntitlement);
    EXPECT_EQ(kc()->deleteItems(two, {"TEAM.com.example.one", String(), String()}), errSecMissingEntitlement);

    switchTo(makeApp("com.example.stranger"));
    EXPECT_EQ(kc()->copyMatching(KeychainClient::currentApp(), {String(), "login", "udid"}, &out), errSecItemNotFound);
    EXPECT_EQ(kc()->addItem(KeychainClient{}, item("a", "b", "c")), errSecMissingEntitlement);
}

// The team and groups come from the device's record of the installed app (its signature), not
// from what the app's Info values claim: an app of another team that claims the team's prefix
// and its shared group in its Info.plist reads nothing of the group.
TEST_F(KeychainTest, AnAppOutsideTheTeamReadsNothingOfTheTeamsGroup) {
    const char* shared = "TEAM.uqg.shared";
    // What any app may write in its Info.plist: the team's prefix and its shared group.
    const Dictionary claims{{"AppIdentifierPrefix", "TEAM."}, {kKeychainAccessGroupsEntitlement, Array{shared}}};
    switchTo(makeApp("com.example.one", claims, "TEAM", {shared}));
    ASSERT_EQ(kc()->addItem(KeychainClient::currentApp(), item("login", "account", "the-login", shared)),
              errSecSuccess);

    struct Case {
        const char* what;
        px::system::AppRef app;
    };
    for (const Case& c :
         {Case{"installed under another team, claiming the group",
               makeApp("com.other.reader", claims, "OTHER", {shared, "OTHER.com.other.reader.shared"})},
          Case{"not installed, claiming team and group", makeUninstalledApp("com.other.ghost", claims, "TEAM")}}) {
        SCOPED_TRACE(c.what);
        switchTo(c.app);
        auto client = KeychainClient::currentApp();
        EXPECT_FALSE(client.mayUse(shared));
        KeychainItem out;
        EXPECT_EQ(kc()->copyMatching(client, {shared, "login", "account"}, &out), errSecMissingEntitlement);
        EXPECT_NE(kc()->copyMatching(client, {String(), "login", "account"}, &out), errSecSuccess);
        std::vector<KeychainItem> all;
        EXPECT_NE(kc()->copyAllMatching(client, {}, &all), errSecSuccess);
        EXPECT_TRUE(all.empty());
        EXPECT_EQ(kc()->addItem(client, item("login", "account", "forged", shared)), errSecMissingEntitlement);
        KeychainChanges forged;
        forged.data = Data::fromString("forged");
        EXPECT_EQ(kc()->updateItems(client, {shared, "login", "account"}, forged), errSecMissingEntitlement);
        EXPECT_EQ(kc()->deleteItems(client, {shared, String(), String()}), errSecMissingEntitlement);
        ErrorRef error;
        auto q = KeychainQuery::create();
        q->setService("login");
        q->setAccount("account");
        q->setAccessGroup(shared);
        EXPECT_FALSE(q->fetch(&error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), errSecMissingEntitlement);
    }
    // The reader of the other team keeps its own groups: its default and the one its team owns.
    switchTo(makeApp("com.other.reader", claims, "OTHER", {shared, "OTHER.com.other.reader.shared"}));
    EXPECT_EQ(KeychainClient::currentApp().accessGroups,
              (std::vector<String>{"OTHER.com.other.reader", "OTHER.com.other.reader.shared"}));

    // The team's item is untouched.
    switchTo(makeApp("com.example.two", claims, "TEAM", {shared}));
    KeychainItem out;
    ASSERT_EQ(kc()->copyMatching(KeychainClient::currentApp(), {shared, "login", "account"}, &out), errSecSuccess);
    EXPECT_EQ(out.data, Data::fromString("the-login"));
}

TEST_F(KeychainTest, ItemsOutliveTheAppsSandboxAndAreSealedAtRest) {
    ASSERT_TRUE(KeychainQuery::setPasswordForServiceAccount("top-secret-value", "QXWalletSystemInfo_Cuid_Service",
                                                            "QXWalletSystemInfo_Cuid_Account"));
    px::dispatch::drain();           // the end of the turn writes the file
    px::storage::writeAllPending();  // on a background thread: wait for it
    EXPECT_EQ(mode(dbPath()), 0600);
    std::string raw = readText(dbPath());
    EXPECT_EQ(raw.find("top-secret-value"), std::string::npos);
    EXPECT_EQ(raw.find("QXWalletSystemInfo"), std::string::npos) << "attributes are sealed too";
    EXPECT_EQ(raw.substr(0, 4), "PXKC");

    app_->removeSandbox();
    switchTo(makeApp("com.example.host"));
    EXPECT_EQ(
        KeychainQuery::passwordForServiceAccount("QXWalletSystemInfo_Cuid_Service", "QXWalletSystemInfo_Cuid_Account"),
        "top-secret-value");

    // Another device key cannot open the file; nothing is overwritten.
    auto foreign = Keychain::create(device_->keychainDatabasePath(), Data(std::vector<uint8_t>(32, 7)));
    KeychainItem out;
    EXPECT_EQ(foreign->copyMatching(KeychainClient::currentApp(), {}, &out), errSecDecode);
    EXPECT_EQ(foreign->addItem(KeychainClient::currentApp(), item("a", "b", "c")), errSecDecode);
    EXPECT_EQ(readText(dbPath()), raw);

    // A flipped byte is detected.
    std::string tampered = raw;
    tampered[tampered.size() / 2] ^= 1;
    writeText(dbPath(), tampered);
    ErrorRef error;
    EXPECT_TRUE(KeychainQuery::passwordForServiceAccount("QXWalletSystemInfo_Cuid_Service",
                                                         "QXWalletSystemInfo_Cuid_Account", &error)
                    .isNil());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), errSecDecode);
    EXPECT_EQ(Keychain::create(device_->keychainDatabasePath(), Data::fromString("short"))
                  ->copyMatching(KeychainClient::currentApp(), {}, &out),
              errSecParam);
}

TEST_F(KeychainTest, WrapperQuerySavesFetchesAndDeletes) {
    auto q = KeychainQuery::create();
    q->setService("kiru_share_login_model_service");
    q->setAccount("kiru_share_login_udid_account");
    ErrorRef error;
    EXPECT_FALSE(q->fetch(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), errSecItemNotFound);

    q->setPassword("first");
    ASSERT_TRUE(q->save(&error));
    q->setPassword("second");
    ASSERT_TRUE(q->save(&error)) << "saving again replaces the value";

    auto fresh = KeychainQuery::create();
    fresh->setService("kiru_share_login_model_service");
    fresh->setAccount("kiru_share_login_udid_account");
    ASSERT_TRUE(fresh->fetch(&error));
    EXPECT_EQ(fresh->password(), "second");
    EXPECT_EQ(KeychainQuery::accountsForService("kiru_share_login_model_service").size(), 1u);
    EXPECT_EQ(KeychainQuery::accountsForService("kiru_share_login_model_service")[0][kSecAttrAccount].string(),
              "kiru_share_login_udid_account");

    auto incomplete = KeychainQuery::create();
    incomplete->setService("s");
    error.reset();
    EXPECT_FALSE(incomplete->save(&error));
    EXPECT_EQ(error->code(), errSecParam);

    ASSERT_TRUE(fresh->deleteItem(&error));
    error.reset();
    EXPECT_FALSE(KeychainQuery::deletePasswordForServiceAccount("kiru_share_login_model_service",
                                                                "kiru_share_login_udid_account", &error));
    EXPECT_EQ(error->code(), errSecItemNotFound);

    px::system::Session::current()->end();
    error.reset();
    EXPECT_FALSE(q->fetch(&error)) << "no session, no keychain";
    EXPECT_EQ(error->code(), errSecInteractionNotAllowed);
}

}  // namespace

namespace {

// A keychain that keeps nothing: every write fails, reads find nothing.
class RefusingKeychain : public Keychain {
public:
    static std::shared_ptr<RefusingKeychain> make() {
        return std::shared_ptr<RefusingKeychain>(new RefusingKeychain());
    }
    OSStatus addItem(const KeychainClient&, KeychainItem) override { return errSecInteractionNotAllowed; }
    OSStatus updateItems(const KeychainClient&, const KeychainMatch&, const KeychainChanges&) override {
        return errSecInteractionNotAllowed;
    }
    OSStatus copyAllMatching(const KeychainClient&, const KeychainMatch&, std::vector<KeychainItem>*) const override {
        return errSecItemNotFound;
    }
    OSStatus copyMatching(const KeychainClient&, const KeychainMatch&, KeychainItem*) const override {
        return errSecItemNotFound;
    }
};

TEST_F(KeychainTest, TheWrapperUsesTheSessionsKeychainSoATestCanProvideAFailingOne) {
    px::system::session().provide<Keychain>(RefusingKeychain::make());
    ErrorRef error;
    EXPECT_FALSE(KeychainQuery::setPasswordForServiceAccount("v", "s", "a", &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), errSecInteractionNotAllowed);
    EXPECT_TRUE(KeychainQuery::passwordForServiceAccount("s", "a").isNil());
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
}

}  // namespace

namespace {

class KeychainProbeTest : public StorageTest {};

// The team-id probe: an item with an empty service (and the probe's account) goes to the
// app's default group, whose prefix is the team.
TEST_F(KeychainProbeTest, AnItemWithAnEmptyServiceRevealsTheDefaultGroupsTeam) {
    auto client = KeychainClient::currentApp();
    KeychainItem probe;
    probe.service = String::empty();
    probe.account = "bundleSeedID";
    probe.data = Data::empty();
    ASSERT_EQ(Keychain::defaultKeychain()->addItem(client, probe), errSecSuccess);
    KeychainItem out;
    ASSERT_EQ(Keychain::defaultKeychain()->copyMatching(client, {String(), String::empty(), "bundleSeedID"}, &out),
              errSecSuccess);
    EXPECT_EQ(out.service, "");
    EXPECT_EQ(out.accessGroup.componentsSeparatedByString(".").front(), "TEAM");
}

}  // namespace

namespace {

// The changes of a turn are kept in memory and written once at its end: reads see them at once,
// with the same codes, and the end of a launch writes what a turn left pending.
TEST_F(KeychainTest, ChangesOfATurnAreReadAtOnceAndWrittenOnceAtItsEnd) {
    auto client = KeychainClient::currentApp();
    EXPECT_EQ(kc()->addItem(client, item("svc", "one", "1")), errSecSuccess);
    EXPECT_EQ(kc()->addItem(client, item("svc", "two", "2")), errSecSuccess);
    EXPECT_EQ(kc()->addItem(client, item("svc", "two", "2")), errSecDuplicateItem);
    KeychainChanges changes;
    changes.data = Data::fromString("1b");
    EXPECT_EQ(kc()->updateItems(client, {String(), "svc", "one"}, changes), errSecSuccess);
    EXPECT_EQ(kc()->deleteItems(client, {String(), "svc", "two"}), errSecSuccess);
    EXPECT_FALSE(std::filesystem::exists(dbPath())) << "nothing is written before the turn ends";
    KeychainItem out;
    ASSERT_EQ(kc()->copyMatching(client, {String(), "svc", "one"}, &out), errSecSuccess);
    EXPECT_EQ(out.data, Data::fromString("1b"));
    EXPECT_EQ(kc()->copyMatching(client, {String(), "svc", "two"}, &out), -25300);

    EXPECT_EQ(px::dispatch::drain(), 1) << "one write for the whole turn";
    px::storage::writeAllPending();  // it runs on a background thread: wait for it
    ASSERT_TRUE(std::filesystem::exists(dbPath()));
    const std::string first = readText(dbPath());
    EXPECT_EQ(first.find("svc"), std::string::npos);

    ASSERT_TRUE(KeychainQuery::setPasswordForServiceAccount("3", "svc", "three"));
    EXPECT_EQ(readText(dbPath()), first);
    relaunch();  // the launch's end writes it
    EXPECT_NE(readText(dbPath()), first);
    // A keychain on the same file with the device's key reads it from disk.
    auto fresh = Keychain::create(device_->keychainDatabasePath(), device_->secretKey());
    ASSERT_EQ(fresh->copyMatching(KeychainClient::currentApp(), {String(), "svc", "three"}, &out), errSecSuccess);
    EXPECT_EQ(out.data, Data::fromString("3"));
    EXPECT_EQ(fresh->copyMatching(KeychainClient::currentApp(), {String(), "svc", "one"}, &out), errSecSuccess);
}

}  // namespace

namespace {

// An item of a group shared with the team's other apps is on disk when the call returns: those
// apps may read the file from another process.
TEST_F(KeychainTest, ASharedGroupsItemIsWrittenAtOnce) {
    const char* shared = "TEAM.uqg.shared";
    switchTo(makeApp("com.example.one", {}, "TEAM", {shared}));
    auto client = KeychainClient::currentApp();
    ASSERT_EQ(kc()->addItem(client, item("login", "own", "private")), errSecSuccess);
    EXPECT_FALSE(std::filesystem::exists(dbPath()));
    ASSERT_EQ(kc()->addItem(client, item("login", "share", "for-the-team", shared)), errSecSuccess);
    ASSERT_TRUE(std::filesystem::exists(dbPath()));
    // What another process opens: the file, with the device's key, both items in it.
    auto elsewhere = Keychain::create(device_->keychainDatabasePath(), device_->secretKey());
    std::vector<KeychainItem> found;
    ASSERT_EQ(elsewhere->copyAllMatching(client, {String(), "login", String()}, &found), errSecSuccess);
    EXPECT_EQ(found.size(), 2u);
}

}  // namespace

namespace {

// A keychain keeps what it read for the launch, but a change another writer makes to the file
// (another object on it, or another process rewriting it) is seen by the next call.
TEST_F(KeychainTest, AChangeByAnotherWriterIsSeenOnceTheFileWasRead) {
    const char* shared = "TEAM.uqg.shared";
    switchTo(makeApp("com.example.one", {}, "TEAM", {shared}));
    auto client = KeychainClient::currentApp();
    auto secretNow = [&] {
        KeychainItem out;
        OSStatus s = kc()->copyMatching(client, {shared, "login", "share"}, &out);
        return s == errSecSuccess ? out.data.utf8String().utf8() : std::to_string(s);
    };
    ASSERT_EQ(kc()->addItem(client, item("login", "share", "one", shared)), errSecSuccess);
    ASSERT_EQ(secretNow(), "one");
    ASSERT_EQ(secretNow(), "one");

    // Another object on the file, as a sibling app opens it, changes the item.
    auto sibling = Keychain::create(device_->keychainDatabasePath(), device_->secretKey());
    KeychainChanges changes;
    changes.data = Data::fromString("two");
    ASSERT_EQ(sibling->updateItems(client, {shared, "login", "share"}, changes), errSecSuccess);
    EXPECT_EQ(secretNow(), "two");

    // Another process rewrites the file in place: same inode, same size, and its modification
    // time set back to what it was.
    const std::string elsewhere = path("elsewhere/keychain.db");
    auto other = Keychain::create(String(elsewhere), device_->secretKey());
    ASSERT_EQ(other->addItem(client, item("login", "share", "six", shared)), errSecSuccess);
    const std::string bytes = readText(elsewhere);
    struct stat before;
    ASSERT_EQ(::stat(dbPath().c_str(), &before), 0);
    ASSERT_EQ(bytes.size(), std::size_t(before.st_size));
    ASSERT_NE(bytes, readText(dbPath()));
    writeText(dbPath(), bytes);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, dbPath().c_str(), times, 0), 0);
    struct stat after;
    ASSERT_EQ(::stat(dbPath().c_str(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(secretNow(), "six");
    EXPECT_EQ(secretNow(), "six");

    // The file removed: nothing is left.
    std::filesystem::remove(dbPath());
    EXPECT_EQ(secretNow(), std::to_string(errSecItemNotFound));
}

// The file is written on a background thread after the turn: a write that fails (here a plain
// file stands where the keychain's folder goes) keeps the changes the truth in memory and is tried
// again at the end of the next turn, until the file holds them.
TEST_F(KeychainTest, AFailedWriteKeepsTheChangesAndIsTriedAgainAtTheNextTurn) {
    const std::filesystem::path folder = std::filesystem::path(dbPath()).parent_path();
    const std::filesystem::path aside = folder.string() + ".aside";
    auto client = KeychainClient::currentApp();
    (void)kc()->copyMatching(client, {}, nullptr);  // the device's key, read before its folder goes
    std::filesystem::rename(folder, aside);
    writeText(folder.string(), "not a folder");
    ASSERT_EQ(kc()->addItem(client, item("svc", "kept", "v1")), errSecSuccess);
    EXPECT_EQ(px::dispatch::drain(), 1);
    px::storage::writeAllPending();
    KeychainItem out;
    ASSERT_EQ(kc()->copyMatching(client, {String(), "svc", "kept"}, &out), errSecSuccess);
    EXPECT_EQ(out.data, Data::fromString("v1"));

    std::filesystem::remove(folder);
    std::filesystem::rename(aside, folder);
    EXPECT_EQ(px::dispatch::drain(), 1) << "the failed write asked for the next turn's";
    px::storage::writeAllPending();
    ASSERT_TRUE(std::filesystem::is_regular_file(dbPath()));
    auto fresh = Keychain::create(device_->keychainDatabasePath(), device_->secretKey());
    ASSERT_EQ(fresh->copyMatching(client, {String(), "svc", "kept"}, &out), errSecSuccess);
    EXPECT_EQ(out.data, Data::fromString("v1"));
}

// Writes of one file keep their order however many turns hand one over while another runs: the
// file ends with the last turn's items, and each read meanwhile sees its own turn's.
TEST_F(KeychainTest, TurnsWrittenInQuickSuccessionEndWithTheLastOnDisk) {
    auto client = KeychainClient::currentApp();
    KeychainItem out;
    for (int turn = 0; turn < 20; ++turn) {
        const String value(std::to_string(turn));
        if (turn == 0) {
            ASSERT_EQ(kc()->addItem(client, item("svc", "n", "first")), errSecSuccess);
        }
        KeychainChanges changes;
        changes.data = Data::fromString(value.utf8());
        ASSERT_EQ(kc()->updateItems(client, {String(), "svc", "n"}, changes), errSecSuccess);
        px::dispatch::drain();
        ASSERT_EQ(kc()->copyMatching(client, {String(), "svc", "n"}, &out), errSecSuccess);
        EXPECT_EQ(out.data, Data::fromString(value.utf8()));
    }
    px::storage::writeAllPending();
    auto fresh = Keychain::create(device_->keychainDatabasePath(), device_->secretKey());
    ASSERT_EQ(fresh->copyMatching(client, {String(), "svc", "n"}, &out), errSecSuccess);
    EXPECT_EQ(out.data, Data::fromString("19"));
}

}  // namespace
