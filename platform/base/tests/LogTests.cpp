/*
 * Checks the logger: level filtering, formatting, the replaceable sink, the default writer to
 * standard error, and the module tag worked out from a source path. The sink and the level are
 * global, so tests that change them must put them back. LogTest does this around each of its tests
 * and collects the lines in a vector; the tag tests use no fixture and reset the sink themselves
 * where they set one.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <px/base/Log.h>

using namespace px;

namespace {
class LogTest : public ::testing::Test {
protected:
    std::vector<std::pair<log::Level, std::string>> lines;
    std::mutex mu;
    void SetUp() override {
        // The sink keeps a pointer to this fixture, so TearDown must remove it before the fixture
        // is destroyed.
        log::setSink([this](log::Level l, const String& m) {
            // Lines can arrive from several threads at once, and a vector must not be changed
            // concurrently.
            std::lock_guard<std::mutex> g(mu);
            lines.emplace_back(l, m.utf8());
        });
    }
    void TearDown() override {
        log::resetSink();
        // Info is the level the first test expects to find, so it is restored for whichever test
        // runs next.
        log::setLevel(log::Level::Info);
    }
};
}  // namespace

TEST_F(LogTest, HostSinkReceivesFormattedLinesAtOrAboveTheLevel) {
    EXPECT_EQ(log::level(), log::Level::Info);  // the default
    log::debug("hidden %d", 1);
    log::info("order %@ amount %.2f", String("A1"), 12.5);
    log::warning("%@", String());
    log::error("code %d", -1001);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::make_pair(log::Level::Info, std::string("order A1 amount 12.50")));
    EXPECT_EQ(lines[1], std::make_pair(log::Level::Warning, std::string("(null)")));
    EXPECT_EQ(lines[2].first, log::Level::Error);

    log::setLevel(log::Level::Debug);
    log::debug("shown");
    EXPECT_EQ(lines.back().second, "shown");
    log::setLevel(log::Level::Off);
    log::error("nothing");
    // Off is a threshold, not a level to write at: a line sent with it is dropped. The count
    // therefore stays at 4, three lines from before plus "shown".
    log::write(log::Level::Off, "nothing either");
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(LogTest, ArgumentsAreNotFormattedBelowTheLevel) {
    log::setLevel(log::Level::Error);
    int calls = 0;
    // Counts calls to description, which %@ uses to get an object's text. The counter is reached
    // through a pointer because description is const.
    struct Counting : Object {
        int* calls;
        String description() const override {
            ++*calls;
            return "c";
        }
    };
    auto o = std::shared_ptr<Counting>(new Counting());
    o->calls = &calls;
    // Info is below Error, so the line must be dropped before its arguments are turned into text;
    // this keeps disabled logging cheap.
    log::info("%@", o);
    EXPECT_EQ(calls, 0);
    log::error("%@", o);
    EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, DefaultSinkWritesToStandardError) {
    // Removes the fixture's sink so that the line reaches the default writer, which adds the level
    // in brackets and one newline.
    log::resetSink();
    testing::internal::CaptureStderr();
    log::warning("to stderr %d", 7);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[warning] to stderr 7\n");
}

TEST_F(LogTest, ManyThreadsWriteWholeLines) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // t is captured by value, since the loop variable changes while the threads run.
            for (int i = 0; i < 100; ++i) log::info("thread %d line %d", t, i);
        });
    // After the joins nothing writes to lines any more, so it can be read without the lock: 4
    // threads with 100 lines each give 400.
    for (auto& t : threads) t.join();
    EXPECT_EQ(lines.size(), 400u);
}

// The module tag of a line is the SDK library whose source wrote it, found from the source's
// path, absolute or relative to a build folder; other files (tests, a host's code) are untagged.
TEST(LogModuleTag, NamesTheLibraryOfTheSourceFile) {
    // The folder names alone are not enough: with two src folders in a path, the one followed by a
    // library counts, so checkout is not taken as the tag. A file directly in src gets no tag.
    const std::pair<const char*, const char*> cases[] = {
        {"/work/qxwallet/src/tracker/Store/QXWalletTrackerManager.cpp", "tracker"},
        {"../src/portal/QXWalletSDKMainManager+WebEntries.cpp", "portal"},
        {"../../src/safepay/UI/Views/A.cpp", "safepay"},
        {"/home/me/src/checkout/src/commonlogic/Utils/B.cpp", "commonlogic"},
        {"/home/me/src/checkout/platform/net/src/HTTPClient.cpp", "px.net"},
        {"../platform/base/include/px/base/Log.h", "px.base"},
        {"../apps/sandbox-server/src/PayRoutes.cpp", "sandbox"},
        {"/x/apps/demo-host/main.cpp", "demo-host"},
        {"../tests/portal/SDKMainManagerWebEntriesTests.cpp", ""},
        {"../platform/base/tests/LogTests.cpp", ""},
        {"/home/me/host/src/main.cpp", ""},
        {"main.cpp", ""},
    };
    for (const auto& [file, tag] : cases) EXPECT_EQ(log::moduleOfFile(file), tag) << file;
}

// A tagged sink gets each line with its tag; the default writer puts the tag before the message.
TEST(LogModuleTag, ReachesATaggedSinkAndTheDefaultWriter) {
    std::vector<std::pair<std::string, std::string>> got;
    // This sink takes three arguments, unlike the fixture's two. The module arrives as a view and
    // is stored as a std::string, so the text is kept after the call.
    log::setSink([&](log::Level, std::string_view module, const String& m) { got.emplace_back(module, m.utf8()); });
    log::write(log::Level::Info, "portal", "from the portal");
    log::info("from a test %d", 1);
    // got is captured by reference, so the sink must be gone before this test returns; the reset
    // also brings back the default writer for the check below.
    log::resetSink();
    EXPECT_EQ(got,
              (std::vector<std::pair<std::string, std::string>>{{"portal", "from the portal"}, {"", "from a test 1"}}));
    testing::internal::CaptureStderr();
    log::write(log::Level::Error, "px.net", "tagged");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[error] px.net: tagged\n");
}
