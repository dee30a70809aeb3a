#pragma once
#include <px/base/String.h>
#include <sandbox/Server.h>

namespace sandbox {

// A server that does not answer: a test (or a demo) replaces the route of a path with one that
// reads the request and then sends nothing until the server stops (then HTTP 503). A client sees
// the connection open and no answer, as with a payment server that hangs; its own time-out ends
// the exchange. The route stays stalled for the rest of the server's life.
class StallRoutes {
public:
    // Stalls `method` `path` (any host).
    static void stall(Server& server, const String& method, const String& path);
    // How many requests the stalled path of that server has held.
    static long heldCount(const Server& server, const String& path);
};

}  // namespace sandbox
