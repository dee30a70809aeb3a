#include <gtest/gtest.h>

#include <px/base/Base64.h>
#include <px/base/Json.h>
#include <px/rt/Selector.h>
#include <px/testing/PeerApp.h>
#include <px/testing/TestSession.h>

#include "appconnection/Logic/Connection/Base/QWAppConnectionConstants.h"
#include "appconnection/Logic/Connection/Base/QWAppResponse.h"
#include "appconnection/Logic/Connection/Base/QWConnectApplication.h"
#include "appconnection/Logic/Connection/Base/QXWalletSchemeCoder.h"
#include "appconnection/Logic/Connection/Client/QWAppConnection.h"
#include "appconnection/Logic/Connection/Server/QWSchemeEngine.h"
#include "qxwallet/QXWallet.h"

using namespace qxw;
using px::Dictionary;
using px::String;
using px::Value;

namespace {

// A handler serving "pay" with the selector "pay:"; it records what it got and
// answers with the content or error the test set.
class TestPayHandler : public QWAppHandler {
    PX_CLASS("QWTestPayHandler")
    static std::shared_ptr<TestPayHandler> create() { return std::shared_ptr<TestPayHandler>(new TestPayHandler()); }
    String handlerSelectorForAction(const String& method) const override {
        return method == "pay" ? String("pay:") : String();
    }
    std::vector<Dictionary> received;
    Value answerContent;
    px::ErrorRef answerError;

protected:
    TestPayHandler() = default;
};

// Names an operation it does not have.
class BrokenHandler : public QWAppHandler {
    PX_CLASS("QWTestBrokenHandler")
    static std::shared_ptr<BrokenHandler> create() { return std::shared_ptr<BrokenHandler>(new BrokenHandler()); }
    String handlerSelectorForAction(const String&) const override { return "missing:"; }

protected:
    BrokenHandler() = default;
};

Dictionary payloadOf(const String& url) {
    return QXWalletSchemeCoder::decodeWithInfoError(px::URL::URLWithString(url)).dictionary();
}

// A request URL as another application would write it.
String requestURL(const String& scheme, const String& method, const Dictionary& source, const Dictionary& params) {
    Dictionary payload{{kQWSourceApp, source}, {kQWParameters, params}};
    String b64 = px::Base64::encode(px::JSONSerialization::dataWithJSONObject(payload));
    return scheme + "://" + kQWSchemeHost + "/" + method + "#" + b64;
}

class AppConnectionTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        qxw::registerAll();
        px::rt::ClassBuilder<TestPayHandler>("QWAppHandler")
            .method("pay:",
                    [](TestPayHandler& h, const px::rt::Arguments& a) {
                        h.received.push_back(a.at(0).dictionary());
                        h.responseToClientError(h.answerContent, h.answerError);
                    })
            .registerClass();
        px::rt::ClassBuilder<BrokenHandler>("QWAppHandler").registerClass();
        engine = QWSchemeEngine::shareEngine();
        engine->registerAppScheme("Test Host", "pxtesthost");
        // The host forwards its incoming URLs to the engine.
        device()->router()->registerApp(*app(), [this](const String& url, const String& source) {
            handled.push_back(engine->applicationOpenURLSourceApplicationAnnotation(
                nullptr, px::URL::URLWithString(url), source, Value()));
        });
        merchant = px::testing::PeerApp::create(ts(), "com.merchant.app", {"merchantpay"});
        other = px::testing::PeerApp::create(ts(), "com.other.app", {"otherapp"});
    }

    QWSchemeEngineRef engine;
    px::testing::PeerAppRef merchant, other;
    std::vector<bool> handled;
};

TEST_F(AppConnectionTest, IdentityKeysAndDefaults) {
    auto local = QWConnectApplication::shareApplication();
    EXPECT_EQ(local->name(), "Test Host");
    EXPECT_EQ(local->urlSchemePrefix(), "pxtesthost://");
    EXPECT_EQ(local->sdkVersion(), "0.0.1");
    EXPECT_EQ(local->type(), "thirdApp");
    EXPECT_EQ(local->appId(), "invalid");

    auto peer = QWConnectApplication::create();
    peer->setValueForKey(Value(3), "sdkVersion");
    peer->setValueForKey(Value("x"), "colour");
    EXPECT_EQ(peer->sdkVersion(), "3");
    EXPECT_TRUE(peer->valueForKey("colour").isNull());
    Dictionary all = peer->dictionaryWithAllValues();
    EXPECT_EQ(all.count(), 4u);
    EXPECT_FALSE(all.contains("type"));
    EXPECT_TRUE(all.objectForKey("urlScheme").isNull());
    EXPECT_EQ(all.objectForKey("sdkVersion").string(), "3");
}

