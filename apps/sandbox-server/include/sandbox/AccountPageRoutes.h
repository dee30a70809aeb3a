#pragma once
#include <sandbox/Server.h>

namespace sandbox {

// The account web pages the account library shows in its web view. Test data lives in
// data/account/:
//
//   GET passport/wp/bridge-check     a page that sends bridge commands ("echo", "nosuch",
//                                    "fail", "done") and lists the replies it gets
//   GET passport/wp/help-framed      a hostile page on the account host whose frames try a
//                                    bridge command and a "qxscenter" open
//   GET payment/promo/prize-draw     a hostile page on a foreign host that tries the same
//   GET passport/wp/notices-framed   a hostile page on the account host whose frames try to
//                                    hand in page results: the login proxy, the
//                                    modify-password completion, "loginSucceed", "finish",
//                                    the password fill
//   GET payment/promo/prize-login    a hostile page on a foreign host that tries the same as
//                                    commands and main-frame navigations ("results sent")
void addAccountPageRoutes(Server& server);

}  // namespace sandbox
