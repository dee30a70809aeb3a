// A B-scan-C result page with the host's success callback: it completes by itself after 3 s and
// the host hears the result text once; a tap first leaves the timer nothing to do.
#include <gtest/gtest.h>

#include <px/testing/TestSession.h>
#include <px/testing/UiDriver.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>

#include "qxwallet/QXWallet.h"
#include "qxwallet/QXWalletSDKMainManager.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"

using namespace qxw;
using px::String;
using px::testing::UiDriver;

namespace {

class BScanCHost : public px::Object, public QXWalletSDKMainManagerDelegate_QXWalletBScanCSuccessCallback {
public:
    // Appends instead of overwriting, so a repeated callback shows up as a second entry.
    void QXWalletBScanCSuccessCallback(const String& text) override { told.push_back(text); }
    std::vector<String> told;
};

class ResultPageBScanCTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        qxw::registerAll();
        host = std::make_shared<BScanCHost>();
        QXWalletSDKMainManager::getInstance()->setDelegate(host);
        // The flag sits on a shared manager, so it is set again for each test and before any page
        // opens.
        QXWalletPayMainManager::getInstance()->bscNeedCallback = true;
        root = px::ui::ViewController::create();
        nav = px::ui::NavigationController::createWithRootViewController(root);
        window = px::ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        drain();
    }
    void TearDown() override {
        // The window goes first, while the session it was made in is still running.
        window.reset();
        SessionTest::TearDown();
    }
    // Builds a successful B-scan-C result and pushes its page. The description "bsc-notify" is the
    // text the host is later expected to hear.
    std::shared_ptr<QXWalletPaymentResultViewController> open() {
        auto vm = QXWTResultViewModel::createWithTypeShowInfosDesc(kQXWTResultTypeSuccess, nullptr, "bsc-notify");
        // Marked before the page is created from the model, so the page sees a B-scan-C result
        // from the start.
        vm->isBSC = true;
        auto page = QXWalletPaymentResultViewController::createWithVM(vm);
        // Pushed without animation and then drained, so the page is in place before a test moves
        // the clock.
        nav->pushViewControllerAnimated(page, false);
        drain();
        return page;
    }
    std::shared_ptr<BScanCHost> host;
    px::ui::ViewControllerRef root;
    px::ui::NavigationControllerRef nav;
    px::ui::WindowRef window;
};

TEST_F(ResultPageBScanCTest, ThePageCompletesByItselfAfterThreeSecondsAndTellsTheHostOnce) {
    auto page = open();
    // 2.9 s stays just short of the 3 s limit; the further 0.2 s makes 3.1 s and crosses it.
    fastForward(2.9);
    EXPECT_TRUE(host->told.empty());
    fastForward(0.2);
    EXPECT_EQ(host->told, std::vector<String>{"bsc-notify"});
    EXPECT_TRUE(page->bscHasNotified());
    // Another 5 s would expose a repeating timer; the count must stay at 1.
    fastForward(5);
    EXPECT_EQ(host->told.size(), 1u);
}

TEST_F(ResultPageBScanCTest, ATapFirstLeavesTheTimerNothingToDo) {
    auto page = open();
    ASSERT_TRUE(UiDriver::tapButton("完成"));
    drain();
    EXPECT_EQ(host->told, std::vector<String>{"bsc-notify"});
    // 3.5 s goes past the moment the timer would have fired, so a second message would appear by
    // now.
    fastForward(3.5);
    EXPECT_EQ(host->told.size(), 1u);
}

TEST_F(ResultPageBScanCTest, WithoutTheCallbackFlagNothingHappensByItself) {
    // Overrides the value from SetUp, and does so before open() so that the page never sees the
    // flag on.
    QXWalletPayMainManager::getInstance()->bscNeedCallback = false;
    auto page = open();
    fastForward(3.5);
    EXPECT_TRUE(host->told.empty());
    EXPECT_FALSE(page->bscHasNotified());
    // The page must also still be on top: without the flag it neither tells the host nor closes
    // itself.
    EXPECT_EQ(nav->topViewController(), page);
}

}  // namespace
