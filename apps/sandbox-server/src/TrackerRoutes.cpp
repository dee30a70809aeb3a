/*
 * Answers two signed statistics uploads and one strategy query, and keeps a record of what
 * arrived. An upload has its signature checked, is decoded and counted, and is then stored in
 * uploads_ whether it was accepted or refused. Faults queued per route through setFault are drawn
 * by nextFault during a request and change the answer. Handlers write the records and accessors
 * copy them out under mutex_, which note and nextFault lock themselves, so neither may be called
 * with it held.
 */
#include <sandbox/TrackerRoutes.h>

#include <cstdio>

#include <px/base/Base64.h>
#include <px/base/Format.h>
#include <px/base/Json.h>

#include <sandbox/Digests.h>
#include <sandbox/RouteSupport.h>

using namespace px;

#ifndef PX_SANDBOX_DATA_DIR
#error "PX_SANDBOX_DATA_DIR must name the sandbox's data folder"
#endif

namespace sandbox {

String TrackerRoutes::mobileStatSalt() { return portalBundleSettings("tracker.plist")["statSignSalt"].string(); }
String TrackerRoutes::chanpinStatSalt() { return portalBundleSettings("tracker.plist")["stat2SignSalt"].string(); }

std::shared_ptr<TrackerRoutes> TrackerRoutes::install(Server& server) {
    std::shared_ptr<TrackerRoutes> routes(new TrackerRoutes());
    routes->server_ = &server;
    // The handlers hold a weak pointer, so the server does not keep this object alive. The caller
    // must hold the returned pointer, or the routes answer 503.
    std::weak_ptr<TrackerRoutes> weak = routes;
    server.route("POST", kMobileStatPath, [weak](const Request& r) {
        auto self = weak.lock();
        return self ? self->upload(Route::MobileStat, r) : Reply::text("gone", 503);
    });
    server.route("POST", kChanpinStatPath, [weak](const Request& r) {
        auto self = weak.lock();
        return self ? self->upload(Route::ChanpinStat, r) : Reply::text("gone", 503);
    });
    server.route("GET", kStrategyPath, [weak](const Request& r) {
        auto self = weak.lock();
        if (!self) return Reply::text("gone", 503);
        // Checked before a fault is drawn, so an unknown command neither uses up a fault nor
        // raises the request count.
        if (r.queryValue("cmd") != String("2201") || r.queryValue("callback") != String("productReportStrategy"))
            return Reply::json(Dictionary{{"status", 1}, {"msg", "unknown command"}});
        // Drawn before the ua check, so a request without ua still uses up one fault and is
        // counted.
        const Fault fault = self->nextFault(Route::Strategy);
        String answer, ua = r.queryValue("ua");
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            ++self->strategyRequests_;
            self->lastUa_ = ua;
            answer = self->strategyAnswer_;
        }
        if (ua.isNil() || ua.isEmpty()) return Reply::json(Dictionary{{"status", 1}, {"msg", "no ua"}});
        // A nil answer means none was set, and the data file is then read afresh for each request,
        // outside the lock.
        if (answer.isNil()) answer = readFile(std::string(PX_SANDBOX_DATA_DIR) + "/tracker-strategy.json");
        switch (fault) {
        case Fault::ServerError:
            return Reply::text("server error", 500);
        case Fault::Truncated:
            return Reply::text(answer.substringToIndex(answer.length() / 2), 200, "application/json");
        case Fault::Slow:
            self->server_->waitUnlessStopped(self->slowSeconds_);
            break;
        // StatusOne and NoStatus do not alter this answer, though nextFault has already used up
        // one of their times.
        default:
            break;
        }
        return Reply::text(answer, 200, "application/json; charset=utf-8");
    });
    return routes;
}

