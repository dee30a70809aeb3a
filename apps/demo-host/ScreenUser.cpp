#include "ScreenUser.h"

#include <px/dispatch/RunLoop.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Button.h>
#include <px/ui/NavigationController.h>
#include <px/ui/TextField.h>
#include <px/ui/ViewController.h>

namespace demo {

using px::String;
using px::testing::UiDriver;

namespace {
constexpr const char* kSecureFieldClass = "QXWalletSecurityKeboardTextField";
constexpr const char* kSecureKeyClass = "QXWalletSecurityKeyboardNumberButton";
constexpr const char* kSecurePadClass = "QXWalletSecurityKeyboardNumberPad";
}  // namespace

bool onScreen(const char* className) {
    for (const auto& v : UiDriver::frontViews()) {
        auto vc = std::dynamic_pointer_cast<px::ui::ViewController>(v->nextResponder());
        if (!vc || vc->className() != String(className) || vc->presentedViewController()) continue;
        auto nav = vc->navigationController();
        if (!nav || nav->topViewController() == vc) return true;
    }
    return false;
}

bool tapKey(char digit) {
    const String label(std::string(1, digit));
    for (auto& key : UiDriver::findAllByClassName(kSecureKeyClass))
        if (UiDriver::textOf(key) == label) return UiDriver::tap(key);
    // Keys other than digits (the identity pad's "X") are plain buttons of the pad.
    for (auto& key : UiDriver::findAllByText(label)) {
        if (!std::dynamic_pointer_cast<px::ui::Button>(key)) continue;
        for (auto v = key->superview(); v; v = v->superview())
            if (v->className() == String(kSecurePadClass)) return UiDriver::tap(key);
    }
    return false;
}

bool securePadIsUp() {
    auto field = std::dynamic_pointer_cast<px::ui::TextField>(UiDriver::firstResponder());
    return field && field->className() == String(kSecureFieldClass);
}

bool typeInto(const px::ui::ViewRef& view, const String& text) {
    auto field = std::dynamic_pointer_cast<px::ui::TextField>(view);
    if (!field) return false;
    auto focus = [&] {
        if (field->isFirstResponder()) return true;
        UiDriver::tap(field);
        return field->isFirstResponder() || field->becomeFirstResponder();
    };
    if (!focus()) return false;
    if (field->className() != String(kSecureFieldClass)) return UiDriver::typeText(text);
    // The field's pad comes up in the keyboard window. A form that is still settling (a row
    // reloaded as the card's details arrive) may take the focus away again: like a person whose
    // pad did not come up, tap the field once more.
    auto padUp = [&] { return field->isFirstResponder() && !UiDriver::findAllByClassName(kSecureKeyClass).empty(); };
    for (int tries = 0; tries < 3 && !px::dispatch::runUntil(padUp, 5); ++tries)
        if (!focus()) return false;
    if (!padUp()) return false;
    for (char d : text.utf8())
        if (!tapKey(d)) return false;
    return true;
}

bool fill(const char* placeholder, const String& text) {
    auto field = UiDriver::findByText(placeholder);
    return field && typeInto(field, text);
}

bool typeOnPad(const String& digits) {
    return typeInto(std::dynamic_pointer_cast<px::ui::View>(UiDriver::firstResponder()), digits);
}

}  // namespace demo
