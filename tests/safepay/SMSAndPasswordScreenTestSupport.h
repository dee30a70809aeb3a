#pragma once
#include <memory>
#include <vector>

#include <px/base/Log.h>
#include <px/testing/UiDriver.h>
#include <px/ui/Window.h>

#include "SMSAndPasswordTestSupport.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeboardTextField.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberPad.h"

namespace qxw::testsupport {

// The SMS and password screens on a key window over the host's navigation, against the sandbox:
// a finger through the UI driver, digits typed on the secure pad's own keys, and every log line
// kept so a test can tell that nothing typed was written.
class SandboxScreenTest : public SandboxUserTest {
protected:
    using UiDriver = px::testing::UiDriver;

    void SetUp() override {
        SandboxUserTest::SetUp();
        px::ui::Keyboard::reset();
        previousLevel_ = px::log::level();
        px::log::setLevel(px::log::Level::Debug);
        px::log::setSink([this](px::log::Level, const px::String& line) { logLines.push_back(line); });
        window = px::ui::Window::create();
        window->setRootViewController(screens.nav);
        window->makeKeyAndVisible();
        ts().drain();
    }
    void TearDown() override {
        px::log::resetSink();
        px::log::setLevel(previousLevel_);
        window.reset();
        px::ui::Keyboard::reset();
        SandboxUserTest::TearDown();
    }

    // Pushes the screen on the host's navigation and lets it appear.
    void show(const px::ui::ViewControllerRef& vc) {
        screens.nav->pushViewControllerAnimated(vc, false);
        ts().drain();
    }
    // The HUD that blocks touches, when one is up over the navigation.
    static bool hudShown() { return UiDriver::findByClassName("QXWalletProgressHUD") != nullptr; }
    // Waits until the HUD has gone (a request answered).
    bool settledScreen(double seconds = 60) {
        return runUntil([] { return !hudShown(); }, seconds);
    }

    // Types each digit on the secure number pad of the first responder, as a finger on its keys.
    static bool tapPad(const char* digits) {
        auto field = std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(UiDriver::firstResponder());
        if (!field) return false;
        auto pad = field->numberPad();
        for (const char* d = digits; *d; ++d) {
            bool pressed = false;
            for (auto& key : pad->numberButtons()) {
                if (key->tag() == 100 + (*d - '0')) {
                    key->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
                    pressed = true;
                }
            }
            if (!pressed) return false;
        }
        return true;
    }
    // The secure pad's delete key, once.
    static bool tapPadDelete() {
        auto field = std::dynamic_pointer_cast<QXWalletSecurityKeboardTextField>(UiDriver::firstResponder());
        if (!field || !field->numberPad()->clearButton()) return false;
        field->numberPad()->clearButton()->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
        return true;
    }
    // Whether a log line holds the text.
    bool logged(const px::String& text) const {
        for (const auto& line : logLines)
            if (line.containsString(text)) return true;
        return false;
    }

    px::ui::WindowRef window;
    std::vector<px::String> logLines;

private:
    px::log::Level previousLevel_ = px::log::Level::Info;
};

}  // namespace qxw::testsupport
