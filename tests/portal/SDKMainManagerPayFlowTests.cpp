// The host's entries of the SDK main manager, driven as a host application would drive them,
// against the sandbox payment server on loopback HTTPS: an order paid end to end with the result
// text, a pay waiting for a login, another application paying by URL scheme, the card and
// real-name entries, and the scheme-pay event log.
#include <gtest/gtest.h>

#include <px/base/Base64.h>
#include <px/base/Json.h>
#include <px/dispatch/NotificationCenter.h>
#include <px/testing/PeerApp.h>
#include <px/ui/ApplicationServices.h>

#include <sandbox/PayRoutes.h>
#include <sandbox/PortalRoutes.h>
#include "../commonlogic/TulvanWalletRequestTestSupport.h"
#include "../safepay/PayMainFlowTestSupport.h"
#include "appconnection/Logic/Connection/Base/QWAppConnectionConstants.h"
#include "appconnection/Logic/Connection/Base/QXWalletSchemeCoder.h"
#include "appconnection/Logic/Connection/Server/QWSchemeEngine.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "portal/Logic/schemePahy/OTLogEngine.h"
#include "portal/Logic/schemePahy/QWAppPayHandler.h"
#include "portal/QXWalletSDKMainManager.h"
#include "qxwallet/QXWallet.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXConfirmPayViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXWalletMiniStartpageViewController.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"

using namespace qxw;
using namespace qxw::testsupport;
using px::Dictionary;
using px::String;
using px::Value;

namespace {

// The host application's screen and SDK delegate: it logs the user in when asked (the test
// decides when), and records what the SDK tells it.
class HostScreen : public px::ui::ViewController,
                   public QXWalletSDKMainManagerDelegate,
                   public QXWalletSDKMainManagerDelegate_QXWalletPayResultWithCodePayDesc,
                   public QXWalletSDKMainManagerDelegate_QXWalletDidBindCardResultCodeInfo,
                   public QXWalletSDKMainManagerDelegate_schemePayDidExit {
public:
    bool isLogin() override { return !token.isNil(); }
    void loginWithDelegateWithController(const px::ObjectRef& d, const px::ObjectRef&) override {
        loginRequests.push_back(d);
    }
    void onLoginChanaged(const Value& v) override { loginChanges.push_back(v); }
    Value QXWalletLoginInfo(const String&) override {
        if (token.isNil()) return Value::null();
        return Dictionary{{"qxuss", token}, {"uid", "20260001"}, {"displayname", "Alice"}};
    }
    String QXWalletLoginSToken(const String&) override { return String(); }
    int getLoginType() override { return 0; }
    void handleWalletErrorWithCode(int code) override { walletErrors.push_back(code); }
    void QXWalletPayResultWithCodePayDesc(int code, const String& desc) override { results.emplace_back(code, desc); }
    void QXWalletDidBindCardResultCodeInfo(int code, const String& info) override {
        bindResults.emplace_back(code, info);
    }
    void schemePayDidExit() override { ++schemeExits; }

    String token;
    std::vector<px::ObjectRef> loginRequests;
    std::vector<Value> loginChanges;
    std::vector<int> walletErrors;
    std::vector<std::pair<int, String>> results, bindResults;
    int schemeExits = 0;
};

class SDKMainManagerPayFlowTest : public WalletServerTest {
protected:
    void SetUp() override {
        WalletServerTest::SetUp();
        qxw::registerAll();
        pay_ = sandbox::PayRoutes::install(server_->server(), routes_);
        events_ = sandbox::PortalRoutes::install(server_->server());
        ASSERT_TRUE(pay_ && events_);
        px::storage::UserDefaults::standardUserDefaults()->setObjectForKey(
            server_->url(sandbox::PortalRoutes::kEventPath), kOTLogServerURLKey);
        manager = QXWalletSDKMainManager::getInstance();
        host = px::ui::make<HostScreen>();
        host->token = kAliceToken;
        nav = px::ui::NavigationController::createWithRootViewController(host);
        manager->setRootViewController(host);
    }
    void TearDown() override {
        manager->setRootViewController(nullptr);
        WalletServerTest::TearDown();
    }
    template <class T>
    std::shared_ptr<T> waitFor(double seconds = 30) {
        std::shared_ptr<T> found;
        runUntil([&] { return (found = findScreen<T>(nav)) != nullptr; }, seconds);
        return found;
    }
    static constexpr const char* kOrder =
        "order_no=SB20260101001&sp_no=sandbox-sp-1001&total_amount=100&goods_name=%E6%B2%99%E7%AE%B1&sign=c2lnbg==";
    static constexpr const char* kResultText = "statecode={0};order_no={SB20260101001};notify={c2lnbg==};";

