#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include <px/base/String.h>
#include <px/base/Value.h>
#include <sandbox/Server.h>

namespace sandbox {

// The sandbox's analytics endpoints.
//
//   POST /mobile_stat    "payload" (Base64 of a JSON document: "head_…" keys, "session",
//                        "events") and "sign", the lower-case MD5 of the payload followed by
//                        the first generation's salt ("statSignSalt" of the SDK's
//                        "tracker.plist"). A good upload is decoded and counted and answers
//                        200 {"ret":"0"}; a bad sign 403, a payload that does not decode 400.
//   POST /chanpin_stat   "publish_data" (Base64 of {"cu","op","ua",["bs"],"array"}) and "sign"
//                        with the second generation's salt ("stat2SignSalt"). Answers
//                        {"status":0}; a bad sign or payload {"status":1}.
//   GET  /callback?cmd=2201&callback=productReportStrategy&ua=…
//                        the upload strategy: the answer in data/tracker-strategy.json (or
//                        the one set with setStrategyAnswer); without "ua" {"status":1}.
//
// Fault switches make the next answers of a route go wrong in the ways a real server can.
// Each accepted upload adds a line to the log ("… sign ok …" with the counts), also on stderr.
class TrackerRoutes {
public:
    static constexpr const char* kMobileStatPath = "/mobile_stat";
    static constexpr const char* kChanpinStatPath = "/chanpin_stat";
    static constexpr const char* kStrategyPath = "/callback";

    enum class Fault {
        None,
        ServerError,  // HTTP 500 (the upload is not taken)
        StatusOne,    // 200 {"status":1} (not taken)
        NoStatus,     // 200 {"ret":"0"} without "status" (taken, but not acknowledged)
        Truncated,    // 200 with the answer cut short (taken, not acknowledged)
        Slow,         // the normal answer after slowSeconds (taken)
    };
    enum class Route { MobileStat, ChanpinStat, Strategy };

    static std::shared_ptr<TrackerRoutes> install(Server& server);
    // The salts the SDK ships as test values.
    static String mobileStatSalt();
    static String chanpinStatSalt();

    // The fault for the next `times` answers of the route (-1: until set back to None).
    void setFault(Route route, Fault fault, int times = -1);
    void setSlowSeconds(double seconds);
    void setStrategyAnswer(const String& json);  // nil: the data file's answer

    struct Upload {
        Route route;
        bool signOk = false;
        Dictionary document;  // the decoded payload
        long sessions = 0, pages = 0, events = 0;
        bool taken = false;  // counted as received (sign ok, decoded, no refusing fault)
        // The answer told the client it was taken (2xx for mobile_stat, {"status":0} for
        // chanpin_stat).
        bool acknowledged = false;
    };
    std::vector<Upload> uploads() const;
    // Events (and first-generation sessions) taken, summed over all uploads of a route.
    long takenEvents(Route route) const;
    long takenSessions() const;
    long strategyRequests() const;
    String lastStrategyUserAgent() const;
    std::vector<String> log() const;

private:
    TrackerRoutes() = default;
    Fault nextFault(Route route);
    void note(const String& line);
    Reply upload(Route route, const Request& r);

    Server* server_ = nullptr;
    mutable std::mutex mutex_;
    Fault faults_[3] = {Fault::None, Fault::None, Fault::None};
    int faultTimes_[3] = {0, 0, 0};
    double slowSeconds_ = 1.0;
    String strategyAnswer_;
    std::vector<Upload> uploads_;
    long strategyRequests_ = 0;
    String lastUa_;
    std::vector<String> log_;
};

}  // namespace sandbox
