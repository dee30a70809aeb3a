/*
 * Exercises the user defaults store against real property list files inside a sandbox made for
 * each test. A set changes the value in memory at once, while synchronize() on the main thread
 * only schedules a write for the end of the run-loop turn. px::dispatch::drain() ends that turn,
 * and writeAllPending() then waits for the background write, so a test that looks at the file
 * directly has to go through both in that order. Opening the same path with createWithPath() also
 * waits, and reads back what is on disk independently of the session's own object. relaunch() and
 * switchTo() change the running session, after which the standard defaults have to be fetched
 * again.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include <px/base/Error.h>
#include <px/base/Log.h>
#include <px/dispatch/RunLoop.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>
#include <px/storage/PendingWrites.h>

#include "StorageFixture.h"

using namespace px;
using namespace px::storage;
using storage_test::StorageTest;

namespace {

// The accessor looks the object up on each call, so the result follows the current session: after
// switchTo() it belongs to the other app.
class UserDefaultsTest : public StorageTest {
protected:
    UserDefaultsRef defaults() { return UserDefaults::standardUserDefaults(); }
    // The file name repeats the bundle identifier that the fixture gives its app, so the two must
    // change together. preferencesPath() creates its folder when missing, which means only the
    // file itself can be absent in the existence checks.
    std::string file() const { return app_->preferencesPath().utf8() + "/com.example.host.plist"; }
};

TEST_F(UserDefaultsTest, TypedReadsFollowThePlatformsConversions) {
    auto d = defaults();
    // The value comes first and the key second, which is easy to misread where both are strings.
    d->setObjectForKey(42, "int");
    d->setObjectForKey(2.5, "double");
    d->setObjectForKey(true, "bool");
    d->setObjectForKey("YES", "yes");
    d->setObjectForKey("1", "one");
    d->setObjectForKey("17 apples", "text");
    d->setObjectForKey(Data::fromString("raw"), "data");
    d->setObjectForKey(Array{"a", "b"}, "array");
    d->setObjectForKey(Array{"a", 1}, "mixed");
    d->setObjectForKey(Dictionary{{"k", "v"}}, "dict");

    EXPECT_EQ(d->stringForKey("int"), "42");
    EXPECT_EQ(d->stringForKey("double"), "2.5");
    EXPECT_EQ(d->stringForKey("text"), "17 apples");
    EXPECT_TRUE(d->stringForKey("array").isNil());
    EXPECT_TRUE(d->stringForKey("missing").isNil());
    EXPECT_EQ(d->integerForKey("int"), 42);
    // The fraction is dropped: 2.5 reads as 2.
    EXPECT_EQ(d->integerForKey("double"), 2);
    // Only the leading number of a text counts, so "17 apples" gives 17.
    EXPECT_EQ(d->integerForKey("text"), 17);
    EXPECT_EQ(d->integerForKey("dict"), 0);
    EXPECT_DOUBLE_EQ(d->doubleForKey("double"), 2.5);
    EXPECT_TRUE(d->boolForKey("bool"));
    EXPECT_TRUE(d->boolForKey("yes"));
    EXPECT_TRUE(d->boolForKey("one"));
    EXPECT_TRUE(d->boolForKey("int"));
    EXPECT_TRUE(d->boolForKey("text")) << "a text with a non-zero number";
    EXPECT_FALSE(d->boolForKey("missing"));
    EXPECT_FALSE(d->boolForKey("data"));
    EXPECT_EQ(d->dataForKey("data"), Data::fromString("raw"));
    EXPECT_TRUE(d->dataForKey("text").isNil());
    EXPECT_EQ(d->arrayForKey("array").count(), 2u);
    EXPECT_TRUE(d->arrayForKey("dict").isNil());
    EXPECT_EQ(d->dictionaryForKey("dict")["k"].string(), "v");
    EXPECT_TRUE(d->dictionaryForKey("array").isNil());
    EXPECT_EQ(d->stringArrayForKey("array").size(), 2u);
    // One element that is not a string voids the whole result: {"a", 1} gives an empty list, not
    // {"a"}.
    EXPECT_TRUE(d->stringArrayForKey("mixed").empty());

    d->setObjectForKey(Value(), "int");
    EXPECT_TRUE(d->objectForKey("int").isNil()) << "nil removes";
}

TEST_F(UserDefaultsTest, RefusesValuesThatAreNotPropertyLists) {
    std::vector<String> logged;
    // The sink holds a reference to the local vector, so it has to be reset before the test
    // returns.
    log::setSink([&](log::Level level, const String& m) {
        if (level == log::Level::Error) logged.push_back(m);
    });
    auto d = defaults();
    d->setObjectForKey("before", "k");
    // An explicit null is a value and is refused, unlike the nil Value() that removes a key.
    EXPECT_FALSE(d->setObjectForKey(Value::null(), "k"));
    // The check looks inside containers: the valid "ok" does not save an array that also holds a
    // null.
    EXPECT_FALSE(d->setObjectForKey(Array{"ok", Value::null()}, "k"));
    EXPECT_FALSE(d->setObjectForKey(Value(Error::create("d", 1)), "k"));
    log::resetSink();
    EXPECT_EQ(d->stringForKey("k"), "before");
    EXPECT_EQ(logged.size(), 3u);

    // Shared mutable containers are property lists too, copied when set.
    auto m = MutableDictionary::create(Dictionary{{"a", 1}});
    EXPECT_TRUE(d->setObjectForKey(Value(m), "m"));
    m->setObjectForKey(2, "b");
    // The stored copy has only "a"; the "b" added to the original afterwards does not reach it.
    EXPECT_EQ(d->dictionaryForKey("m").count(), 1u);
}

TEST_F(UserDefaultsTest, RegisteredValuesAreFallbacksThatAreNeverWritten) {
    auto d = defaults();
    d->registerDefaults(Dictionary{{"flag", true}, {"name", "registered"}});
    // A second registration adds to the first, so "flag" stays readable next to "count".
    d->registerDefaults(Dictionary{{"count", 3}});
    EXPECT_TRUE(d->boolForKey("flag"));
    EXPECT_EQ(d->integerForKey("count"), 3);
    d->setObjectForKey("set", "name");
    EXPECT_EQ(d->stringForKey("name"), "set");
    d->removeObjectForKey("name");
    EXPECT_EQ(d->stringForKey("name"), "registered") << "removing the set value uncovers the registered one";
    d->setObjectForKey("set", "name");
    // The set and the registered values are merged by key: "flag", "name" and "count" make 3, with
    // "name" counted once although it is in both.
    EXPECT_EQ(d->dictionaryRepresentation().count(), 3u);
    ASSERT_TRUE(d->synchronize());
    d.reset();
    relaunch();
    auto next = defaults();
    EXPECT_EQ(next->stringForKey("name"), "set");
    // Registrations last only for the launch that made them, so without a new registerDefaults()
    // the key is missing and reads as false.
    EXPECT_FALSE(next->boolForKey("flag"));
    EXPECT_EQ(next->objectForKey("count"), Value());
}

TEST_F(UserDefaultsTest, SynchronizeWritesAPrivatePropertyListThatTheNextLaunchReads) {
    auto d = defaults();
    d->setObjectForKey("v", "k");
    d->setObjectForKey(Date::dateWithTimeIntervalSince1970(1000.5), "date");
    d->setObjectForKey(-7, "negative");
    ASSERT_TRUE(d->synchronize());
    px::dispatch::drain();           // the write due at the end of this run-loop turn
    px::storage::writeAllPending();  // it runs on a background thread: wait for it
    ASSERT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(mode(file()), 0600);
    // A binary property list starts with these six characters.
    EXPECT_EQ(readText(file()).substr(0, 6), "bplist");

    d->setObjectForKey("unsynchronized", "late");
    d.reset();
    relaunch();
    auto next = defaults();
    EXPECT_EQ(next->stringForKey("k"), "v");
    EXPECT_EQ(next->integerForKey("negative"), -7);
    EXPECT_DOUBLE_EQ(next->objectForKey("date").date()->timeIntervalSince1970(), 1000.5);
    EXPECT_EQ(next->stringForKey("late"), "unsynchronized") << "pending changes are written when the launch ends";

    // An XML file (as a host might ship) is read as well; a damaged one starts empty.
    next.reset();
    // Nothing was changed since the relaunch, so ending this launch has no pending write that
    // would replace the text put here.
    writeText(file(), xmlPlist("<dict><key>xml</key><string>yes</string><key>n</key><integer>5</integer></dict>"));
    relaunch();
    EXPECT_EQ(defaults()->integerForKey("n"), 5);
    writeText(file(), "not a plist");
    relaunch();
    EXPECT_TRUE(defaults()->dictionaryRepresentation().isEmpty());
}

TEST_F(UserDefaultsTest, EachAppHasItsOwnDefaultsAndGroupsShareASuite) {
    defaults()->setObjectForKey("host", "who");
    auto group = UserDefaults::initWithSuiteName("group.example.shared");
    ASSERT_TRUE(group);
    group->setObjectForKey("shared", "who");
    ASSERT_TRUE(group->synchronize());
    // The app's own bundle identifier as a suite name gives the very object that the standard
    // defaults use; the comparison is of pointers.
    EXPECT_EQ(UserDefaults::initWithSuiteName("com.example.host"), defaults());
    EXPECT_FALSE(UserDefaults::initWithSuiteName("../escape"));

    switchTo(makeApp("com.example.peer"));
    EXPECT_TRUE(defaults()->objectForKey("who").isNil());
    EXPECT_EQ(UserDefaults::initWithSuiteName("group.example.shared"), group) << "one object per group file";
    group.reset();
    EXPECT_EQ(UserDefaults::initWithSuiteName("group.example.shared")->stringForKey("who"), "shared");
}

TEST_F(UserDefaultsTest, PendingChangesOfARemovedAppAreNotWrittenBack) {
    defaults()->setObjectForKey("kept", "k");
    // No drain follows, so this write is still waiting for the end of the turn when the sandbox is
    // deleted.
    ASSERT_TRUE(defaults()->synchronize());
    defaults()->setObjectForKey("pending", "k");
    app_->removeSandbox();
    relaunch();
    // Ending a launch normally writes pending changes, which here would bring back a file of the
    // deleted sandbox.
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_TRUE(defaults()->objectForKey("k").isNil());
}

TEST_F(UserDefaultsTest, ConcurrentReadersAndWriters) {
    auto d = defaults();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([d, t] {
            // Each thread writes only its own key and reads its neighbour's, with thread 3
            // wrapping round to k0. A single writer per key makes the final value certain: the
            // last i, 199.
            for (int i = 0; i < 200; ++i) {
                d->setIntegerForKey(i, String("k" + std::to_string(t)));
                (void)d->integerForKey(String("k" + std::to_string((t + 1) % 4)));
                // Runs at i = 0, 50, 100 and 150, away from the main thread, so these writes
                // happen during the other threads' reads and sets.
                if (i % 50 == 0) d->synchronize();
            }
        });
    for (auto& t : threads) t.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(d->integerForKey(String("k" + std::to_string(t))), 199);
}

TEST_F(UserDefaultsTest, ChangesOfOneTurnAreWrittenOnceAtItsEnd) {
    auto d = defaults();
    d->setObjectForKey("one", "a");
    ASSERT_TRUE(d->synchronize());
    d->setObjectForKey("two", "b");
    ASSERT_TRUE(d->synchronize());
    EXPECT_FALSE(std::filesystem::exists(file())) << "nothing is written before the turn ends";
    EXPECT_EQ(px::dispatch::drain(), 1) << "one write for the whole turn";
    // This has to come before the existence check below, since drain() returns without waiting for
    // the background write.
    auto onDisk = UserDefaults::createWithPath(String(file()));  // reading waits for the write
    ASSERT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(onDisk->stringForKey("a"), "one");
    EXPECT_EQ(onDisk->stringForKey("b"), "two");
    EXPECT_EQ(px::dispatch::drain(), 0) << "no write without a change";

    // flush() and a synchronize off the main thread write at once.
    d->setObjectForKey("three", "c");
    ASSERT_TRUE(d->flush());
    EXPECT_EQ(UserDefaults::createWithPath(String(file()))->stringForKey("c"), "three");
    d->setObjectForKey("four", "c");
    std::thread([d] { EXPECT_TRUE(d->synchronize()); }).join();
    EXPECT_EQ(UserDefaults::createWithPath(String(file()))->stringForKey("c"), "four");
}

// A writer killed between a change and its write loses only that change: the file holds what
// was written before, whole. Letting the object go (a clean exit) writes what is pending.
TEST_F(UserDefaultsTest, AKilledWriterLeavesTheLastWriteWholeAndACleanExitWritesThePending) {
    const std::string path = root_ + "/killed.plist";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must end inside this block; returning would let it carry on with the parent's test
    // run.
    if (child == 0) {
        auto d = UserDefaults::createWithPath(String(path));
        d->setObjectForKey("kept", "written");
        d->synchronize();
        px::dispatch::drain();
        // Without this wait the kill could arrive before the first value reached the disk.
        px::storage::writeAllPending();  // the turn's write, on disk
        d->setObjectForKey("lost", "pending");
        // Only schedules the write, and no drain follows, so the change exists in memory alone
        // when the signal arrives.
        d->synchronize();
        ::raise(SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Proves that the child died at the signal; reaching the exit with code 3 would fail here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    auto after = UserDefaults::createWithPath(String(path));
    EXPECT_EQ(after->stringForKey("written"), "kept");
    EXPECT_TRUE(after->objectForKey("pending").isNil());

    const std::string cleanPath = root_ + "/clean.plist";
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        {
            // The inner scope destroys the object before _exit(), which runs no destructors of
            // locals. With no synchronize() called, that destruction alone has to write the value.
            auto d = UserDefaults::createWithPath(String(cleanPath));
            d->setObjectForKey("set just before exit", "late");
        }
        ::_exit(0);
    }
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(UserDefaults::createWithPath(String(cleanPath))->stringForKey("late"), "set just before exit");
}

// The end of a launch writes what is pending even while someone still holds the object.
TEST_F(UserDefaultsTest, ARelaunchWritesPendingChangesOfAHeldObject) {
    // Kept alive across the relaunch so that the write cannot come from the object's destruction.
    auto held = defaults();
    held->setObjectForKey("v", "k");
    held->synchronize();
    relaunch();
    EXPECT_EQ(UserDefaults::createWithPath(String(file()))->stringForKey("k"), "v");
    EXPECT_EQ(defaults()->stringForKey("k"), "v");
}

}  // namespace