TEST_F(AppConnectionTest, CoderWritesRawBase64AndReadsItBack) {
    // "?>?" encodes to "Pz4/" and "~~~" to "fn5+": both raw characters must survive.
    Dictionary params{{"a", "?>?"}, {"b", "~~~"}, {"n", 7}};
    px::ErrorRef error;
    px::URLRef url = QXWalletSchemeCoder::encodeWithSchemeMethodParamsError("merchantpay", "pay", params, &error);
    ASSERT_TRUE(url) << (error ? error->description().utf8() : "");
    String text = url->absoluteString();
    EXPECT_TRUE(text.hasPrefix(String("merchantpay://") + kQWSchemeHost + "/pay#"));
    String fragment = url->fragment();
    EXPECT_EQ(fragment.rangeOfString("%").location, px::NotFound);
    Dictionary payload = QXWalletSchemeCoder::decodeWithInfoError(url).dictionary();
    EXPECT_EQ(payload.objectForKey(kQWParameters).dictionary(), params);
    EXPECT_EQ(payload.objectForKey(kQWSourceApp).dictionary().objectForKey("urlScheme").string(), "pxtesthost");

    // Unwritable parameters give no URL and the error; unreadable payloads give nothing.
    error.reset();
    Dictionary bad{{"o", Value(px::ObjectRef(QWAppResponse::create()))}};
    EXPECT_FALSE(QXWalletSchemeCoder::encodeWithSchemeMethodParamsError("merchantpay", "pay", bad, &error));
    EXPECT_TRUE(error);
    EXPECT_TRUE(QXWalletSchemeCoder::decodeWithInfoError(px::URL::URLWithString("pxtesthost://h/pay#!!!")).isNil());
    EXPECT_TRUE(QXWalletSchemeCoder::decodeWithInfoError(px::URL::URLWithString("pxtesthost://h/pay")).isNil());
}

TEST_F(AppConnectionTest, RegisteringAHandlerClassAgainKeepsTheLaterAtTheEnd) {
    QWAppHandlerRef first = TestPayHandler::create(), broken = BrokenHandler::create(),
                    second = TestPayHandler::create();
    engine->registerHandler(first);
    engine->registerHandler(broken);
    engine->registerHandler(second);
    auto list = engine->handlers();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], broken);
    EXPECT_EQ(list[1], second);
    EXPECT_EQ(second->identifier(), "QWTestPayHandler");
}

TEST_F(AppConnectionTest, ServesARequestAndAnswersTheSendersScheme) {
    auto handler = TestPayHandler::create();
    handler->answerContent = Dictionary{{"order", "A1"}};
    engine->registerHandler(handler);

    Dictionary source{{"urlScheme", "merchantpay"}, {"sdkVersion", 3}, {"name", "Shop"}};
    ASSERT_TRUE(
        merchant->openURL(requestURL("pxtesthost", "pay", source, Dictionary{{"connectionID", 42}, {"o", "1"}})));
    ASSERT_TRUE(runUntil([&] { return merchant->receivedCount() == 1; }));
    ASSERT_EQ(handled, std::vector<bool>{true});

    ASSERT_EQ(handler->received.size(), 1u);
    auto origin = handler->received[0].objectForKey(kQWOriginApp).as<QWConnectApplication>();
    ASSERT_TRUE(origin);
    EXPECT_EQ(origin->sdkVersion(), "3");
    EXPECT_EQ(origin->name(), "Shop");
    EXPECT_EQ(handler->received[0].objectForKey("o").string(), "1");

    auto answerURL = px::URL::URLWithString(merchant->receivedURLs()[0].url);
    EXPECT_EQ(answerURL->scheme(), "merchantpay");
    EXPECT_EQ(answerURL->lastPathComponent(), "response");
    Dictionary answer = payloadOf(merchant->receivedURLs()[0].url).objectForKey(kQWParameters).dictionary();
    EXPECT_EQ(answer.objectForKey(kQWAppRspCode).intValue(), 0);
    EXPECT_EQ(answer.objectForKey(kQWAppRspMessage).string(), "成功");
    EXPECT_EQ(answer.objectForKey(kQWAppRspContent).dictionary(), (Dictionary{{"order", "A1"}}));
    EXPECT_EQ(answer.objectForKey(kQWConnectionID).intValue(), 42);

    // A failure goes back as its code and description, without content.
    handler->answerError = px::Error::withDescription("shop", 7, "no money");
    ASSERT_TRUE(merchant->openURL(requestURL("pxtesthost", "pay", source, Dictionary{})));
    ASSERT_TRUE(runUntil([&] { return merchant->receivedCount() == 2; }));
    answer = payloadOf(merchant->receivedURLs()[1].url).objectForKey(kQWParameters).dictionary();
    EXPECT_EQ(answer.objectForKey(kQWAppRspCode).intValue(), 7);
    EXPECT_EQ(answer.objectForKey(kQWAppRspMessage).string(), "no money");
    EXPECT_TRUE(answer.objectForKey(kQWAppRspContent).isNull());
    EXPECT_FALSE(answer.contains(kQWConnectionID));
}

