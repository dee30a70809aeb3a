#include <gtest/gtest.h>

#include <px/base/Exception.h>

#include "safepay/Logic/Request/TulvanWalletPayRequest.h"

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

}  // namespace
