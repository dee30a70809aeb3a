#pragma once
#include <functional>

#include <px/base/String.h>

namespace demo {

// Plays the user's part of a pay on the payment server's web cashier page, once the SDK has
// opened it: the user reads the page, taps "确认付款", waits for "支付成功" and taps "完成".
// Each step waits for its page (at most `seconds`, through `run`, which prints each new screen);
// answers the last step reached ("web cashier", "paid page", "done").
px::String payOnTheWebCashier(const std::function<bool(const std::function<bool()>&, double)>& run, double seconds,
                              const std::function<void(const px::String&)>& say);

}  // namespace demo