    std::shared_ptr<sandbox::PayRoutes> pay_;
    std::shared_ptr<sandbox::PortalRoutes> events_;
    QXWalletSDKMainManagerRef manager;
    std::shared_ptr<HostScreen> host;
    px::ui::NavigationControllerRef nav;
};

TEST_F(SDKMainManagerPayFlowTest, TheHostPaysAnOrderAndGetsTheResultText) {
    ASSERT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, Value(), host), kQXWalletEntryStarted);
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);
    EXPECT_EQ(manager->delegate(), host);
    auto mm = QXWalletPayMainManager::getInstance();
    EXPECT_TRUE(mm->isDoPay);
    auto schemeUser = std::dynamic_pointer_cast<QXWalletSchemeUserInfo>(mm->currentSchemeUserInfo);
    ASSERT_TRUE(schemeUser);
    EXPECT_EQ(schemeUser->uid, "20260001");
    EXPECT_EQ(schemeUser->name, "Alice");
    // The events' owner is the SHA-256 digest of the login id (the uid), never the login token.
    EXPECT_EQ(QXWalletMemoryCache::defaultCache()->objectForKey("dim_event_owner").string(),
              String("c6f4841c6fed1ee1f94e817b94f85880069af45582427e0803778046dd8571e6"));

    auto desk = waitFor<QXWalletCashDeskViewController>();
    ASSERT_TRUE(desk);
    EXPECT_TRUE(routes_->lastCheck().valid) << String::componentsJoinedByString(routes_->lastCheck().problems, "; ");
    EXPECT_TRUE(host->results.empty());
    ASSERT_NO_FATAL_FAILURE(payAtTheCashDesk(desk, ts()));

    ASSERT_EQ(host->results.size(), 1u);
    EXPECT_EQ(host->results[0].first, 0);
    EXPECT_EQ(host->results[0].second, kResultText);
    // The server booked the order's own amount (total_amount=100 of the order string) for alice.
    const auto records = server_->server().records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].what, String("pay"));
    EXPECT_EQ(records[0].who, String("20260001"));
    EXPECT_EQ(records[0].amount, String("100"));
    EXPECT_EQ(records[0].order, String("SB20260101001"));
    EXPECT_EQ(records[0].merchant, String("sandbox-sp-1001"));
    EXPECT_TRUE(runUntil([&] { return findScreen<QXWalletCashDeskViewController>(nav) == nullptr; }, 10));
    EXPECT_EQ(nav->topViewController(), host);
}

