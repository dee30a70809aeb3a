#include "RealNameUser.h"

#include <vector>

#include <px/testing/UiDriver.h>
#include <px/ui/Button.h>
#include <px/ui/Capture.h>
#include <px/ui/NavigationController.h>
#include <px/ui/TextField.h>
#include <px/ui/Window.h>

#include "ScreenUser.h"

namespace demo {

using px::String;
using px::testing::UiDriver;

namespace {

// The button with that title is there and enabled.
bool buttonReady(const char* title) {
    for (auto& v : UiDriver::findAllByText(title))
        if (auto b = std::dynamic_pointer_cast<px::ui::Button>(v); b && b->isEnabled()) return true;
    return false;
}

}  // namespace

String verifyRealName(const RealNamePerson& person, const ScreenRunner& run, double seconds,
                      const std::function<void(const String&)>& say) {
    if (!run([] { return onScreen("QXWalletIDAuthViewController") && UiDriver::findByText("本人姓名"); }, seconds)) {
        say("no name and ID-number form came up");
        return String();
    }
    say("form: typing the name, then the ID number on the secure pad");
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
    const struct {
        const char* step;
        px::ui::ImageRef picture;
    } sides[] = {{"front", person.front}, {"back", person.back}};
    for (const auto& side : sides) {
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
    if (!UiDriver::tapButton("完成")) return "submitted";
    return "done";
}

}  // namespace demo
