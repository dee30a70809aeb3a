#pragma once
#include <functional>

#include <px/base/String.h>

namespace demo {

// The wallet's own login, played as a person on the account login page the wallet shows: waits
// for the page, types the user name and the password into its fields and taps "登录". Answers
// whether the page took them and went away (the wallet closes it after a login).
bool logInOnTheWalletLoginPage(const px::String& user, const px::String& password,
                               const std::function<bool(const std::function<bool()>&, double)>& runUntil,
                               double seconds, const std::function<void(const px::String&)>& say);

}  // namespace demo
