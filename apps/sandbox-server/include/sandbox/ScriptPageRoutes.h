#pragma once
#include <sandbox/Server.h>

namespace sandbox {

// Pages whose scripts run in the web view (files of data/pages/):
//   GET  /pages/bridge.html   queues "getAccountsInfo" on the native bridge (bridge.js, same
//                             origin) and signals "kiru://ready"; a reply shows in #result;
//                             publishes window.Pass.client.getNavWhiteList()
//   GET  /pages/bridge.js
//   GET  /pages/timer.html    #state changes 5 s after the load
//   GET  /pages/cookies.html  sets "page_session" (HttpOnly) and "page_visits=1"; its script
//                             writes "script_theme=dark", tries to overwrite "page_session" and
//                             shows document.cookie in #seen; #send submits to /page
//   GET  /pages/frame.html    an iframe navigating to "kiru://frame-signal"
//   GET  /pages/errors.html   a throwing script, then one that runs on
//   GET  /pages/greeting.html a sign-in form (#name, #password, #go) posting to /pages/signin
//   POST /pages/signin         name, password: "Hello, NAME" when the password is
//                             kPagePassword, else "Wrong password" (status 403)
void addScriptPageRoutes(Server& server);

// The greeting page's test password and the session cookie's value.
inline constexpr const char* kPagePassword = "sandbox-page-2026";
inline constexpr const char* kPageSessionCookie = "page_session=ps-20260101-alice";

}  // namespace sandbox