// The host fetched the user info itself: its answer is read by "ret", else by "result".
TEST_F(SDKMainManagerPayFlowTest, APreOrderAnswerIsReadByItsRetOrItsResult) {
    auto order = QXWalletOrderInfo::create();
    order->orderInfo = String("?") + kOrder;
    order->order_type = 0;
    Value fetched;
    QXWalletUserInfoManager::shareUserInfoManager()->fetchUserInfoBlock(
        order,
        [&](const std::shared_ptr<QXWalletUserResultInfo>& r) { fetched = r ? r->resultDictionary : Value::null(); });
    ASSERT_TRUE(runUntil([&] { return !fetched.isNil(); }, 30));
    ASSERT_TRUE(fetched.isDictionary());
    ASSERT_EQ(fetched["ret"].intValue(), 0);

    // An empty "ret" with "result" 0 is a good answer: the cash desk opens without a fetch.
    Dictionary answer = fetched.dictionary();
    answer.set("ret", "");
    answer.set("result", "0");
    const std::size_t fetchesBefore = routes_->requestCount();
    ASSERT_EQ(manager->doPayWithPreOrderInfoParamsDelegate(kOrder, answer, host), kQXWalletEntryStarted);
    EXPECT_EQ(manager->doPayOrderInfo, String());
    ASSERT_TRUE(waitFor<QXWalletCashDeskViewController>());
    EXPECT_EQ(routes_->requestCount(), fetchesBefore);
    QXWalletPayMainManager::getInstance()->cancelDoPay(Value());
    ASSERT_TRUE(runUntil([&] { return findScreen<QXWalletCashDeskViewController>(nav) == nullptr; }, 10));

    // Neither key: the answer fails with -1 and its message, and the host hears of the failure.
    host->results.clear();
    ASSERT_EQ(manager->doPayWithPreOrderInfoParamsDelegate(kOrder, Dictionary{{"msg", "查询失败"}}, host),
              kQXWalletEntryStarted);
    ASSERT_TRUE(runUntil([&] { return !host->results.empty(); }, 10));
    EXPECT_EQ(host->results[0].first, -1);
    EXPECT_FALSE(findScreen<QXWalletCashDeskViewController>(nav));
}

TEST_F(SDKMainManagerPayFlowTest, AnExpiredLoginDuringAnOrderPayLeavesItsScreensOnShow) {
    ASSERT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, Value(), host), kQXWalletEntryStarted);
    auto desk = waitFor<QXWalletCashDeskViewController>();
    ASSERT_TRUE(desk);
    auto cache = QXWalletMemoryCache::defaultCache();
    cache->setObjectForKey(Value("3"), "outerAccessType");
    auto expired = px::MutableDictionary::create();
    expired->setObjectForKey(5003, kQXWalletPayCodeKey);

    // The host hears of the expired login; the order's screens stay where they are.
    manager->QXWalletPayFailed(Value(px::ObjectRef(expired)));
    EXPECT_EQ(host->walletErrors, std::vector<int>{5003});
    EXPECT_EQ(findScreen<QXWalletCashDeskViewController>(nav), desk);
    EXPECT_EQ(cache->objectForKey("outerAccessType").stringValue(), "3");
    EXPECT_TRUE(host->results.empty());

    // Once that pay is over, an expired login of a pay that no order entry started leaves.
    manager->QXWalletPayCancel(Value());
    cache->setObjectForKey(Value("3"), "outerAccessType");
    manager->QXWalletPayFailed(Value(px::ObjectRef(expired)));
    EXPECT_EQ(host->walletErrors, (std::vector<int>{5003, 5003}));
    EXPECT_TRUE(cache->objectForKey("outerAccessType").isNil());
}

TEST_F(SDKMainManagerPayFlowTest, EntriesAnswerTheirCodesBeforeAnythingStarts) {
    // An empty order is refused, but kept for a login.
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate("", Value(), host), kQXWalletEntryBadParameters);
    EXPECT_EQ(manager->doPayOrderInfo, String::empty());
    EXPECT_EQ(manager->doPayWithPreOrderInfoParamsDelegate(String(), Value(), host), kQXWalletEntryBadParameters);
    // A scheme pay without a valid order does nothing.
    EXPECT_EQ(manager->mainEnterPayWithSchemePayInfo(QXWalletSchemePayInfo::create()), kQXWalletEntrySchemePay);
    EXPECT_EQ(manager->mainEnterPayWithSchemePayInfo(nullptr), kQXWalletEntrySchemePay);
    // No usable screen: set-up fails and nothing waits for a login.
    manager->setRootViewController(nullptr);
    auto notAScreen = px::MutableDictionary::create();
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, Value(), notAScreen), kQXWalletEntrySetupFailed);
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);
    EXPECT_TRUE(host->loginRequests.empty());
    EXPECT_EQ(manager->isLogin(), "1");
    EXPECT_EQ(manager->resultDic(), "statecode={2};order_no={(null)};notify={网络不给力，请稍后重试};");
}

