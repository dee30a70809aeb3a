#pragma once
#include <string>

#include <sandbox/Server.h>

namespace sandbox {

// The account site's web login on the mobile login host (data/account/):
//
//   GET  mobile-login/passport/login      the main login page (login.html): a user name and
//                                         password form, the page-side bridge; with its views
//                                         (pass.js) and regLink=1 the login view's "注册"
//                                         shows the registration view ("#reg"), whose
//                                         "发送短信注册" sends "action_fast_reg"
//   POST mobile-login/passport/login      username, password, tpl: checks them against the
//                                         documented accounts (user name or phone, see
//                                         AccountLoginRoutes.h) and answers the login page again,
//                                         which shows the refusal ("帐号或密码错误") and hands
//                                         the result to the app: it navigates to the login proxy
//                                         with a one-time ticket (the password never leaves the
//                                         form post)
//   GET  mobile-login/wp/login/proxy?ticket=T
//                                         {"errno": 0, "data": {"xml": "<client>…</client>"}}: for
//                                         a ticket of a right password
//                                         <client><data><errno>0</errno><errmsg/><res> uid, uname,
//                                         displayname, qxuss, ptoken, stoken_list (<stoken>
//                                         "tpl#ST-<uname>-<tpl>" for the form's tpl and "pp"),
//                                         accounttype 1, ubi </res></data></client>; for a wrong
//                                         password errno 4 "帐号或密码错误"; an unknown or used
//                                         ticket errno 110024 "登录信息已失效，请重新登录".
//                                         Test data: fault=plain answers an "xml" that is not a
//                                         "<client>" text, fault=broken a "<client>" text that is
//                                         not well-formed XML.
//   GET  mobile-login/                    the connectivity ping's target (also HEAD): "ok"
//
// Pages of the logged-in account (its session cookie "QXUSS-<uname>-<uid>"; without one they
// answer "请先登录"):
//   GET/POST mobile-login/v2/             account normalisation (normalise.html): a user name
//                                         (3 to 20 of [A-Za-z0-9_]) and, unless simplify=1, a
//                                         password of 6 or more; the answer page is the result
//                                         <client><data><errno>0</errno><errmsg/> uid, uname (the
//                                         new one), displayname, qxuss (the same session),
//                                         ptoken, stoken_list,
//                                         accounttype, ubi </data></client>; a user name of
//                                         another documented account gets errno 110
//                                         "用户名已被占用"
//   GET/POST mobile-login/wp/norrgateword?…&u=ADDRESS
//                                         modify password (modify-password.html): the old
//                                         password must be the account's ("原密码错误"), the new
//                                         one 6 or more; on success the page sets the PTOKEN
//                                         cookie (mobile login host) and goes to ADDRESS (only
//                                         https://m.acct.sandbox.test/…); the new password is not
//                                         kept
//   GET/POST mobile-login/wp/bindwidget-{bind,rebind,unbind}{mobile,email}
//                                         bind widgets (bind.html, page-side bridge): a phone of
//                                         another documented account is taken: with
//                                         bindToSmsLogin=1 the page sends
//                                         "action_bind_widget_phone_number_exist" {phone, uname},
//                                         else shows "该手机号已被其他帐号绑定"; otherwise it
//                                         shows "绑定成功" (…) and sends "finish"
//   GET/POST mobile-login/wp/partner-login
//                                         a partner video account's login (partner-login.html):
//                                         the documented accounts' names and passwords; the page
//                                         sends "loginSucceed" {result: the "<client>" text of the
//                                         proxy's answer}; a wrong password shows "帐号或密码错误"
//
// The main login page also holds the views the library's anchors open (pass.js, Pass.switchView):
// "#sms_login" a phone and code login (the code request posts to /passport/smslogin/send, see
// AccountSmsCodeRoutes.h; the code form to /passport/smslogin/verify) and "#reg" a registration
// (the form posts to /passport/reg/submit; "发送短信注册" sends "action_fast_reg", the app's
// uplink-SMS registration).
void addAccountWebLoginRoutes(Server& server);
// The main login page's text, its view script inlined.
std::string accountLoginPage();

}  // namespace sandbox
