#include <gtest/gtest.h>

#include <px/testing/TestSession.h>

#include "appearance/QWSDKAppearance.h"

namespace {

class AppearanceTest : public px::testing::SessionTest {};

TEST_F(AppearanceTest, AFreshAppearanceHasTheDefaultsAndIsOnePerLaunch) {
    auto a = qxw::QWSDKAppearance::appearance();
    EXPECT_EQ(a->statusBarStyle, 1);
    EXPECT_EQ(a->oldStatusBarStyle, 1);
    ASSERT_TRUE(a->qxWalletSDKNavColor);
    EXPECT_TRUE(a->qxWalletSDKNavColor->isEqual(*px::ui::Color::blackColor()));
    EXPECT_FALSE(a->qxWalletNavTitleFont);
    EXPECT_EQ(a->negativeSpace, 0);

    a->negativeSpace = -15;
    EXPECT_EQ(qxw::QWSDKAppearance::appearance(), a);
    relaunch();
    EXPECT_EQ(qxw::QWSDKAppearance::appearance()->negativeSpace, 0);
}

}  // namespace
