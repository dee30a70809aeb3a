/*
 * Plays the user's side of logging in, leaving an account and registering, by finding page
 * elements and buttons by id or text and tapping them. Each function is a chain of waits and taps,
 * and a step that stops the chain is told to `say` and answered with false. The time limit holds
 * for each wait on its own, not for the whole chain. The functions keep no state between calls:
 * what links their steps is what is on screen.
 */
#include "LoginUser.h"

#include <px/testing/UiDriver.h>
#include <px/ui/MessageComposeViewController.h>

#include <sandbox/AccountNativeRoutes.h>
#include "AccountUser.h"

namespace demo {

using px::String;
using px::testing::UiDriver;

bool logInOnTheWalletLoginPage(const String& user, const String& password,
                               const std::function<bool(const std::function<bool()>&, double)>& runUntil,
                               double seconds, const std::function<void(const String&)>& say) {
    // Both fields have to be there before anything is typed. With `seconds` at 10, this wait and
    // the one after the tap may together take about 20.
    if (!runUntil(
            [] {
                return UiDriver::findPageElementById("login-password") &&
                       UiDriver::findPageElementById("login-username");
            },
            seconds)) {
        say("no login page came up");
        return false;
    }
    say("login page: the user types the account name and the password");
    // The user name goes first, and || stops at a failure: if that field takes no text, the
    // password is not typed.
    if (!UiDriver::typeIntoPageElement(UiDriver::findPageElementById("login-username"), user) ||
        !UiDriver::typeIntoPageElement(UiDriver::findPageElementById("login-password"), password)) {
        say("login page: the fields took no text");
        return false;
    }
    auto submit = UiDriver::findPageElementById("login-submit");
    if (!submit || !UiDriver::tapPageElement(submit)) {
        say("login page: no 登录 button");
        return false;
    }
    say("login page: tapped 登录");
    // Success is read from the password field going away, not from a login result. A login that
    // leaves the page up uses the whole wait and answers false.
    if (!runUntil([] { return !UiDriver::findPageElementById("login-password"); }, seconds)) {
        say("the login page stayed");
        return false;
    }
    say("the login page closed");
    return true;
}

bool leaveTheAccountAtTheCashDesk(const std::function<bool(const std::function<bool()>&, double)>& runUntil,
                                  double seconds, const std::function<void(const String&)>& say) {
    if (!runUntil([] { return UiDriver::findByText("退出账号") != nullptr; }, seconds) ||
        !UiDriver::tapButton("退出账号")) {
        say("cash desk: no 退出账号");
        return false;
    }
    say("cash desk: tapped 退出账号");
    // The choice carries the same title as the button tapped above, so the alert must be up before
    // it is answered by that title. True means the choice was made; nothing here waits for the
    // account to be gone.
    if (!runUntil([] { return UiDriver::isAlertShown(); }, seconds) || !UiDriver::answerAlert("退出账号")) {
        say("cash desk: no choice to leave the account");
        return false;
    }
    say("cash desk: chose 退出账号");
    return true;
}

bool registerByUplinkSmsOnTheWalletLoginPage(const AccountServer* server,
                                             const std::function<bool(const std::function<bool()>&, double)>& runUntil,
                                             double seconds, const std::function<void(const String&)>& say) {
    if (!runUntil([] { return bool(UiDriver::findPageElementById("login-to-reg")); }, seconds)) {
        say("login page: no 注册 on it");
        return false;
    }
    UiDriver::tapPageElement(UiDriver::findPageElementById("login-to-reg"));
    say("login page: tapped 注册");
    if (!runUntil([] { return bool(UiDriver::findPageElementByText("发送短信注册")); }, seconds) ||
        !UiDriver::tapPageElement(UiDriver::findPageElementByText("发送短信注册"))) {
        say("login page: no 发送短信注册 on the registration view");
        return false;
    }
    say("login page: tapped 发送短信注册");
    std::shared_ptr<px::ui::MessageComposeViewController> composer;
    // The condition stores the composer as it tests for it, so once the wait succeeds `composer`
    // is non-null and held for the lines below.
    if (!runUntil([&] { return (composer = px::ui::MessageComposeViewController::presentedComposer()) != nullptr; },
                  seconds)) {
        say("no messages screen came up");
        return false;
    }
    say("messages: to " + String::componentsJoinedByString(composer->recipients(), ",") + ": " + composer->body());
    composer->answer(px::ui::MessageComposeResult::Sent);
    say("messages: the user taps send");
    // This text is only reported. If it doesn't show within the wait, the registration still goes
    // on, and the page closing decides the answer.
    if (runUntil([] { return UiDriver::findByText("注册中") != nullptr; }, seconds)) say("the wallet shows 注册中");
    // The wallet asks for the account every 5 s until the server has it.
    const bool closed = runUntil([] { return !UiDriver::findByClassName("KIRUMainWebView"); }, 45);
    // The log is read after the wait and on both outcomes, so a failed registration still tells
    // how far the server got. A null `server` only leaves these lines out.
    if (server && server->native)
        for (const String& line : server->native->log())
            if (line.hasPrefix("uplink SMS from ") || line.hasPrefix("registered ")) say("sandbox: " + line);
    say(closed ? String("the login page closed") : String("the login page stayed"));
    return closed;
}

}  // namespace demo
