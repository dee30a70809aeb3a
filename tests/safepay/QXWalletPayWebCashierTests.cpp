// The web cashier against the sandbox's cashier pages (apps/sandbox-server/include/sandbox/WebCashierRoutes.h)
// on loopback under the mock clock: the page's scripts run, the user taps through the UI driver,
// and the host's pay delegate hears the outcome once the screen has gone.
#include "SMSAndPasswordScreenTestSupport.h"

#include <cctype>

#include <px/ui/ScriptPageEngine.h>

#include <sandbox/WebCashierRoutes.h>
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/Public/WebCashDesk/QXWalletPayWebViewController.h"

using namespace qxw;
using namespace px::ui;
using px::String;

namespace {

// A text as one query component: everything but letters and digits escaped.
String component(const String& text) {
    return px::percentEncode(text, px::CharacterSet([](char32_t ch) { return ch < 128 && std::isalnum(int(ch)); }));
}

class WebCashierTest : public testsupport::SandboxScreenTest {
protected:
    // The reports hold the screen they came from: they go while the session still runs.
    void TearDown() override {
        host->messages.clear();
        ts().drain();
        testsupport::SandboxScreenTest::TearDown();
    }

    sandbox::WebCashierRoutes& cashierRoutes() { return *pay_->webCashier(); }