TEST_F(SDKMainManagerPayFlowTest, APayWaitsForTheLoginAndResumesOnceOnly) {
    host->token = String();
    ASSERT_EQ(manager->doPayWithOrderInfoParamsDelegate(kOrder, Value(), host), kQXWalletEntryNeedLogin);
    ASSERT_EQ(host->loginRequests.size(), 1u);
    EXPECT_EQ(host->loginRequests[0], manager);
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInOrderPay);

    // The host logs the user in and reports it: the kept order is paid.
    host->token = kAliceToken;
    manager->QXWalletSDKLoginSuccessedWithLoginTypeToken(0, kAliceToken);
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);
    manager->QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(0, kAliceToken);
    auto desk = waitFor<QXWalletCashDeskViewController>();
    ASSERT_TRUE(desk);
    ASSERT_NO_FATAL_FAILURE(payAtTheCashDesk(desk, ts()));
    ASSERT_EQ(host->results.size(), 1u);
    EXPECT_EQ(host->results[0].second, kResultText);

    // A later login (another account, say) does not pay the old order again.
    manager->QXWalletSDKLoginSuccessedWithLoginTypeToken(0, kAliceToken);
    manager->QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(0, kAliceToken);
    EXPECT_FALSE(runUntil([&] { return findScreen<QXWalletCashDeskViewController>(nav) != nullptr; }, 1));

    // A pre-order pay waits for nothing: its failed login cancels the pay.
    host->token = String();
    ASSERT_EQ(manager->doPayWithPreOrderInfoParamsDelegate(kOrder, Dictionary{{"ret", "0"}}, host),
              kQXWalletEntryNeedLogin);
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInPreOrderPay);
    manager->QXWalletSDKLoginFailedWithErrorCodeErrorMsg(1, "no");
    manager->QXWalletSDKLoginFailedAfterLoginViewDidDisappearWithErrorCodeErrorMsg(1, "no");
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInNone);

    // A login with a block hears of both outcomes once the login view has closed.
    std::vector<bool> outcomes;
    manager->gotoLoginWithCurrentVCBlock(host, [&](bool ok, const Value&) { outcomes.push_back(ok); });
    manager->QXWalletSDKLoginSuccessedWithLoginTypeToken(0, kAliceToken);
    EXPECT_TRUE(outcomes.empty());
    // The owner of the events is the upper-case MD5 of the upper-case MD5 of the uid "20260001"
    // (computed apart, with Python's hashlib).
    EXPECT_EQ(QXWalletMemoryCache::defaultCache()->objectForKey("dim_event_owner").string(),
              String("B5B64A3EF0E4FF19100920231C50CC15"));
    manager->QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(0, kAliceToken);
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    // Logging out forgets the event owner and still tells the host.
    manager->onLoginChanaged(Value());
    EXPECT_TRUE(QXWalletMemoryCache::defaultCache()->objectForKey("dim_event_owner").isNil());
    EXPECT_EQ(host->loginChanges.size(), 1u);
    EXPECT_EQ(manager->getLoginToken(), String());
}

