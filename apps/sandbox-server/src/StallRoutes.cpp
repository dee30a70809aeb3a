/*
 * Registers routes that count each request and then keep it open until the server stops, and
 * reports the counts per server and path.
 */
#include <sandbox/StallRoutes.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

using namespace px;

namespace sandbox {

namespace {

std::mutex countsMutex;
std::map<std::pair<const Server*, std::string>, long>& counts() {
    static std::map<std::pair<const Server*, std::string>, long> held;
    return held;
}

}  // namespace

void StallRoutes::stall(Server& server, const String& method, const String& path) {
    Server* s = &server;
    // The method is left out of the key, so GET and POST stalls on one path of one server add to
    // the same count.
    const std::pair<const Server*, std::string> key{s, path.utf8()};
    server.route(method, path, [s, key](const Request&) {
        {
            // The lock ends with this block, before the wait, so heldCount can answer while
            // requests are held.
            std::lock_guard<std::mutex> g(countsMutex);
            ++counts()[key];
        }
        // Holds the exchange until the server stops (at most ten minutes).
        s->waitUnlessStopped(600);
        return Reply::envelope(-1, "stopped", {}, 503);
    });
}

// Counts arrivals, not open requests: nothing lowers the number when a wait ends.
long StallRoutes::heldCount(const Server& server, const String& path) {
    std::lock_guard<std::mutex> g(countsMutex);
    auto it = counts().find({&server, path.utf8()});
    return it == counts().end() ? 0 : it->second;
}

}  // namespace sandbox
