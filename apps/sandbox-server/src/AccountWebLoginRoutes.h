#pragma once
#include <px/sandbox/Server.h>

namespace px::sandbox {

// The account site's web login on the mobile login host (data/account/):
//
//   GET  mobile-login/passport/login      the main login page (login.html): a user name and
//                                         password form, the page-side bridge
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
void addAccountWebLoginRoutes(Server& server);

}  // namespace px::sandbox
