#include <gtest/gtest.h>

#include "TulvanWalletRequestTestSupport.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Logic/Request/TulvanWalletUserInfoRequest.h"
#include "QXWalletUserInfoTestSupport.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"

using namespace qxw;
using px::String;
using px::Value;

namespace {

class QXWalletUserInfoManagerFetchTest : public testsupport::WalletServerTest {
protected:
    void SetUp() override {
        WalletServerTest::SetUp();
        testsupport::FakePrivacy::install();
    }
    QXWalletUserInfoManagerRef manager() { return QXWalletUserInfoManager::shareUserInfoManager(); }
    // An order as the pay logic prepares it: the host's order string behind a "?".
    static std::shared_ptr<QXWalletOrderInfo> order(int32_t type,
                                                    String orderString = "?order_no=A1&sp_no=9000&total_amount=1000") {
        auto o = QXWalletOrderInfo::create();
        o->order_type = type;
        o->orderInfo = orderString;
        return o;
    }
    // Fetches and waits for the completion.
    QXWalletUserResultInfoRef fetch(const std::shared_ptr<QXWalletOrderInfo>& o) {
        QXWalletUserResultInfoRef result;
        manager()->fetchUserInfoBlock(o, [&](const QXWalletUserResultInfoRef& r) { result = r; });
        EXPECT_TRUE(runUntil([&] { return result != nullptr; }, 30));
        return result;
    }
};

TEST_F(QXWalletUserInfoManagerFetchTest, OrderFetchParsesDecryptsAndCachesTheUser) {
    auto result = fetch(order(8));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->resultCode, 0) << result->retMsg;
    auto user = result->userInfo;
    ASSERT_TRUE(user);
    EXPECT_EQ(user->user_id, "20260001");
    EXPECT_EQ(user->identityCode, "110101199001011234");  // decrypted from the answer's _ec field
    EXPECT_EQ(user->mobileNumber, "13800000001");
    EXPECT_TRUE(user->isBindCardUser);
    ASSERT_TRUE(user->bandCardArray);
    ASSERT_GE(user->bandCardArray->count(), 2u);
    auto first = user->bandCardArray->objectAtIndex(0).as<QXWalletCardInfo>();
    EXPECT_TRUE(first->isSelected);
    EXPECT_EQ(first->phone_number, "13800000001");
    EXPECT_EQ(manager()->currentUserInfo(), user);
    EXPECT_EQ(manager()->currentRequest(), nullptr);

    auto again = fetch(order(0));
    ASSERT_TRUE(again && again->userInfo);
    EXPECT_FALSE(again->userInfo->isBindCardUser);
    EXPECT_EQ(manager()->currentUserInfo(), again->userInfo);
}

TEST_F(QXWalletUserInfoManagerFetchTest, FailedFetchKeepsTheCacheAndReportsTheServerCode) {
    auto cached = fetch(order(0));
    ASSERT_TRUE(cached && cached->userInfo);

    // An incomplete order: the server's code, its message and its web-cashier address.
    auto incomplete = fetch(order(0, String()));
    ASSERT_TRUE(incomplete);
    EXPECT_EQ(incomplete->resultCode, 2001);
    EXPECT_EQ(incomplete->retMsg, "订单信息不完整");
    ASSERT_TRUE(incomplete->orderInfo);
    EXPECT_EQ(incomplete->orderInfo->h5CashDeskUrl, "https://127.0.0.1/cashier?scene=direct");
    EXPECT_TRUE(incomplete->userInfo->user_id.isNil());  // the fresh, empty user info of a failed result

    login_->setToken("sandbox-login-nobody");
    auto unknown = fetch(order(0));
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->resultCode, 1001);
    ASSERT_TRUE(unknown->orderInfo);
    EXPECT_TRUE(unknown->orderInfo->h5CashDeskUrl.isEmpty());
    EXPECT_EQ(manager()->currentUserInfo(), cached->userInfo);
}

