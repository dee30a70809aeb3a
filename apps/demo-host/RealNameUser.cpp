/*
 * Plays the user through the wallet's real-name check, from the form to the result page.
 * verifyRealName goes through the screens in a fixed order: it waits until the expected controller
 * is on top and its control is ready, acts, and returns a step name at the first failure. The
 * helpers find that controller by class name in the window's controller tree and type through the
 * secure pad's own keys. Progress lives in the wallet's screens, so a step works only after the
 * ones before it.
 */
#include "RealNameUser.h"

#include <vector>

#include <px/testing/UiDriver.h>
#include <px/ui/Button.h>
#include <px/ui/Capture.h>
#include <px/ui/NavigationController.h>
#include <px/ui/TextField.h>
#include <px/ui/Window.h>

#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeboardTextField.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberButton.h"
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberPad.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackLoader.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackNavigationController.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackRootViewController.h"

namespace demo {

using px::String;
using px::testing::UiDriver;

namespace {

// Whether a screen of that class is the top of a navigation stack under vc.
bool topUnder(const px::ui::ViewControllerRef& vc, const String& className) {
    // Presented controllers and loaders' stacks are pushed below without a null check, so this
    // line ends those branches of the recursion.
    if (!vc) return false;
    std::vector<px::ui::ViewControllerRef> next = vc->childViewControllers();
    if (auto nav = std::dynamic_pointer_cast<px::ui::NavigationController>(vc)) {
        auto top = nav->topViewController();
        // A top screen that presents another one doesn't count as on top; the search then goes on
        // into what it presents.
        if (top && top->className() == className && !top->presentedViewController()) return true;
        next.insert(next.end(), nav->viewControllers().begin(), nav->viewControllers().end());
    }
    next.push_back(vc->presentedViewController());
    // The wallet's root holds its navigation stack through its loader, so the stack is added here
    // for the search to reach it.
    if (auto root = std::dynamic_pointer_cast<qxw::QXWalletUIStackRootViewController>(vc); root && root->loader())
        next.push_back(root->loader()->navigationController());
    for (const auto& c : next)
        if (topUnder(c, className)) return true;
    return false;
}

// Looks the window up afresh on each call, so a wait that repeats it follows the wallet from
// screen to screen.
bool onScreen(const char* className) {
    auto window = UiDriver::window();
    return window && topUnder(window->rootViewController(), className);
}

// A tap on the field, then the digits on the keys of its secure pad (by what each key shows),
// else through the keyboard.
bool typeInto(const px::ui::ViewRef& view, const String& text) {
    auto field = std::dynamic_pointer_cast<px::ui::TextField>(view);
    if (!field) return false;
    // A field that already has the focus isn't tapped again. If the tap fails, the focus is asked
    // for directly, since the typing below relies on it.
    if (!field->isFirstResponder() && !UiDriver::tap(field) && !field->becomeFirstResponder()) return false;
    auto secure = std::dynamic_pointer_cast<qxw::QXWalletSecurityKeboardTextField>(field);
    if (!secure) return UiDriver::typeText(text);
    auto pad = secure->numberPad();
    // Keys are matched by their current title, so their places on the pad don't matter: "102"
    // presses the keys showing 1, 0 and 2 in that order. A character without a key stops the
    // typing, with the earlier ones already entered.
    for (char d : text.utf8()) {
        std::shared_ptr<qxw::QXWalletSecurityKeyboardNumberButton> key;
        for (auto& k : pad->numberButtons())
            if (k->currentTitle() == String(std::string(1, d))) key = k;
        if (!key) return false;
        key->sendActionsForControlEvents(px::ui::ControlEventTouchUpInside);
    }
    return true;
}

// Types into whichever view has the focus, so the caller must first wait for a first responder. If
// that isn't a text field, the answer is false.
bool typeOnPad(const String& digits) {
    return typeInto(std::dynamic_pointer_cast<px::ui::View>(UiDriver::firstResponder()), digits);
}

// The button with that title is there and enabled.
bool buttonReady(const char* title) {
    // Several views may show the same title, such as a label and a button, so each match is tried
    // until an enabled button turns up.
    for (auto& v : UiDriver::findAllByText(title))
        if (auto b = std::dynamic_pointer_cast<px::ui::Button>(v); b && b->isEnabled()) return true;
    return false;
}

}  // namespace

// The answer names the last screen reached, not the one that was missing: if the password page
// never comes up, it is "form". An empty string means that the form itself didn't appear.
String verifyRealName(const RealNamePerson& person, const ScreenRunner& run, double seconds,
                      const std::function<void(const String&)>& say) {
    if (!run([] { return onScreen("QXWalletIDAuthViewController") && UiDriver::findByText("本人姓名"); }, seconds)) {
        say("no name and ID-number form came up");
        return String();
    }
    say("form: typing the name, then the ID number on the secure pad");
    // The submit button is waited for after both fields are filled, because it has to be enabled
    // before the tap.
    if (!typeInto(UiDriver::findByText("本人姓名"), person.name) ||
        !typeInto(UiDriver::findByText("本人身份证号"), person.idNumber) ||
        !run([] { return buttonReady("开始验证"); }, seconds) || !UiDriver::tapButton("开始验证")) {
        say("the form took no name and number");
        return "form";
    }
    if (!run([] { return onScreen("QXWalletPaymentPasswordViewController") && UiDriver::firstResponder(); }, seconds)) {
        say("no password page came up after the check");
        return "form";
    }
    say("password page: typing the payment password on the secure pad");
    if (!typeOnPad(person.password)) return "password";
    if (!run([] { return onScreen("QXWalletCardElementsViewController") && UiDriver::findByText("跳过"); }, seconds)) {
        say("no card step came up");
        return "password";
    }
    say("card step: skipping it");
    if (!UiDriver::tapButton("跳过") || !run([] { return UiDriver::isAlertShown(); }, seconds) ||
        !UiDriver::answerAlert("确认跳过"))
        return "card step";
    if (!run([] { return buttonReady("立即拍摄"); }, seconds) || !UiDriver::tapButton("立即拍摄")) {
        say("no ID-card introduction came up");
        return "card step";
    }
    // `step` serves both as the word told to `say` and as the answer if that side fails. The front
    // comes first, and both sides go through the same camera screen.
    const struct {
        const char* step;
        px::ui::ImageRef picture;
    } sides[] = {{"front", person.front}, {"back", person.back}};
    for (const auto& side : sides) {
        // The shutter can be there while the loading text still shows, so the wait also needs that
        // text to be gone.
        if (!run(
                [] {
                    return onScreen("QXWalletRealNameIDScanViewController") &&
                           UiDriver::findByAccessibilityLabel("拍摄") && !UiDriver::findByText("加载中...");
                },
                seconds)) {
            say("the camera screen is not ready");
            return side.step;
        }
        say(String("camera: holding the ") + side.step + " of the ID card up and pressing the shutter");
        if (!UiDriver::tap(UiDriver::findByAccessibilityLabel("拍摄"))) return side.step;
        // The camera's pictures, frame after frame, until the shot is taken.
        if (!run(
                [&] {
                    // The condition does work besides testing: each check pushes one more picture
                    // into the running capture sessions, then looks whether 完成 is enabled. The
                    // frames stop once it is, or when the time is up.
                    px::ui::CaptureSession::pushFrameToRunningSessions(
                        px::ui::SampleBuffer::createWithImage(side.picture));
                    return buttonReady("完成");
                },
                seconds) ||
            !UiDriver::tapButton("完成"))
            return side.step;
    }
    if (!run([] { return onScreen("QXWalletRealNameIDPhotoViewController") && buttonReady("确认并提交"); }, seconds)) {
        say("no photo screen came up");
        return "back";
    }
    say("photo screen: submitting both photos");
    if (!UiDriver::tapButton("确认并提交")) return "photos";
    if (!run([] { return onScreen("QXWalletRealNameResultViewController") && buttonReady("完成"); }, seconds)) {
        say("the application was not accepted");
        return "photos";
    }
    say("result page: the application is submitted; tapping 完成");
    // "submitted" means the result page came up but the closing tap failed; "done" means that the
    // tap went through too.
    if (!UiDriver::tapButton("完成")) return "submitted";
    return "done";
}

}  // namespace demo