Reply TrackerRoutes::upload(Route route, const Request& r) {
    const bool v1 = route == Route::MobileStat;
    const String payload = r.form[v1 ? "payload" : "publish_data"].string();
    const String sign = r.form["sign"].string();
    const String salt = v1 ? mobileStatSalt() : chanpinStatSalt();
    Upload u;
    u.route = route;
    // The digest covers the payload text as posted, still in Base64, followed by the salt. If any
    // of the three strings is nil the signature counts as bad.
    u.signOk =
        !payload.isNil() && !sign.isNil() && !salt.isNil() && md5Hex(payload.utf8() + salt.utf8()) == sign.utf8();
    const Data json = payload.isNil() ? Data() : Base64::decode(payload);
    const Value doc = json.isNil() ? Value() : JSONSerialization::JSONObjectWithData(json);
    // Captures u by reference, so the stored record holds whatever was filled in by the time of
    // the refusal: nothing decoded after a bad signature, but full counts after a ServerError
    // fault. The status argument reaches the reply for mobile_stat alone; chanpin_stat reports
    // failure in the body.
    auto refuse = [&](int status, const char* why) {
        note(format("sandbox: %@ refused: %@", String(v1 ? "mobile_stat" : "chanpin_stat"), String(why)));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            uploads_.push_back(u);
        }
        if (v1) return Reply::json(Dictionary{{"ret", "1"}, {"msg", why}}, status);
        return Reply::json(Dictionary{{"status", 1}, {"msg", why}});
    };
    if (!u.signOk) return refuse(403, "bad sign");
    if (!doc.isDictionary()) return refuse(400, "payload does not decode");
    u.document = doc.dictionary();
    if (v1) {
        // Two sessions whose dim_sess_pv hold 2 and 3 entries give sessions 2 and pages 5.
        for (const auto& s : doc["session"].array()) {
            ++u.sessions;
            u.pages += static_cast<long>(s["dim_sess_pv"].count());
        }
        u.events = static_cast<long>(doc["events"].count());
    } else {
        u.events = static_cast<long>(doc["array"].count());
    }
    // Drawn once the signature and document have passed, so refused uploads do not use up a fault.
    const Fault fault = nextFault(route);
    if (fault == Fault::ServerError) return refuse(500, "server error");
    // The upload is stored with taken still false, so takenEvents leaves it out. For mobile_stat
    // this fault falls through to the normal answer.
    if (fault == Fault::StatusOne && !v1) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            uploads_.push_back(u);
        }
        note(format("sandbox: %@ sign ok, answered status 1", String(v1 ? "mobile_stat" : "chanpin_stat")));
        return Reply::json(Dictionary{{"status", 1}, {"msg", "try later"}});
    }
    u.taken = true;
    // For chanpin_stat, NoStatus and Truncated leave an upload taken but not acknowledged, because
    // the reply carries no complete status 0.
    u.acknowledged = v1 || fault == Fault::None || fault == Fault::Slow;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        uploads_.push_back(u);
    }
    if (v1)
        note(format("sandbox: mobile_stat sign ok, device %@: %ld session(s), %ld page(s), %ld event(s)",
                    doc["head_cuid"].stringValue(), u.sessions, u.pages, u.events));
    else note(format("sandbox: chanpin_stat sign ok, %ld event(s)", u.events));
    const Value ok = v1 ? Value(Dictionary{{"ret", "0"}, {"msg", "ok"}}) : Value(Dictionary{{"status", 0}});
    switch (fault) {
    case Fault::NoStatus:
        return Reply::json(Dictionary{{"ret", "0"}});
    case Fault::Truncated: {
        const String text = JSONSerialization::stringWithJSONObject(ok);
        // Dropping the last character removes the closing brace, so the client gets JSON that does
        // not parse.
        return Reply::text(text.substringToIndex(text.length() - 1), 200, "application/json");
    }
    case Fault::Slow:
        // The upload was stored before this wait, so accessors already see it while the client has
        // no answer yet.
        server_->waitUnlessStopped(slowSeconds_);
        break;
    default:
        break;
    }
    return Reply::json(ok);
}

TrackerRoutes::Fault TrackerRoutes::nextFault(Route route) {
    std::lock_guard<std::mutex> lock(mutex_);
    const int i = static_cast<int>(route);
    const Fault f = faults_[i];
    // A count above zero runs down per draw: with times 2, the first two calls return the fault
    // and the third returns None. The call that reaches zero still returns the fault, as f was
    // copied first.
    if (f != Fault::None && faultTimes_[i] > 0 && --faultTimes_[i] == 0) faults_[i] = Fault::None;
    return f;
}

// Replaces the route's earlier fault and count. With times zero or below, the fault stays until
// the next setFault.
void TrackerRoutes::setFault(Route route, Fault fault, int times) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_[static_cast<int>(route)] = fault;
    faultTimes_[static_cast<int>(route)] = times;
}

void TrackerRoutes::setSlowSeconds(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    slowSeconds_ = seconds;
}

// Passing a nil string brings back the answer from the data file.
void TrackerRoutes::setStrategyAnswer(const String& json) {
    std::lock_guard<std::mutex> lock(mutex_);
    strategyAnswer_ = json;
}

void TrackerRoutes::note(const String& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    log_.push_back(line);
}

std::vector<TrackerRoutes::Upload> TrackerRoutes::uploads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return uploads_;
}

// Refused uploads sit in the same list, so the taken flag decides what counts.
long TrackerRoutes::takenEvents(Route route) const {
    std::lock_guard<std::mutex> lock(mutex_);
    long n = 0;
    for (const auto& u : uploads_)
        if (u.route == route && u.taken) n += u.events;
    return n;
}

long TrackerRoutes::takenSessions() const {
    std::lock_guard<std::mutex> lock(mutex_);
    long n = 0;
    for (const auto& u : uploads_)
        if (u.route == Route::MobileStat && u.taken) n += u.sessions;
    return n;
}

long TrackerRoutes::strategyRequests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return strategyRequests_;
}

String TrackerRoutes::lastStrategyUserAgent() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lastUa_;
}

std::vector<String> TrackerRoutes::log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
}

}  // namespace sandbox