TEST_F(AppConnectionTest, RefusesWhatNoHandlerServesAndSendersClaimingAnotherScheme) {
    auto handler = TestPayHandler::create();
    engine->registerHandler(handler);
    Dictionary merchantSource{{"urlScheme", "merchantpay"}};
    struct Case {
        const char* what;
        String url;
    } cases[] = {
        {"foreign scheme", requestURL("PXTESTHOST", "pay", merchantSource, {})},
        {"unknown method", requestURL("pxtesthost", "refund", merchantSource, {})},
        {"answer nobody waits for", requestURL("pxtesthost", "response", merchantSource, {{"connectionID", 5}})},
        // The merchant claims the other app's scheme: the answer would go there.
        {"claimed scheme of another app", requestURL("pxtesthost", "pay", Dictionary{{"urlScheme", "otherapp"}}, {})},
    };
    for (const auto& c : cases) {
        handled.clear();
        SCOPED_TRACE(c.what);
        bool routed = merchant->openURL(c.url);
        if (routed) {
            ASSERT_TRUE(runUntil([&] { return !handled.empty(); }));
        }
        EXPECT_TRUE(handled.empty() || !handled[0]);
    }
    drain();
    EXPECT_TRUE(handler->received.empty());
    EXPECT_EQ(merchant->receivedCount() + other->receivedCount(), 0u);
}

TEST_F(AppConnectionTest, ARequestWhosePayloadCannotBeReadIsServedButNotAnswered) {
    auto handler = TestPayHandler::create();
    handler->answerContent = Dictionary{{"order", "A1"}};
    engine->registerHandler(handler);
    const String prefix = String("pxtesthost://") + kQWSchemeHost + "/pay";
    const String unreadable[] = {prefix + "#!!!", prefix,
                                 prefix + "#" + px::Base64::encode(px::Data::fromString("not json"))};
    for (const auto& url : unreadable) {
        SCOPED_TRACE(url.utf8());
        handled.clear();
        handler->received.clear();
        ASSERT_TRUE(merchant->openURL(url));
        ASSERT_TRUE(runUntil([&] { return !handler->received.empty(); }));
        EXPECT_EQ(handled, std::vector<bool>{true});
        // An empty sender identity and no parameters of its own.
        ASSERT_EQ(handler->received[0].count(), 1u);
        auto origin = handler->received[0].objectForKey(kQWOriginApp).as<QWConnectApplication>();
        ASSERT_TRUE(origin);
        EXPECT_TRUE(origin->urlScheme().isNil());
    }
    drain();
    // The sender named no scheme: no answer goes anywhere.
    EXPECT_EQ(merchant->receivedCount() + other->receivedCount(), 0u);
}

TEST_F(AppConnectionTest, AHandlerLackingItsOperationStopsTheSearch) {
    auto handler = TestPayHandler::create();
    engine->registerHandler(BrokenHandler::create());
    engine->registerHandler(handler);
    EXPECT_FALSE(engine->handleRequestWithParametersSourceApp("pay", {}, QWConnectApplication::create()));
    drain();
    EXPECT_TRUE(handler->received.empty());
}

