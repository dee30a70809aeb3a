#include <gtest/gtest.h>

#include <px/base/Exception.h>
#include <px/testing/TestSession.h>
#include <px/ui/Font.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

using namespace qxw;

namespace {

TEST(TulvanWalletPayRequest, UnimplementedHooksRaiseAndTheRestHaveDefaults) {
    auto r = TulvanWalletPayRequest::create();
    auto expectRaise = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const px::Exception& e) {
            EXPECT_EQ(e.name(), px::String("NoImplementationException"));
            EXPECT_EQ(e.reason(), px::String("You must implement the method in subclass"));
        }
    };
    expectRaise([&] { r->requestURL(); });
    expectRaise([&] { r->requestType(); });
    expectRaise([&] { r->requestParams(); });
    EXPECT_EQ(r->requestGetParamsString(), px::String::empty());
    EXPECT_TRUE(r->requestUseGBK());
    EXPECT_EQ(r->requestMethod(), kTulvanWalletMethodPOST);
}

class PayHelpersTextTest : public px::testing::SessionTest {};

// The payment helpers measure texts with the kit's metrics, wrapping at words.
TEST_F(PayHelpersTextTest, TextSizeWrapsAtWordsWithinTheBound) {
    auto font = px::ui::Font::systemFontOfSize(16);
    px::ui::Size one =
        QXWalletPaySDKPublic::stringSizeWithFontWithSizeWithString(font, px::ui::Size(320, 1000), "1234 5678");
    EXPECT_EQ(one.width, 72);
    EXPECT_EQ(one.height, 20);
    px::ui::Size two =
        QXWalletPaySDKPublic::stringSizeWithFontWithSizeWithString(font, px::ui::Size(40, 1000), "1234 5678");
    EXPECT_EQ(two.width, 32);
    EXPECT_EQ(two.height, 39);
}

}  // namespace