TEST_F(SDKMainManagerPayFlowTest, AnotherApplicationPaysByURLSchemeAndGetsItsAnswer) {
    QWSchemeEngine::shareEngine()->registerAppScheme("Host", "pxtesthost");
    manager->registerURLHandlerAppSchemeDelete(nullptr, "pxtesthost", host);
    QWSchemeEngine::shareEngine()->registerAppScheme("Host", "pxtesthost");
    device()->router()->registerApp(*app(), [this](const String& url, const String& source) {
        manager->applicationOpenURLSourceApplicationAnnotation(nullptr, px::URL::URLWithString(url), source, Value());
    });
    auto merchant = px::testing::PeerApp::create(ts(), "com.merchant.app", {"merchantpay"});

    Dictionary source{{"urlScheme", "merchantpay"}, {"name", "Shop"}};
    Dictionary params{
        {kQWConnectionID, 7},
        {kQWPayInfoOrder, kOrder},
        {kQWPayOriginAppUserInfo, Dictionary{{kQWSimpleUserInfoName, "Bob"}, {kQWSimpleUserInfoUUID, "u-b"}}}};
    Dictionary payload{{kQWSourceApp, source}, {kQWParameters, params}};
    String url = String("pxtesthost://") + kQWSchemeHost + "/pay#" +
                 px::Base64::encode(px::JSONSerialization::dataWithJSONObject(payload));
    ASSERT_TRUE(merchant->openURL(url));

    // The scheme pay's start page, then the order confirmation, then the cash desk.
    auto start = waitFor<QXWalletMiniStartpageViewController>();
    ASSERT_TRUE(start);
    start->doPay();
    auto confirm = waitFor<QXConfirmPayViewController>();
    ASSERT_TRUE(confirm);
    confirm->userAgree();
    auto desk = waitFor<QXWalletCashDeskViewController>();
    ASSERT_TRUE(desk);
    EXPECT_TRUE(manager->isSchemePaying);
    ASSERT_TRUE(manager->schemPayInfo && manager->schemPayInfo->originAppInfo);
    EXPECT_EQ(manager->schemPayInfo->originAppInfo->originSchemeAppName, "Shop");
    auto mm = QXWalletPayMainManager::getInstance();
    auto origin = std::dynamic_pointer_cast<QXWalletSchemeUserInfo>(mm->originAppUserInfo);
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->uid, "u-b");
    EXPECT_EQ(QXWalletMemoryCache::defaultCache()->objectForKey("ExternalOrderNo").string(), "SB20260101001");

    // The enter event reached the event page, signed with the settings' key.
    ASSERT_TRUE(runUntil([&] { return events_->eventCount() == 1; }, 30));
    auto event = events_->events()[0];
    EXPECT_TRUE(event.signValid);
    EXPECT_EQ(event.fields.objectForKey("event").string(), "enter");
    EXPECT_EQ(event.fields.objectForKey("order_no").string(), "SB20260101001");
    EXPECT_EQ(event.fields.objectForKey("caller").string(), "merchantpay");
    EXPECT_EQ(event.fields.objectForKey("is_login").string(), "1");
    EXPECT_EQ(event.fields.objectForKey("version").string(), "2");
    EXPECT_EQ(event.keyOrder.back(), "ua");

    // The user pays: the merchant gets the result text back on its own scheme.
    ASSERT_NO_FATAL_FAILURE(payAtTheCashDesk(desk, ts()));
    ASSERT_TRUE(runUntil([&] { return merchant->receivedCount() == 1; }, 30));
    auto answerURL = px::URL::URLWithString(merchant->receivedURLs()[0].url);
    EXPECT_EQ(answerURL->scheme(), "merchantpay");
    Dictionary answer =
        QXWalletSchemeCoder::decodeWithInfoError(answerURL).dictionary().objectForKey(kQWParameters).dictionary();
    EXPECT_EQ(answer.objectForKey(kQWAppRspCode).intValue(), 0);
    EXPECT_EQ(answer.objectForKey(kQWConnectionID).intValue(), 7);
    EXPECT_EQ(answer.objectForKey(kQWAppRspContent).dictionary().objectForKey(kQXWalletPayDescKey).string(),
              kResultText);
    EXPECT_EQ(host->schemeExits, 1);
    // The scheme pay is over, and the host was not told (the calling application was).
    EXPECT_FALSE(manager->isSchemePaying);
    EXPECT_EQ(manager->schemPayInfo, nullptr);
    EXPECT_FALSE(mm->isSchemePaying);
    EXPECT_TRUE(host->results.empty());
}