TEST_F(AppConnectionTest, ConnectionWaitsForItsAnswerFromTheAppItAsked) {
    auto connection = QWAppConnection::create();
    std::vector<std::pair<QWAppResponseRef, px::ErrorRef>> answers;
    auto callback = [&](const QWAppResponseRef& r, const px::ErrorRef& e) { answers.emplace_back(r, e); };

    connection->connectionWithAimSchemeMethodParamtersResponse("merchantpay", "pay", {{"amount", "1.00"}}, callback);
    EXPECT_EQ(connection->status(), QWAppConnection::kWaiting);
    ASSERT_TRUE(runUntil([&] { return merchant->receivedCount() == 1; }));
    Dictionary sent = payloadOf(merchant->receivedURLs()[0].url).objectForKey(kQWParameters).dictionary();
    int64_t id = sent.objectForKey(kQWConnectionID).integerValue();
    EXPECT_EQ(id, connection->connectionID());
    EXPECT_GT(id, 0);
    EXPECT_EQ(sent.objectForKey("amount").string(), "1.00");

    // A second request while this one waits fails at once.
    connection->connectionWithAimSchemeMethodParamtersResponse("merchantpay", "pay", {}, callback);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].second->code(), kQWConnectionBusyCode);
    EXPECT_EQ(answers[0].second->localizedDescription(), kQWConnectionBusyMessage);

    // Another application cannot answer in the merchant's place.
    Dictionary reply{{kQWAppRspCode, 0}, {kQWConnectionID, Value(static_cast<long long>(id))}};
    ASSERT_TRUE(other->openURL(requestURL("pxtesthost", "response", {{"urlScheme", "otherapp"}}, reply)));
    ASSERT_TRUE(runUntil([&] { return handled.size() == 1; }));
    EXPECT_FALSE(handled[0]);
    EXPECT_EQ(connection->status(), QWAppConnection::kWaiting);

    ASSERT_TRUE(merchant->openURL(requestURL("pxtesthost", "response", {{"urlScheme", "merchantpay"}}, reply)));
    ASSERT_TRUE(runUntil([&] { return handled.size() == 2; }));
    EXPECT_TRUE(handled[1]);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].second);
    EXPECT_EQ(answers[1].first->retCode(), 0);
    EXPECT_EQ(connection->status(), QWAppConnection::kIdle);
    EXPECT_FALSE(QWConnectionFromCache(id));

    // Idle again: it can send; the peer's failure without a message is "未知错误".
    connection->connectionWithAimSchemeMethodParamtersResponse("merchantpay", "pay", {}, callback);
    int64_t second = connection->connectionID();
    EXPECT_NE(second, id);
    EXPECT_TRUE(QWHandleResponse(QWAppResponse::initWithDictionary({{kQWAppRspCode, 5}}), second));
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_TRUE(answers[2].second);
    EXPECT_EQ(answers[2].second->code(), 5);
    EXPECT_EQ(answers[2].second->domain(), kQWPeerErrorDomain);
    EXPECT_EQ(answers[2].second->localizedDescription(), "未知错误");
}

TEST_F(AppConnectionTest, AConnectionCanSendAgainFromItsOwnAnswer) {
    auto connection = QWAppConnection::create();
    std::vector<QWAppResponseRef> answers;
    std::function<void(const QWAppResponseRef&, const px::ErrorRef&)> callback = [&](const QWAppResponseRef& r,
                                                                                     const px::ErrorRef&) {
        answers.push_back(r);
        // The first answer asks a follow-up question on the same connection.
        if (answers.size() == 1)
            connection->connectionWithAimSchemeMethodParamtersResponse("merchantpay", "pay", {{"step", 2}}, callback);
    };
    connection->connectionWithAimSchemeMethodParamtersResponse("merchantpay", "pay", {{"step", 1}}, callback);
    const int64_t first = connection->connectionID();
    EXPECT_TRUE(QWHandleResponse(QWAppResponse::initWithDictionary({{kQWAppRspCode, 0}}), first));
    ASSERT_EQ(answers.size(), 1u);
    const int64_t second = connection->connectionID();
    ASSERT_NE(second, first);
    EXPECT_EQ(connection->status(), QWAppConnection::kWaiting);
    EXPECT_EQ(QWConnectionFromCache(second), connection);
    EXPECT_FALSE(QWHandleResponse(QWAppResponse::initWithDictionary({{kQWAppRspCode, 0}}), first));
    EXPECT_TRUE(QWHandleResponse(QWAppResponse::initWithDictionary({{kQWAppRspCode, 0}}), second));
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(connection->status(), QWAppConnection::kIdle);
    EXPECT_FALSE(QWConnectionFromCache(second));
    drain();
}

TEST_F(AppConnectionTest, ARequestNoAppCanOpenFailsAndIsNotKept) {
    auto connection = QWAppConnection::create();
    px::ErrorRef error;
    connection->connectionWithAimSchemeMethodParamtersResponse(
        "nosuchapp", "pay", {}, [&](const QWAppResponseRef&, const px::ErrorRef& e) { error = e; });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), kQWConnectionCannotOpenCode);
    EXPECT_EQ(error->domain(), kQWConnectionErrorDomain);
    EXPECT_EQ(error->localizedDescription(), "无法发起支付请求！");
    EXPECT_EQ(connection->status(), QWAppConnection::kIdle);
    EXPECT_FALSE(QWConnectionFromCache(connection->connectionID()));
}

}  // namespace
