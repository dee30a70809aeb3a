// The user info of an order, end to end: the user-info manager sends its request through the
// legacy network client to the sandbox payment server over loopback HTTPS; the server checks
// every common parameter, answers from its test users (with "_ec" fields under the local key),
// and the answer comes back as the shared models.
#include <gtest/gtest.h>

#include <atomic>

#include <px/dispatch/Thread.h>

#include "TulvanWalletRequestTestSupport.h"
#include "commonlogic/UI/Models/QXWalletAccountInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::String;

namespace {

class UserInfoIntegrationTest : public WalletServerTest {
protected:
    void SetUp() override {
        WalletServerTest::SetUp();
        installPrivacyService();
    }
    static std::shared_ptr<QXWalletOrderInfo> order(int32_t type, const char* orderString) {
        auto o = QXWalletOrderInfo::create();
        o->order_type = type;
        o->orderInfo = orderString;
        return o;
    }
    // Makes the asynchronous fetch look synchronous by running the loop until the callback
    // delivers, for up to 60 s. A time-out is recorded as a failure and null is returned. A null
    // answer cannot be told from no answer, so the callback has to deliver an object even for
    // errors. verifyCard selects the manager's separate entry for card verification.
    std::shared_ptr<QXWalletUserResultInfo> fetch(const std::shared_ptr<QXWalletOrderInfo>& o,
                                                  bool verifyCard = false) {
        std::shared_ptr<QXWalletUserResultInfo> result;
        auto done = [&result](const std::shared_ptr<QXWalletUserResultInfo>& r) { result = r; };
        auto manager = QXWalletUserInfoManager::shareUserInfoManager();
        if (verifyCard) manager->fetchVifyCardUserInfoBlock(o, done);
        else manager->fetchUserInfoBlock(o, done);
        EXPECT_TRUE(runUntil([&] { return result != nullptr; }, 60));
        return result;
    }
    // Looks at the server's latest check only, so it belongs right after the fetch it is about,
    // before another request goes out. The server's list of problems becomes the failure message.
    void expectServerAccepted() {
        sandbox::CommonParameters p = routes_->lastCheck();
        EXPECT_TRUE(p.valid) << String::componentsJoinedByString(p.problems, "; ");
    }
    // Needs bandCardArray to be set and i to be below its count; the tests assert the count before
    // they call it.
    static std::shared_ptr<QXWalletCardInfo> card(const QXWalletUserInfoRef& user, std::size_t i) {
        return user->bandCardArray->objectAtIndex(i).as<QXWalletCardInfo>();
    }
    // goods_name is percent-encoded UTF-8: %E6%B2%99 and %E7%AE%B1 are the two characters of "沙箱",
    // the text the first test expects back in spInfo.
    static constexpr const char* kOrder =
        "?order_no=SB20260101001&sp_no=sandbox-sp-1001&total_amount=100&goods_name=%E6%B2%99%E7%AE%B1&sign=abc";
};

TEST_F(UserInfoIntegrationTest, AnOrdersUserInfoArrivesAsModelsWithEncryptedFieldsReadAndIsCached) {
    auto result = fetch(order(0, kOrder));
    ASSERT_TRUE(result);
    expectServerAccepted();
    EXPECT_EQ(routes_->lastCheck().loginToken, kAliceToken);
    // Asserted before the models are read, so a refused request reports the server's message
    // instead of failing on missing fields.
    ASSERT_EQ(result->resultCode, 0) << result->retMsg;
    auto user = result->userInfo;
    ASSERT_TRUE(user);
    EXPECT_TRUE(user->isLogin);
    EXPECT_EQ(user->user_id, "20260001");
    EXPECT_TRUE(user->hasPassword);
    // "_ec" fields travel under the local key and replace the masked texts.
    EXPECT_EQ(user->mobileNumber, "13800000001");
    EXPECT_EQ(user->identityCode, "110101199001011234");
    ASSERT_TRUE(user->account);
    EXPECT_EQ(user->account->can_amount, "12345");
    ASSERT_TRUE(user->bandCardArray);
    ASSERT_EQ(user->bandCardArray->count(), 2u);
    EXPECT_EQ(card(user, 0)->cardType, 1);
    EXPECT_TRUE(card(user, 0)->isSelected);
    EXPECT_FALSE(card(user, 1)->isSelected);
    EXPECT_EQ(card(user, 0)->phone_number, "13800000001");
    EXPECT_EQ(card(user, 1)->bankName, "沙箱储蓄银行");
    EXPECT_TRUE(card(user, 1)->find_pwd_by_sms);
    ASSERT_TRUE(result->orderInfo && result->orderInfo->spInfo);
    EXPECT_EQ(result->orderInfo->spInfo->sp_company, "沙箱测试商户");
    EXPECT_EQ(result->orderInfo->spInfo->goods_name, "沙箱");
    EXPECT_FALSE(user->isBindCardUser);

    // The very object handed to the callback, not a copy: whoever changes the delivered user info
    // changes the cached one as well.
    EXPECT_EQ(QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo(), user);
    // With false the second card is chosen, although the first is the selected one.
    EXPECT_EQ(QXWalletUserInfoManager::shareUserInfoManager()->firstAvailableCards(false), card(user, 1));
}

// The session id travels from the first answer into the memory cache under "session_id", and from
// there into the common parameters of the next request, even though that one is for a different
// scene (type 5, then type 0).
TEST_F(UserInfoIntegrationTest, TheCashDeskSessionOfOneAnswerTravelsWithTheNextRequest) {
    auto first = fetch(order(5, kOrder));
    ASSERT_EQ(first->resultCode, 0) << first->retMsg;
    expectServerAccepted();
    // Shows that the cache held no session beforehand, so the id found below can only stem from
    // this answer.
    EXPECT_TRUE(routes_->lastCheck().sessionId.isNil());
    const String session = QXWalletMemoryCache::defaultCache()->objectForKey("session_id").string();
    EXPECT_TRUE(session.hasPrefix("sandbox-session-")) << session;

    auto second = fetch(order(0, kOrder));
    ASSERT_EQ(second->resultCode, 0) << second->retMsg;
    expectServerAccepted();
    EXPECT_EQ(routes_->lastCheck().sessionId, session);
}

TEST_F(UserInfoIntegrationTest, OtherScenesWithoutOrderAndForVerifyingACard) {
    std::shared_ptr<QXWalletUserResultInfo> result;
    // The entry without an order takes plain parameters; the non-ASCII value also has to reach the
    // server in a form that passes its check.
    QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoWithPramsBlock(
        px::Dictionary{{"from", "钱包"}}, [&result](const std::shared_ptr<QXWalletUserResultInfo>& r) { result = r; });
    ASSERT_TRUE(runUntil([&] { return result != nullptr; }, 60));
    expectServerAccepted();
    ASSERT_EQ(result->resultCode, 0) << result->retMsg;
    EXPECT_EQ(result->userInfo->mobileNumber, "13800000001");

    // Type 9 with an empty order string, sent through the card-verification entry.
    auto verify = fetch(order(9, ""), true);
    expectServerAccepted();
    ASSERT_EQ(verify->resultCode, 0) << verify->retMsg;
    ASSERT_EQ(verify->userInfo->bandCardArray->count(), 2u);
    // The two flags are separate: the first card still needs its CVV but not its date.
    EXPECT_TRUE(card(verify->userInfo, 0)->needCompleteCvv);
    EXPECT_FALSE(card(verify->userInfo, 0)->needCompleteDate);

    // A type 3 request carries total_amount in its query instead of the order string, so the
    // amount has to be set on the order itself.
    auto recharge = order(3, kOrder);
    recharge->total_amount = "1000";
    auto charge = fetch(recharge);
    expectServerAccepted();
    EXPECT_EQ(charge->resultCode, 0) << charge->retMsg;
}

TEST_F(UserInfoIntegrationTest, AnUnknownLoginFailsWithTheServersCodeAndKeepsTheCache) {
    auto ok = fetch(order(0, kOrder));
    ASSERT_EQ(ok->resultCode, 0);
    // The parameters stay well formed and pass the server's check; it is the login lookup that
    // answers 1001.
    login_->setToken("sandbox-login-nobody");
    auto failed = fetch(order(0, kOrder));
    expectServerAccepted();
    EXPECT_EQ(failed->resultCode, 1001);
    EXPECT_EQ(failed->retMsg, "用户未登录");
    // The cached user info stays, but belongs to the other login.
    EXPECT_EQ(QXWalletMemoryCache::defaultCache()->objectForKey("kQXWalletCache_userInfo").as<QXWalletUserInfo>(),
              ok->userInfo);
    // The entry is still in the cache, yet currentUserInfo() answers null because the login has
    // changed since it was stored. Reading the cache key directly skips that check.
    EXPECT_EQ(QXWalletUserInfoManager::shareUserInfoManager()->currentUserInfo(), nullptr);

    // Back to a known login, so that the next failure comes from the incomplete order (2001) and
    // not from the login (1001).
    login_->setToken(kAliceToken);
    auto incomplete = fetch(order(0, "?order_no=only"));
    EXPECT_EQ(incomplete->resultCode, 2001);
    // A failed result can still carry order information, here the address of the cash desk page.
    ASSERT_TRUE(incomplete->orderInfo);
    EXPECT_TRUE(incomplete->orderInfo->h5CashDeskUrl.hasPrefix("https://127.0.0.1/cashier"));
}

// The fetch blocks its own thread while the login is asked on the main one. The main thread must
// therefore keep running its loop; simply waiting for the worker here would leave both stuck.
TEST_F(UserInfoIntegrationTest, ASynchronousFetchFromAnotherThreadAsksTheLoginOnTheMainThread) {
    std::shared_ptr<QXWalletUserResultInfo> result;
    std::atomic<bool> done{false};
    auto o = order(0, kOrder);
    px::dispatch::detachNewThread([&] {
        result = QXWalletUserInfoManager::shareUserInfoManager()->synFetchUserInfo(o);
        // Set after result, and the order matters: once the main thread sees done as true, the
        // write to result is complete and visible to it.
        done = true;
    });
    // Polls the atomic flag and not result, which the other thread may be writing at that moment.
    // The wait also keeps the locals captured by reference alive while the thread uses them.
    ASSERT_TRUE(runUntil([&] { return done.load(); }, 60));
    expectServerAccepted();
    EXPECT_EQ(routes_->lastCheck().loginToken, kAliceToken);
    ASSERT_TRUE(result && result->userInfo);
    EXPECT_EQ(result->userInfo->mobileNumber, "13800000001");
    EXPECT_FALSE(login_->askedOffMain());
}

}  // namespace