// Two scheme-pay requests overlap: each pay answers its own caller. A second request that is
// refused (no order) leaves the running pay's answer with the first caller; a second request
// that starts its own pay gets that pay's answer, and the first caller nothing of it.
TEST_F(SDKMainManagerPayFlowTest, OverlappingSchemePaysEachAnswerTheirOwnCaller) {
    manager->setDelegate(host);
    auto handler = QWAppPayHandler::create();
    handler->setSdkDelegate(host);
    std::vector<std::string> answered;
    auto caller = [&](const char* name) {
        return [&answered, name](const Value&, const px::ErrorRef& e) {
            answered.push_back(std::string(name) + ":" + std::to_string(e ? e->code() : 0));
        };
    };
    const Dictionary order{{kQWConnectionID, 1}, {kQWPayInfoOrder, kOrder}};
    handler->setResponseBlock(caller("first"));
    handler->pay(order);
    ASSERT_TRUE(manager->isSchemePaying);
    ASSERT_TRUE(waitFor<QXWalletMiniStartpageViewController>());
    handler->setResponseBlock(caller("refused"));
    handler->pay(Dictionary{{kQWConnectionID, 2}});
    manager->QXWalletPayCancel(Value());
    EXPECT_EQ(answered, std::vector<std::string>{"first:2"});

    answered.clear();
    handler->setResponseBlock(caller("first"));
    handler->pay(order);
    ASSERT_TRUE(manager->isSchemePaying);
    handler->setResponseBlock(caller("second"));
    handler->pay(order);
    auto failure = px::MutableDictionary::create();
    failure->setObjectForKey(65208, kQXWalletPayCodeKey);
    manager->QXWalletPayFailed(Value(px::ObjectRef(failure)));
    EXPECT_EQ(answered, std::vector<std::string>{"second:65208"});
    EXPECT_FALSE(manager->isSchemePaying);
}

TEST_F(SDKMainManagerPayFlowTest, ASchemePayCancelledOrFailedAnswersTheCaller) {
    manager->setDelegate(host);
    auto handler = QWAppPayHandler::create();
    handler->setSdkDelegate(host);
    std::vector<std::pair<Value, px::ErrorRef>> answers;
    handler->setResponseBlock([&](const Value& c, const px::ErrorRef& e) { answers.emplace_back(c, e); });
    manager->setSchemePayHandler(handler);
    manager->isSchemePaying = true;
    manager->schemPayInfo = QXWalletSchemePayInfo::createWithParameters(Dictionary{{kQWPayInfoOrder, kOrder}});

    manager->QXWalletPayCancel(Value());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].second->code(), 2);
    EXPECT_EQ(answers[0].second->localizedDescription(), "用户取消支付");
    EXPECT_FALSE(manager->isSchemePaying);

    manager->setSchemePayHandler(handler);
    manager->isSchemePaying = true;
    auto failure = px::MutableDictionary::create();
    failure->setObjectForKey(65208, kQXWalletPayCodeKey);
    manager->QXWalletPayFailed(Value(px::ObjectRef(failure)));
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].second->code(), 65208);
    EXPECT_EQ(answers[1].second->localizedDescription(), "支付失败");
    EXPECT_FALSE(manager->isSchemePaying);
    EXPECT_EQ(host->schemeExits, 2);

    // An expired login during a scheme pay tells the host and waits for a new login.
    manager->setSchemePayHandler(handler);
    manager->isSchemePaying = true;
    failure->setObjectForKey(5003, kQXWalletPayCodeKey);
    manager->QXWalletPayFailed(Value(px::ObjectRef(failure)));
    EXPECT_EQ(host->walletErrors, std::vector<int>{5003});
    EXPECT_EQ(manager->curComeInType, kQXWalletComeInSchemePay);
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(SDKMainManagerPayFlowTest, ABalanceRechargePaidOutsideTheTradeListStaysInTheWallet) {
    manager->setDelegate(host);
    int balanceNotes = 0;
    auto center = px::dispatch::NotificationCenter::defaultCenter();
    auto token = center->addObserver("TulvanWallet_MyBalance_PaySuccessed_Notification", nullptr, nullptr,
                                     [&](const px::dispatch::Notification&) { ++balanceNotes; });
    auto paid = [](bool recharge) {
        auto result = px::MutableDictionary::create();
        result->setObjectForKey(0, kQXWalletPayCodeKey);
        result->setObjectForKey(String(kResultText), kQXWalletPayDescKey);
        if (recharge) result->setObjectForKey(1, "isRecharge");
        return Value(px::ObjectRef(result));
    };
    // A recharge of the balance: the balance hears of it and the host is told nothing yet.
    manager->QXWalletPaySuccessed(paid(true));
    EXPECT_EQ(balanceNotes, 1);
    EXPECT_TRUE(host->results.empty());
    // Any other pay leaves the wallet with its result.
    manager->QXWalletPaySuccessed(paid(false));
    EXPECT_EQ(balanceNotes, 1);
    ASSERT_EQ(host->results.size(), 1u);
    EXPECT_EQ(host->results[0], (std::pair<int, String>{0, kResultText}));
    center->removeObserver(token);
}

