#pragma once
#include <compare>
#include <functional>

#include <px/base/Fwd.h>

namespace px {

// Seconds between 1970-01-01 and 2001-01-01 (the platform's reference date).
inline constexpr double kTimeIntervalSince1970ToReference = 978307200.0;

// A point in time: seconds since 1970 (UTC) as a double.
class Date {
public:
    Date() = default;   // the 1970 epoch
    static Date now();  // the session clock (mock under test)
    static Date dateWithTimeIntervalSince1970(double s) { return Date(s); }
    static Date dateWithTimeIntervalSinceNow(double s) { return Date(now().t_ + s); }
    static Date distantFuture() { return Date(64092211200.0); }
    static Date distantPast() { return Date(-62135769600.0); }

    double timeIntervalSince1970() const { return t_; }
    double timeIntervalSinceReferenceDate() const { return t_ - kTimeIntervalSince1970ToReference; }
    double timeIntervalSinceNow() const { return t_ - now().t_; }
    double timeIntervalSinceDate(const Date& d) const { return t_ - d.t_; }
    Date dateByAddingTimeInterval(double s) const { return Date(t_ + s); }
    // "2001-01-01 00:00:00 +0000" as the platform describes a date.
    String description() const;

    friend bool operator==(const Date&, const Date&) = default;
    friend auto operator<=>(const Date&, const Date&) = default;

private:
    explicit Date(double t) : t_(t) {}
    double t_ = 0;
};

// The one clock behind Date::now(), timers and delays. The dispatch layer
// installs its clock (real or mock); until then the system clock serves.
namespace clock {
using Source = std::function<double()>;  // seconds since 1970
void setSource(Source s);
double now();
double systemNow();
}  // namespace clock

}  // namespace px