    // Starts the pay of an order of the web cashier's merchant: the user info answers 65015 and
    // the cashier opens at the page it names.
    std::shared_ptr<QXWalletPayWebViewController> payOnTheWebCashier(const char* orderNo) {
        const String order = px::format("order_no=%s&sp_no=%s&total_amount=100&goods_name=h5&sign=c2lnbg==", orderNo,
                                        sandbox::WebCashierRoutes::kMerchant);
        EXPECT_TRUE(mm()->qxWalletPayMainEnterWithOrderInfo(order));
        std::shared_ptr<QXWalletPayWebViewController> cashier;
        runUntil([&] { return (cashier = screens.find<QXWalletPayWebViewController>()) != nullptr; }, 30);
        return cashier;
    }
    // Opens the web cashier at an address, during the pay of `orderNo`.
    std::shared_ptr<QXWalletPayWebViewController> openCashierAt(const String& url, const char* orderNo) {
        runningOrder(orderNo, "100");
        auto cashier = QXWalletPayWebViewController::create();
        cashier->setUrlStr(url);
        mm()->pushWalletViewController(cashier);
        ts().drain();
        return cashier;
    }
    // Waits until the page shows the text and the load has ended (the HUD gone).
    bool pageShows(const std::shared_ptr<QXWalletPayWebViewController>& cashier, const char* text) {
        return runUntil(
            [&] {
                return UiDriver::findPageElementByText(text) && cashier->myWebView() &&
                       !cashier->myWebView()->isLoading();
            },
            30);
    }
    bool tapOnPage(const char* text) { return UiDriver::tapPageElement(UiDriver::findPageElementByText(text)); }
    // Waits until the host's delegate heard something.
    bool hostHeard(double seconds = 40) {
        return runUntil([&] { return !host->messages.empty(); }, seconds);
    }
    String pageScript(const std::shared_ptr<QXWalletPayWebViewController>& cashier, const char* script) {
        return cashier->myWebView()->stringByEvaluatingJavaScriptFromString(script);
    }
    bool onTop(const std::shared_ptr<QXWalletPayWebViewController>& cashier) {
        return screens.find<QXWalletPayWebViewController>() == cashier;
    }
};

TEST_F(WebCashierTest, PayingOnThePageReportsSuccessOnceTheServerConfirmsIt) {
    struct Case {
        const char* order;
        bool leaveByBackButton;
    };
    for (const Case& c : {Case{"H5PAY-DONE", false}, Case{"H5PAY-BACK", true}}) {
        SCOPED_TRACE(c.order);
        host->messages.clear();
        const std::size_t notifiedBefore = cashierRoutes().notifiedOrders().size();
        auto cashier = payOnTheWebCashier(c.order);
        ASSERT_TRUE(cashier);
        EXPECT_TRUE(std::dynamic_pointer_cast<ScriptPageEngine>(cashier->myWebView()->engine()));
        ASSERT_TRUE(pageShows(cashier, "确认付款"));
        EXPECT_TRUE(UiDriver::findPageElementByText("￥1.00"));
        EXPECT_TRUE(cashier->urlStr().containsString("&ua=TulvanWallet-"));
        // The page knows it runs in the wallet, so its button pays.
        EXPECT_EQ(pageScript(cashier, "typeof _SIGN_FROM_TULVANWALLETSIMPLEPAY"), String("number"));
        ASSERT_TRUE(tapOnPage("确认付款"));
        ASSERT_TRUE(pageShows(cashier, "支付成功"));
        ASSERT_TRUE(runUntil([&] { return cashier->payHandler()->paySuccess(); }, 30));
        // The page global is set again on the new page.
        EXPECT_EQ(pageScript(cashier, "typeof _SIGN_FROM_TULVANWALLETSIMPLEPAY"), String("number"));
        EXPECT_TRUE(onTop(cashier));
        ASSERT_TRUE(runUntil([&] { return cashierRoutes().notifiedOrders().size() > notifiedBefore; }, 30));
        EXPECT_EQ(cashierRoutes().notifiedOrders().back(), String(c.order));
        EXPECT_TRUE(host->messages.empty());  // nothing before the screen has gone

        if (c.leaveByBackButton) ASSERT_TRUE(UiDriver::tap(cashier->leftButton()));
        else ASSERT_TRUE(UiDriver::runUntilVisible("完成") && tapOnPage("完成"));
        ASSERT_TRUE(hostHeard());
        fastForward(1);
        ASSERT_EQ(host->messages.size(), 1u);
        const auto& m = host->messages.front();
        EXPECT_EQ(m.name, String("QXWalletPaySuccessed"));
        EXPECT_EQ(m.entry(kQXWalletPayCodeKey).intValue(), 0);
        EXPECT_EQ(m.entry(kQXWalletPayDescKey).string(), String("成功"));
        EXPECT_FALSE(screens.find<QXWalletPayWebViewController>());
        // The server paid the order on its page, and only then.
        EXPECT_EQ(cashierRoutes().paidOrders().back(), String(c.order));
    }
    EXPECT_EQ(cashierRoutes().notifiedOrders().size(), 2u);
}

TEST_F(WebCashierTest, LeavingWithoutASuccessReportsCancelOnce) {
    for (bool byPageLink : {true, false}) {
        SCOPED_TRACE(byPageLink ? "取消 on the page" : "back button");
        host->messages.clear();
        auto cashier = payOnTheWebCashier(byPageLink ? "H5CANCEL-LINK" : "H5CANCEL-BACK");
        ASSERT_TRUE(cashier);
        ASSERT_TRUE(pageShows(cashier, "确认付款"));
        if (byPageLink) ASSERT_TRUE(tapOnPage("取消"));
        else ASSERT_TRUE(UiDriver::tap(cashier->leftButton()));
        ASSERT_TRUE(hostHeard());
        fastForward(1);
        ASSERT_EQ(host->messages.size(), 1u);
        EXPECT_EQ(host->messages.front().name, String("QXWalletPayFailed"));
        EXPECT_EQ(host->messages.front().entry(kQXWalletPayCodeKey).intValue(), 2);
        EXPECT_EQ(host->messages.front().entry(kQXWalletPayDescKey).string(), String("支付失败"));
    }
    EXPECT_TRUE(cashierRoutes().paidOrders().empty());
    EXPECT_TRUE(cashierRoutes().notifiedOrders().empty());
}

TEST_F(WebCashierTest, AnUnconfirmedSuccessIsReportedAsProcessing) {
    // The sandbox never settles an order whose number begins "pending": the page may say paid,
    // the host hears "processing".
    auto cashier = payOnTheWebCashier("pending-H5");
    ASSERT_TRUE(cashier);
    ASSERT_TRUE(pageShows(cashier, "确认付款"));
    ASSERT_TRUE(tapOnPage("确认付款"));
    ASSERT_TRUE(pageShows(cashier, "支付成功"));
    ASSERT_TRUE(runUntil([&] { return cashier->payHandler()->paySuccess(); }, 30));
    ASSERT_TRUE(UiDriver::runUntilVisible("完成"));
    ASSERT_TRUE(tapOnPage("完成"));
    ASSERT_TRUE(hostHeard(60));
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages.front().name, String("QXWalletPaySuccessed"));
    EXPECT_EQ(host->messages.front().entry(kQXWalletPayCodeKey).intValue(), 1);
    EXPECT_EQ(host->messages.front().entry(kQXWalletPayDescKey).string(), String("支付处理中"));
    EXPECT_FALSE(cashier->payHandler()->payConfirmed());
    EXPECT_GE(pay_->resultQueries().size(), 2u);
}

