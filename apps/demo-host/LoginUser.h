#pragma once
#include <functional>

#include <px/base/String.h>

namespace demo {

struct AccountServer;

// The wallet's own login, played as a person on the account login page the wallet shows: waits
// for the page, types the user name and the password into its fields and taps "登录". Answers
// whether the page took them and went away (the wallet closes it after a login).
bool logInOnTheWalletLoginPage(const px::String& user, const px::String& password,
                               const std::function<bool(const std::function<bool()>&, double)>& runUntil,
                               double seconds, const std::function<void(const px::String&)>& say);

// At the cash desk of a logged-in user: taps "退出账号" and confirms it in the choice that comes
// up. Answers whether the choice was there and answered.
bool leaveTheAccountAtTheCashDesk(const std::function<bool(const std::function<bool()>&, double)>& runUntil,
                                  double seconds, const std::function<void(const px::String&)>& say);

// On the wallet's login page: taps "注册", then "发送短信注册" on the registration view, sends the
// text the phone's messages screen shows and waits while the wallet asks the server for the new
// account (every 5 s). Answers whether the login page went away, and prints what the sandbox's
// account server logged of the text and the new account.
bool registerByUplinkSmsOnTheWalletLoginPage(const AccountServer* server,
                                             const std::function<bool(const std::function<bool()>&, double)>& runUntil,
                                             double seconds, const std::function<void(const px::String&)>& say);

}  // namespace demo
