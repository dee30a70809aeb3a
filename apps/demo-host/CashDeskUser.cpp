#include "CashDeskUser.h"

#include <vector>

#include <px/testing/UiDriver.h>
#include <px/ui/NavigationController.h>
#include <px/ui/TableViewCell.h>
#include <px/ui/View.h>
#include <px/ui/ViewController.h>
#include <px/ui/Window.h>

namespace demo {

using px::String;
using px::testing::UiDriver;

namespace {

constexpr double kStepSeconds = 60;

// Whether a view of that class is displayed on the front screen.
bool shows(const char* className) { return UiDriver::findByClassName(className) != nullptr; }

// The pay-method chooser is up: its confirm button shows.
bool chooserIsShown() { return UiDriver::findByText("选定") != nullptr; }

// Lays the front window out and draws it, as the next frame does.
void drawn() {
    for (auto& v : UiDriver::frontViews()) {
        if (auto w = v->window()) {
            w->layoutIfNeeded();
            w->displayPass();
        }
    }
}

// The table row holding a view, found by walking up from it.
px::ui::ViewRef rowOf(const px::ui::ViewRef& view) {
    for (auto v = view; v; v = v->superview())
        if (std::dynamic_pointer_cast<px::ui::TableViewCell>(v)) return v;
    return nullptr;
}

// The first shown text that contains both parts.
px::ui::ViewRef textWith(const String& a, const String& b) {
    for (auto& v : UiDriver::findAllByClassName("UILabel")) {
        String t = UiDriver::textOf(v);
        if (!t.isNil() && t.containsString(a) && t.containsString(b)) return v;
    }
    return nullptr;
}

// Taps a digit's key on the secure number pad.
bool tapKey(char digit) {
    const String label(std::string(1, digit));
    for (auto& key : UiDriver::findAllByClassName("QXWalletSecurityKeyboardNumberButton"))
        if (UiDriver::textOf(key) == label) return UiDriver::tap(key);
    return false;
}

}  // namespace

bool cashDeskIsShown() { return shows("QXWalletPayMoneyView") && !chooserIsShown(); }

bool payAtCashDesk(const String& password, const String& cardTail, const RunUntil& runUntil,
                   const std::function<void(const String&)>& say) {
    if (!runUntil([] { return cashDeskIsShown(); }, kStepSeconds)) return false;
    drawn();

    // The pay method row opens the chooser.
    auto row = UiDriver::findByClassName("QXWalletCompositeTableViewCell");
    if (!row || !UiDriver::tap(row)) {
        say("cash desk: no pay method row to tap");
        return false;
    }
    say("cash desk: tapped the pay method");
    if (!runUntil(
            [] {
                drawn();
                return chooserIsShown();
            },
            kStepSeconds)) {
        say("no pay-method chooser came up");
        return false;
    }
    drawn();
    auto card = rowOf(textWith("储蓄卡", cardTail));
    if (!card || !UiDriver::tap(card)) {
        say("pay methods: no debit card ending in " + cardTail);
        return false;
    }
    say("pay methods: tapped the debit card ending in " + cardTail);
    runUntil([] { return !UiDriver::findAllByClassName("QXWalletProgressHUD").size(); }, kStepSeconds);
    drawn();
    if (!UiDriver::tapButton("选定")) {
        say("pay methods: no 选定 button");
        return false;
    }
    say("pay methods: tapped 选定");
    if (!runUntil([] { return cashDeskIsShown(); }, kStepSeconds)) return false;
    drawn();

    // The password, a key at a time.
    runUntil([] { return !UiDriver::findAllByClassName("QXWalletSecurityKeyboardNumberButton").empty(); },
             kStepSeconds);
    const std::string digits = password.utf8();
    for (char d : digits) {
        if (!tapKey(d)) {
            say("cash desk: the secure pad has no key for a digit");
            return false;
        }
    }
    say("cash desk: typed the six digits on the secure pad");

    if (!runUntil(
            [] {
                drawn();
                return UiDriver::findByText("完成") != nullptr;
            },
            kStepSeconds)) {
        say("no result screen came up");
        return false;
    }
    if (!UiDriver::tapButton("完成")) {
        say("result screen: no 完成 button");
        return false;
    }
    say("result screen: tapped 完成");
    return true;
}

}  // namespace demo