TEST_F(SDKMainManagerPayFlowTest, BindingACardReportsTheResultText) {
    EXPECT_EQ(manager->doBindCardDelegate(Value(), host), kQXWalletEntryBadParameters);
    EXPECT_EQ(QXWalletMemoryCache::defaultCache()->objectForKey("pageType").string(), "bindCard");

    ASSERT_EQ(manager->doBindCardDelegate(Dictionary{{"from", "host"}}, host), kQXWalletEntryStarted);
    ASSERT_TRUE(waitFor<QXWalletCardElementsViewController>());
    EXPECT_EQ(QXWalletPayMainManager::getInstance()->intoType, kQXWalletIntoTypeBindCard);

    struct Case {
        const char* ret;
        std::vector<int> walletErrors;
        std::size_t bindResults;
    };
    for (const Case& c : {Case{"5003", {5003}, 0}, Case{"4002", {}, 1}}) {
        SCOPED_TRACE(c.ret);
        host->walletErrors.clear();
        host->bindResults.clear();
        recordingRoute("GET", "/wireless/0/card_add/0",
                       std::string(R"({"ret":")") + c.ret + R"(","msg":"绑卡失败","content":{}})");
        ASSERT_EQ(manager->doBindCardDelegate(Dictionary(), host), kQXWalletEntryStarted);
        ASSERT_TRUE(runUntil([&] { return !host->walletErrors.empty() || !host->bindResults.empty(); }, 30));
        EXPECT_EQ(host->walletErrors, c.walletErrors);
        ASSERT_EQ(host->bindResults.size(), c.bindResults);
        if (c.bindResults) {
            EXPECT_EQ(host->bindResults[0].first, 2);
            EXPECT_TRUE(host->bindResults[0].second.hasPrefix("statecode={2};")) << host->bindResults[0].second;
            EXPECT_TRUE(host->bindResults[0].second.hasSuffix("notify={绑卡失败};")) << host->bindResults[0].second;
            EXPECT_TRUE(host->walletErrors.empty());
        }
    }

    // A bound card: the host hears code 0 with the order number and the flow's notify text; an
    // answer without content tells nothing.
    auto mm = QXWalletPayMainManager::getInstance();
    ASSERT_TRUE(mm->externBindResultBlock && mm->orderInfo);
    mm->orderInfo->order_no = "A1";
    host->bindResults.clear();
    mm->externBindResultBlock(nullptr, Dictionary{{"content", Dictionary{{"notify", "ok"}}}});
    mm->externBindResultBlock(nullptr, Dictionary{{"msg", "no content"}});
    ASSERT_EQ(host->bindResults.size(), 1u);
    EXPECT_EQ(host->bindResults[0], (std::pair<int, String>{0, "statecode={0};order_no={A1};notify={ok};"}));
}

TEST_F(SDKMainManagerPayFlowTest, RealNameEntriesStartTheFlowOrWaitForTheLogin) {
    std::vector<int> codes;
    auto block = [&](int code, const px::ErrorRef&, const Value&) { codes.push_back(code); };
    auto notAScreen = px::MutableDictionary::create();
    EXPECT_EQ(manager->doPrePassWithRootVCDelegateParamsFinishBlock(notAScreen, host, Dictionary{{"a", "1"}}, block),
              kQXWalletEntryException);
    EXPECT_TRUE(manager->authParams.isEmpty());

    auto realName = QXWalletRealNameAuthManager::getInstance();
    ASSERT_EQ(manager->doPrePassWithRootVCDelegateParamsFinishBlock(host, host, Dictionary{{"a", "1"}}, block),
              kQXWalletEntryStarted);
    EXPECT_EQ(realName->authInParams().objectForKey("service_type").string(), "9");
    EXPECT_EQ(realName->rootVC(), host);
    realName->leaveRealNameAuthErrorSenderIsExitNavPopAnimated(0, nullptr, Value(), false, false);
    realName->leaveRealNameAuthErrorSenderIsExitNavPopAnimated(0, nullptr, Value(), false, false);
    EXPECT_EQ(codes, std::vector<int>{0});

    // Logged out: the login comes first, then an authentication with the kept grade.
    host->token = String();
    ASSERT_EQ(manager->doRNAuthWithRootVCAuthGradeDelegateParamsRNAuthBlock(host, 3, host,
                                                                            Dictionary{{"service_type", "5"}}, block),
              kQXWalletEntryNeedLogin);
    EXPECT_EQ(manager->authGrade, 3);
    host->token = kAliceToken;
    manager->QXWalletSDKLoginSuccessedWithLoginTypeToken(0, kAliceToken);
    EXPECT_TRUE(realName->authInParams().isEmpty());
    manager->QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(0, kAliceToken);
    EXPECT_EQ(realName->authInParams().objectForKey("service_type").string(), "5");
    realName->leaveRealNameAuthErrorSenderIsExitNavPopAnimated(7, nullptr, Value(), false, false);
    EXPECT_EQ(codes, (std::vector<int>{0, 7}));
}

TEST(SchemePayEventTest, TheEventTextIsEscapedSortedAndSigned) {
    Dictionary event;
    OTSetKVPair(kOTEventID, Value("enter"), event);
    OTSetKVPair(kOTEventUA, Value("X"), event);
    OTSetKVPair("empty", Value(), event);
    EXPECT_EQ(event.objectForKey("empty").string(), String::empty());
    event.removeObjectForKey("empty");
    const String key = sandbox::PortalRoutes::eventSignKey();
    ASSERT_EQ(key.length(), 12u);
    const String sign = OT_QWMD5("event=enter&sign_method=1&key=" + key);
    EXPECT_EQ(OT_QWURLGetRequestPath("https://h/p", event),
              "https://h/p?event=enter&sign_method=1&sign=" + sign + "&ua=X");
    EXPECT_EQ(OT_QWURLGetRequestPath("https://h/p?", event),
              "https://h/p?event=enter&sign_method=1&sign=" + sign + "&ua=X");
    EXPECT_EQ(OT_QWURLGetRequestPath("https://h/p", Dictionary()), "https://h/p");
    // Every character that has a meaning in a URL is escaped, UTF-8 bytes too.
    EXPECT_EQ(OT_QWStringEncodeURL(":/?#[]@!$&'()*+,;= \"<>%{}|\\^~`"),
              "%3A%2F%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%20%22%3C%3E%25%7B%7D%7C%5C%5E%7E%60");
    EXPECT_EQ(OT_QWStringEncodeURL("沙a-_."), "%E6%B2%99a-_.");
}

TEST(SchemePayInfoTest, KeysFillAndReadTheOrder) {
    auto info = QXWalletSchemePayInfo::createWithParameters(
        Dictionary{{kQWPayBGImage, "not an image"}, {kQWPayInfoOrder, "order_no=1"}, {"other", "x"}});
    EXPECT_EQ(info->bgImage, nullptr);
    EXPECT_TRUE(info->valueForKey(kQWPayBGImage).isNull());
    EXPECT_TRUE(info->valueForKey("other").isNull());
    EXPECT_TRUE(info->valueForKey(kQWPayOriginAppUserInfo).isNull());
    EXPECT_EQ(info->valueForKey(kQWPayInfoOrder).string(), "order_no=1");
    EXPECT_TRUE(info->isValidInfo());
    info->setValueForKey(Dictionary{{kQWSimpleUserInfoName, "Bob"}}, kQWPayOriginAppUserInfo);
    EXPECT_EQ(info->valueForKey(kQWPayOriginAppUserInfo), Value(Dictionary{{kQWSimpleUserInfoName, "Bob"}}));
    EXPECT_FALSE(QXWalletSchemePayInfo::create()->isValidInfo());
}

}  // namespace
