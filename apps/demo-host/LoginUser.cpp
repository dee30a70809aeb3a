#include "LoginUser.h"

#include <px/testing/UiDriver.h>

namespace demo {

using px::String;
using px::testing::UiDriver;

bool logInOnTheWalletLoginPage(const String& user, const String& password,
                               const std::function<bool(const std::function<bool()>&, double)>& runUntil,
                               double seconds, const std::function<void(const String&)>& say) {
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
    if (!runUntil([] { return !UiDriver::findPageElementById("login-password"); }, seconds)) {
        say("the login page stayed");
        return false;
    }
    say("the login page closed");
    return true;
}

}  // namespace demo
