#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "../commonlogic/TulvanWalletRequestTestSupport.h"
#include <sandbox/PayRoutes.h>

namespace qxw::testsupport {

// A session talking to the sandbox payment server with its pay routes (and the card, password
// and fingerprint routes they bring) installed.
class PayServerTest : public WalletServerTest {
protected:
    void SetUp() override {
        WalletServerTest::SetUp();
        pay_ = sandbox::PayRoutes::install(server_->server(), routes_);
        ASSERT_TRUE(pay_);
    }
    void TearDown() override {
        pay_.reset();
        WalletServerTest::TearDown();
    }

    std::shared_ptr<sandbox::PayRoutes> pay_;
};

}  // namespace qxw::testsupport
