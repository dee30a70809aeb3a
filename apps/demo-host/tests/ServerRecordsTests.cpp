// The demo host's check of the server's records: a run passes only when the sandbox recorded
// what the user did. The records come from an in-process sandbox over HTTPS, as the demo reads
// them at the end of a flow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <px/dispatch/Queue.h>
#include <px/net/TrustStore.h>

#include <sandbox/Server.h>

#include "../ServerRecords.h"

namespace {

using px::String;

constexpr double kSeconds = 30;

class ServerRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        px::dispatch::setMainThread();
        px::net::TrustStore::shared()->addCertificateAuthorityFile(sandbox::Server::caCertificatePath());
        server_.setRecordLog([](const std::string&) {});
        ASSERT_TRUE(server_.start());
    }
    void TearDown() override { server_.stop(); }

    // A card pay of one yuan by the demo's pay user, as the sandbox books it.
    static sandbox::Record cardPay(const char* amount) {
        sandbox::Record r;
        r.what = "pay";
        r.who = "20260001";
        r.amount = amount;
        r.method = "card";
        r.order = "SBDEMO20260101";
        r.card = "6217********6666";
        return r;
    }
    bool check(long since, std::vector<String>* said) {
        return demo::checkServerRecords(server_.baseURL(), since, demo::expectedRecords("pay"), kSeconds,
                                        [said](const String& line) { said->push_back(line); });
    }
    static bool saidLine(const std::vector<String>& said, const char* line) {
        for (const String& s : said)
            if (s == String(line)) return true;
        return false;
    }

    sandbox::Server server_;
};

TEST_F(ServerRecordsTest, ARecordThatDisagreesWithWhatTheUserDidFailsTheRun) {
    struct Case {
        const char* why;
        std::vector<sandbox::Record> records;
        bool sinceLatest;  // the records were there before the run began
        bool agrees;
    } cases[] = {
        {"the order's own amount, by card", {cardPay("100")}, false, true},
        {"another amount", {cardPay("200")}, false, false},
        {"paid by balance",
         {[] {
             auto r = cardPay("100");
             r.method = "balance";
             r.card = "";
             return r;
         }()},
         false,
         false},
        {"another user's pay",
         {[] {
             auto r = cardPay("100");
             r.who = "20260002";
             return r;
         }()},
         false,
         false},
        {"an earlier run's pay", {cardPay("100")}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const long before = demo::latestRecord(server_.baseURL(), kSeconds);
        for (const auto& r : c.records) server_.record(r);
        const long since = c.sinceLatest ? demo::latestRecord(server_.baseURL(), kSeconds) : before;
        std::vector<String> said;
        EXPECT_EQ(check(since, &said), c.agrees);
        EXPECT_EQ(saidLine(said, "server records: they agree with what the user did"), c.agrees);
        EXPECT_EQ(saidLine(said,
                           "server records: no record of what the user did: pay by 20260001, 1.00 (100), card, "
                           "card 6217********6666"),
                  !c.agrees);
    }
}

}  // namespace
