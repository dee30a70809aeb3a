// The token storage names the user through the main manager once the context has started.
#include <gtest/gtest.h>

#include <px/dispatch/Queue.h>

#include "../commonlogic/TulvanWalletRequestTestSupport.h"
#include "foundation/Utils/Context/QXWalletContext.h"
#include "portal/QXWalletSDKMainManager.h"
#include "qxwallet/QXWallet.h"
#include "security/Logic/OTPManager/QXWalletOTPManager.h"
#include "security/Logic/OTPManager/QXWalletOfflineBScanCOTPManager.h"

using namespace qxw;
using px::String;

namespace {

class OTPLoginServiceTest : public px::testing::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        qxw::registerAll();
    }
};

TEST_F(OTPLoginServiceTest, UserComesFromTheMainManagersDelegateThenItsOwnUid) {
    EXPECT_EQ(QXWalletOTPManager::getUid(), String());  // before the context starts: nobody
    QXWalletContextGet();
    auto manager = QXWalletSDKMainManager::getInstance();
    manager->qxWalletUid = "own-uid";
    EXPECT_EQ(QXWalletOTPManager::getUid(), String("own-uid"));  // no delegate answers
    EXPECT_EQ(QXWalletOfflineBScanCOTPManager::getUid(), String());
    auto login = testsupport::FakeLogin::create();
    login->setToken("t1");
    manager->setDelegate(login);
    EXPECT_EQ(QXWalletOTPManager::getUid(), String("uid-t1"));
    // Asked from another thread, the delegate still answers on the main thread.
    String fromQueue;
    bool done = false;
    px::dispatch::Queue::global()->async([&] {
        fromQueue = QXWalletOTPManager::getUid();
        done = true;
    });
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_EQ(fromQueue, String("uid-t1"));
    EXPECT_FALSE(login->askedOffMain());
    login->setToken(String());  // logged out: the delegate answers nothing
    EXPECT_EQ(QXWalletOTPManager::getUid(), String());
}

}  // namespace