TEST_F(QXWalletUserInfoManagerFetchTest, AFetchForASceneWithoutPathStillEndsInFailure) {
    auto cached = fetch(order(0));
    ASSERT_TRUE(cached && cached->userInfo);
    struct Case {
        int32_t type;
        bool verifyCard;
        int32_t code;  // the cashier fetch reports the answer's code (none: -1), the verify-card one the local code
    };
    for (const Case& c : {Case{4, false, -1}, Case{10, false, -1}, Case{4, true, 2}}) {
        SCOPED_TRACE(testing::Message() << c.type << (c.verifyCard ? " verify card" : " cashier"));
        QXWalletUserResultInfoRef result;
        int calls = 0;
        auto done = [&](const QXWalletUserResultInfoRef& r) {
            result = r;
            ++calls;
        };
        if (c.verifyCard) manager()->fetchVifyCardUserInfoBlock(order(c.type), done);
        else manager()->fetchUserInfoBlock(order(c.type), done);
        EXPECT_EQ(calls, 0);  // never from inside the call
        ASSERT_TRUE(runUntil([&] { return result != nullptr; }, 30));
        drain();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result->resultCode, c.code);
        EXPECT_TRUE(result->resultDictionary.isNil());
        EXPECT_EQ(result->retMsg, "网络不给力，请稍后重试");
        EXPECT_FALSE(result->orderInfo);
        EXPECT_EQ(manager()->currentRequest(), nullptr);
        EXPECT_EQ(manager()->currentUserInfo(), cached->userInfo);
    }
}

TEST_F(QXWalletUserInfoManagerFetchTest, ANewFetchCancelsTheOneInFlight) {
    int firstCalls = 0;
    QXWalletUserResultInfoRef second;
    manager()->fetchUserInfoBlock(order(0), [&](const QXWalletUserResultInfoRef&) { ++firstCalls; });
    auto firstRequest = manager()->currentRequest();
    manager()->fetchUserInfoBlock(order(0), [&](const QXWalletUserResultInfoRef& r) { second = r; });
    EXPECT_NE(manager()->currentRequest(), firstRequest);
    ASSERT_TRUE(runUntil([&] { return second != nullptr; }, 30));
    drain();
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(second->resultCode, 0);
}

// The superseded fetch may be for another scene (another URL) or for a scene without a path
// (whose failure is already on its way): either way only the newer fetch calls back, and the
// newer one stays the current request until its own answer.
TEST_F(QXWalletUserInfoManagerFetchTest, ANewFetchForAnotherSceneSilencesTheSupersededOne) {
    for (int32_t firstType : {5, 4}) {
        SCOPED_TRACE(firstType);
        int firstCalls = 0;
        QXWalletUserResultInfoRef second;
        manager()->fetchUserInfoBlock(order(firstType), [&](const QXWalletUserResultInfoRef&) { ++firstCalls; });
        manager()->fetchUserInfoBlock(order(0), [&](const QXWalletUserResultInfoRef& r) { second = r; });
        auto secondRequest = manager()->currentRequest();
        ASSERT_TRUE(secondRequest);
        ASSERT_TRUE(runUntil([&] { return second != nullptr || firstCalls > 0; }, 30));
        EXPECT_EQ(firstCalls, 0);
        if (!second) {
            EXPECT_EQ(manager()->currentRequest(), secondRequest);
            ASSERT_TRUE(runUntil([&] { return second != nullptr; }, 30));
        }
        drain();
        EXPECT_EQ(firstCalls, 0);
        EXPECT_EQ(second->resultCode, 0);
        EXPECT_EQ(manager()->currentRequest(), nullptr);
    }
}

// A completion that starts the next fetch leaves that fetch as the current request, so cancelling
// it still works.
TEST_F(QXWalletUserInfoManagerFetchTest, AFetchStartedFromACompletionStaysCancellable) {
    int nextCalls = 0;
    bool firstDone = false;
    manager()->fetchUserInfoBlock(order(8), [&](const QXWalletUserResultInfoRef&) {
        manager()->fetchUserInfoBlock(order(0), [&](const QXWalletUserResultInfoRef&) { ++nextCalls; });
        firstDone = true;
    });
    ASSERT_TRUE(runUntil([&] { return firstDone; }, 30));
    auto next = manager()->currentRequest();
    ASSERT_TRUE(next);
    manager()->cancelUserInfoRequest();
    EXPECT_EQ(manager()->currentRequest(), nullptr);
    drain();
    EXPECT_EQ(nextCalls, 0);
}

TEST_F(QXWalletUserInfoManagerFetchTest, SynchronousFetchTouchesNeitherCacheNorCurrentRequest) {
    QXWalletUserResultInfoRef result;
    px::dispatch::Queue::global()->async([&] {
        auto answer = manager()->synFetchUserInfo(order(0));
        px::dispatch::Queue::main()->async([&result, answer] { result = answer; });
    });
    ASSERT_TRUE(runUntil([&] { return result != nullptr; }, 30));
    ASSERT_TRUE(result->userInfo);
    EXPECT_EQ(result->userInfo->user_id, "20260001");
    EXPECT_FALSE(result->userInfo->isBindCardUser);
    EXPECT_EQ(manager()->currentRequest(), nullptr);
}

}  // namespace
