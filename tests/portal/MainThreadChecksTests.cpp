// Entry points that must run on the main thread (host entries, the network client's sends,
// screen callbacks) abort loudly, naming themselves, when another thread calls them: test and
// debug builds check it.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <px/dispatch/Queue.h>
#include <px/testing/TestSession.h>
#include <px/ui/Button.h>
#include <px/ui/ViewController.h>

#include "../commonlogic/TulvanWalletRequestTestSupport.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "portal/QXWalletSDKMainManager.h"
#include "qxwallet/QXWallet.h"

namespace {

using namespace qxw;
using qxw::testsupport::TestRequest;

void offTheMainThread(const std::function<void()>& call) {
    std::thread other(call);
    other.join();
}

class MainThreadCheckTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        SessionTest::SetUp();
        qxw::registerAll();
        // Test builds check; a build that turned the checks off has nothing to show here.
        if (!px::dispatch::mainThreadChecksEnabled()) GTEST_SKIP() << "built without main-thread checks";
    }
};

TEST_F(MainThreadCheckTest, HostEntriesAbortOffTheMainThread) {
    auto manager = QXWalletSDKMainManager::getInstance();
    EXPECT_DEATH(
        offTheMainThread([&] { manager->doPayWithOrderInfoParamsDelegate("order_no=1", px::Value(), nullptr); }),
        "an SDK entry must run on the main thread");
    EXPECT_DEATH(offTheMainThread([&] { manager->accessWalletMyBindCardWithDelegate(nullptr); }),
                 "sdkPublicInit \\(every host entry\\) must run on the main thread");
    // On the main thread the entry answers: an empty order is a bad parameter.
    EXPECT_EQ(manager->doPayWithOrderInfoParamsDelegate("", px::Value(), nullptr), kQXWalletEntryBadParameters);
}

TEST_F(MainThreadCheckTest, NetworkClientSendsAbortOffTheMainThread) {
    auto request = TestRequest::create("https://127.0.0.1:9/never");
    EXPECT_DEATH(offTheMainThread([&] {
                     TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
                         request, nullptr, nullptr);
                 }),
                 "TulvanWalletNetworkClient::getDataWithRequestSuccessBlockFailureBlock must run on the main thread");
    EXPECT_DEATH(offTheMainThread([&] {
                     TulvanWalletNetworkClient::shareNetworkClient()
                         ->getDataWithPathParametersNetworkTypeProtocolTypeUseGBKParamsStringSuccessBlockFailureBlock(
                             "never", px::Dictionary(), 0, 0, false, px::String(), nullptr, nullptr);
                 }),
                 "must run on the main thread");
}

TEST_F(MainThreadCheckTest, ScreenCallbacksAbortOffTheMainThread) {
    int taps = 0;
    auto button = px::ui::Button::create();
    button->addAction([&](const px::ObjectRef&, const px::ui::EventRef&) { ++taps; },
                      px::ui::ControlEventTouchUpInside);
    EXPECT_DEATH(offTheMainThread([&] { button->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside); }),
                 "a control's actions must run on the main thread");
    auto screen = px::ui::ViewController::create();
    EXPECT_DEATH(offTheMainThread([&] { screen->view(); }), "a screen's view loading must run on the main thread");
    EXPECT_DEATH(offTheMainThread([&] { screen->beginAppearanceTransition(true, false); }),
                 "a screen's appearance callbacks must run on the main thread");
    // The same calls on the main thread go through.
    button->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    EXPECT_EQ(taps, 1);
    EXPECT_NE(screen->view(), nullptr);
}

}  // namespace
