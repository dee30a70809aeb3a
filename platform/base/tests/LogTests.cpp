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
        log::setSink([this](log::Level l, const String& m) {
            std::lock_guard<std::mutex> g(mu);
            lines.emplace_back(l, m.utf8());
        });
    }
    void TearDown() override {
        log::resetSink();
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
    log::write(log::Level::Off, "nothing either");
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(LogTest, ArgumentsAreNotFormattedBelowTheLevel) {
    log::setLevel(log::Level::Error);
    int calls = 0;
    struct Counting : Object {
        int* calls;
        String description() const override {
            ++*calls;
            return "c";
        }
    };
    auto o = std::shared_ptr<Counting>(new Counting());
    o->calls = &calls;
    log::info("%@", o);
    EXPECT_EQ(calls, 0);
    log::error("%@", o);
    EXPECT_EQ(calls, 1);
}

TEST_F(LogTest, DefaultSinkWritesToStandardError) {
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
            for (int i = 0; i < 100; ++i) log::info("thread %d line %d", t, i);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(lines.size(), 400u);
}
