#pragma once
#include <sandbox/Server.h>

namespace sandbox {

// The SMS-code request of the main login page's "#sms_login" view (mobile login host):
//
//   POST mobile-login/passport/smslogin/send   phone: for the phone of a documented account (see
//                                              AccountLoginRoutes.h) the code is "sent": it is
//                                              the account's dynamic password (alice 13800138000:
//                                              246810); the answer is the login page again on its
//                                              SMS view, the number kept, saying "验证码已发送";
//                                              any other number "手机号未注册". The code form posts
//                                              to /passport/smslogin/verify (AccountModuleRoutes).
void addAccountSmsCodeRoutes(Server& server);

}  // namespace sandbox
