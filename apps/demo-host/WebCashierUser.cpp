#include "WebCashierUser.h"

#include <px/testing/UiDriver.h>

namespace demo {

namespace {

using px::testing::UiDriver;

// The page shows the words (a text, a button or a link of the page in front).
std::function<bool()> pageShows(const char* words) {
    return [words] { return bool(UiDriver::findPageElementByText(words)); };
}

}  // namespace

px::String payOnTheWebCashier(const std::function<bool(const std::function<bool()>&, double)>& run, double seconds,
                              const std::function<void(const px::String&)>& say) {
    if (!run(pageShows("确认付款"), seconds)) return "web cashier";
    say("web cashier: the payment server's page shows the order; the user taps 确认付款");
    if (!UiDriver::tapPageElement(UiDriver::findPageElementByText("确认付款"))) return "web cashier";
    if (!run(pageShows("完成"), seconds)) return "paid page";
    say("web cashier: the page says 支付成功; the user taps 完成");
    if (!UiDriver::tapPageElement(UiDriver::findPageElementByText("完成"))) return "paid page";
    return "done";
}

}  // namespace demo
