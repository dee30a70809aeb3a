#pragma once
#include <px/sandbox/Server.h>

namespace px::sandbox {

// Pages for the web view's scripted engine:
//   GET /page?title=T&body=B[&model=JSON][&cookie=name=value]
// answers "text/html" <html><head><title>T</title></head><body>B</body></html>, with the
// model JSON in a <script type="application/x-page-model"> block when given, and a Set-Cookie
// (Path=/) when asked. The page also lists the cookies it received in <p id="cookies">.
void addPageRoutes(Server& server);

}  // namespace px::sandbox
