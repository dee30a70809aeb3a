#include "CompositeUser.h"

#include <vector>

#include <px/testing/UiDriver.h>
#include <px/ui/Button.h>
#include <px/ui/View.h>
#include <px/ui/Window.h>

namespace demo {

using px::String;
using px::testing::UiDriver;

namespace {

// What tells the screens apart to the eye: their titles ("途万钱包" the cash desk, "选择支付方式"
// composite pay) and the result screen's "完成" button.
// The window's layout pass, as the display runs it before the user looks.
void layOut() {
    if (auto w = UiDriver::window()) w->layoutIfNeeded();
}
bool cashDeskShown() {
    layOut();
    return UiDriver::findByText("途万钱包") && !UiDriver::findByText("选择支付方式") &&
           UiDriver::findByClassName("QXWalletCompositeTableViewCell");
}
bool compositePayShown() {
    layOut();
    return UiDriver::findByText("选择支付方式") != nullptr;
}
bool resultShown() {
    layOut();
    return UiDriver::findByTextAs<px::ui::Button>("完成") != nullptr;
}

// Types the digits on the secure number pad that is up, each on the key that shows it (a pad
// may shuffle its keys).
bool typeOnPad(const String& digits) {
    auto pad = UiDriver::findByClassName("QXWalletSecurityKeyboardNumberPad");
    if (!pad) return false;
    for (const char d : digits.utf8()) {
        px::ui::ViewRef key;
        for (auto& v : UiDriver::findAllByText(String(std::string(1, d))))
            if (std::dynamic_pointer_cast<px::ui::Button>(v) && v->isDescendantOfView(pad)) key = v;
        if (!key || !UiDriver::tap(key)) return false;
    }
    return true;
}

}  // namespace

String payByBalanceAndCard(const String& password, const std::function<bool(const std::function<bool()>&, double)>& run,
                           double seconds, const std::function<void(const String&)>& say) {
    if (!run(cashDeskShown, seconds)) return String();
    // The desk's one pay-method row opens composite pay.
    say("cash desk: tapping the pay method to change it");
    auto row = UiDriver::findByClassName("QXWalletCompositeTableViewCell");
    if (!row || !UiDriver::tap(row)) return "cash desk";
    if (!run(compositePayShown, seconds)) return "cash desk";

    // The balance row shows the balance ("余额 30.00元 "); ticking it leaves the rest to the card.
    say("composite pay: ticking the balance, the card pays the rest");
    px::ui::ViewRef balance;
    for (auto& v : UiDriver::frontViews()) {
        String text = UiDriver::textOf(v);
        if (!text.isNil() && text.hasPrefix("余额 ")) balance = v;
    }
    if (!balance || !UiDriver::tap(balance)) return "composite pay";
    if (!UiDriver::tapButton("选定")) return "composite pay";
    if (!run(cashDeskShown, seconds)) return "composite pay";

    say("cash desk: typing the pay password on the secure pad");
    if (!run([] { return UiDriver::findByClassName("QXWalletSecurityKeyboardNumberPad") != nullptr; }, seconds))
        return "password";
    if (!typeOnPad(password)) return "password";

    // The result screen: its one button leaves it.
    if (!run(resultShown, seconds)) return "password";
    say("result screen: leaving it");
    return UiDriver::tapButton("完成") ? String("done") : String("result");
}

}  // namespace demo
