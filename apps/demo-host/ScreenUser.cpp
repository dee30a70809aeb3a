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
    if (!field->isFirstResponder()) {
        UiDriver::tap(field);
        if (!field->isFirstResponder() && !field->becomeFirstResponder()) return false;
    }
    if (field->className() != String(kSecureFieldClass)) return UiDriver::typeText(text);
    // The field's pad comes up in the keyboard window.
    px::dispatch::runUntil([] { return !UiDriver::findAllByClassName(kSecureKeyClass).empty(); }, 5);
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
