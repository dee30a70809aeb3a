/*
 * Supplies the current time from a replaceable source, or from the system clock when none is set,
 * and prints dates in UTC.
 */
#include <px/base/Date.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include <px/base/String.h>

namespace px {

namespace clock {
namespace {
std::mutex& mu() {
    static std::mutex m;
    return m;
}
Source& source() {
    static Source s;
    return s;
}
}  // namespace

double systemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

void setSource(Source s) {
    std::lock_guard<std::mutex> lock(mu());
    source() = std::move(s);
}

double now() {
    Source s;
    {
        // The source is copied under the lock and called after its release, so it may itself call
        // setSource() without deadlock.
        std::lock_guard<std::mutex> lock(mu());
        s = source();
    }
    return s ? s() : systemNow();
}
}  // namespace clock

Date Date::now() { return Date(clock::now()); }

String Date::description() const {
    // floor keeps times before 1970 in the right second: -0.5 becomes -1, not 0.
    std::time_t t = static_cast<std::time_t>(std::floor(t_));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S +0000", &tm);
    return String(buf);
}

}  // namespace px