TEST_F(WebCashierTest, CommandsFromAForeignHostOrAFrameDoNothing) {
    const String paymentNotify = server_->url("/webcashier/notify?order_no=H5HOSTILE");
    struct Case {
        const char* name;
        String url;
        const char* shows;
    };
    const Case cases[] = {
        // localhost is the same server under a name that is no configured payment host.
        {"foreign host",
         px::format("https://localhost:%d/webcashier/hostile?notify=%@", server_->port(), component(paymentNotify)),
         "恭喜获得红包"},
        {"frames of the payment host's page", server_->url("/webcashier/framed"), "广告位"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cashier = openCashierAt(c.url, "H5HOSTILE");
        ASSERT_TRUE(pageShows(cashier, c.shows));
        fastForward(1);  // the page's own timers
        if (auto claim = UiDriver::findPageElementByText("立即领取")) {
            EXPECT_TRUE(UiDriver::tapPageElement(claim));
        }
        fastForward(1);
        EXPECT_TRUE(onTop(cashier));
        EXPECT_FALSE(cashier->payHandler()->paySuccess());
        EXPECT_TRUE(cashier->payHandler()->resultInfos().isEmpty());
        EXPECT_TRUE(logged("ignored"));
        logLines.clear();
        // The user leaves: the pay failed.
        ASSERT_TRUE(UiDriver::tap(cashier->leftButton()));
        ASSERT_TRUE(hostHeard());
        EXPECT_EQ(host->messages.back().entry(kQXWalletPayCodeKey).intValue(), 2);
        host->messages.clear();
    }
    EXPECT_TRUE(cashierRoutes().notifiedOrders().empty());
    EXPECT_TRUE(pay_->resultQueries().empty());
}

TEST_F(WebCashierTest, NotifyAddressOnlyToAPaymentHostOverTLS) {
    // The payment host's own page, announcing success with a notify address elsewhere: the pay
    // counts (the result query confirms it), the address is not called.
    const String foreignNotify =
        px::format("https://localhost:%d/webcashier/notify?order_no=H5ELSEWHERE", server_->port());
    auto cashier = openCashierAt(server_->url("/webcashier/hostile?notify=") + component(foreignNotify), "H5ELSEWHERE");
    ASSERT_TRUE(pageShows(cashier, "恭喜获得红包"));
    ASSERT_TRUE(runUntil([&] { return cashier->payHandler()->paySuccess(); }, 30));
    // Its timer then closes the screen.
    ASSERT_TRUE(hostHeard());
    fastForward(1);
    ASSERT_EQ(host->messages.size(), 1u);
    EXPECT_EQ(host->messages.front().entry(kQXWalletPayCodeKey).intValue(), 0);
    EXPECT_TRUE(cashierRoutes().notifiedOrders().empty());

    // A notify address with a raw "=" is dropped by the command's decoding; one over plain HTTP
    // is not called either.
    auto handler = QXWalletPayWebHandler::create();
    EXPECT_TRUE(handler->handleURL(px::URL::URLWithString("tulvanwalletsimplepay://success_notify?notify_url=" +
                                                          server_->url("/webcashier/notify?order_no=RAW"))));
    EXPECT_TRUE(handler->paySuccess());
    EXPECT_FALSE(handler->resultInfos().contains("notify_url"));
    const String plain = px::format("http://127.0.0.1:%d/webcashier/notify?order_no=PLAIN", server_->port());
    EXPECT_TRUE(handler->handleURL(
        px::URL::URLWithString("tulvanwalletsimplepay://success_notify?notify_url=" + component(plain))));
    EXPECT_EQ(handler->resultInfos().objectForKey("notify_url").string().hasPrefix("http%3A"), true);
    fastForward(2);
    EXPECT_TRUE(cashierRoutes().notifiedOrders().empty());
    // Other hosts of the scheme are no commands.
    EXPECT_FALSE(handler->handleURL(px::URL::URLWithString("tulvanwalletsimplepay://open_view")));
    EXPECT_FALSE(handler->handleURL(px::URL::URLWithString("TulvanWalletSimplePay://close_view")));
}

}  // namespace
