#pragma once
#include <sandbox/Server.h>

#include <string>

namespace sandbox {

// The text with < > & " written as HTML character references, for a page body or an attribute.
std::string escapeHTML(const std::string& s);

// Pages for the web view's scripted engine:
//   GET /page?title=T&body=B[&model=JSON][&cookie=name=value]
// answers "text/html" <html><head><title>T</title></head><body>B</body></html>, with the
// model JSON in a <script type="application/x-page-model"> block when given, and a Set-Cookie
// (Path=/) when asked. The page also lists the cookies it received in <p id="cookies">.
//   GET /account/home/                    the account site's home page
//   GET /account/complete[?errno=N][&errmsg=M][&uname=U]
// answers the account service's XML completion answer in the page body:
// <client><data><errno>N</errno><errmsg>M</errmsg><uname>U</uname></data></client>.
void addPageRoutes(Server& server);

}  // namespace sandbox
