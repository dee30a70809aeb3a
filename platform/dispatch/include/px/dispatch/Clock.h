#pragma once
#include <limits>

namespace px::dispatch {

// A timeout meaning "wait as long as it takes".
inline constexpr double kForever = std::numeric_limits<double>::infinity();

// The one clock behind Date::now(), every timer, every delay and every timed
// wait. Real by default; tests switch to the mock clock, which moves only when
// the main thread pumps the run loop and nothing else is runnable (see
// RunLoop.h), or by an explicit advance().
class Clock {
public:
    // Switches to mock time starting at the given seconds since 1970.
    static void useMock(double startSeconds1970 = 1767225600.0 /* 2026-01-01 */);
    static void useReal();
    static bool isMock();
    // Seconds since 1970 on the clock in use.
    static double now();
    // Mock only: moves the clock forward at once, releasing every timer and
    // delay that falls due on the way (in due order; a repeating timer passed
    // over several times fires once, as after a device sleep). Negative or
    // real-mode calls are ignored.
    static void advance(double seconds);
};

}  // namespace px::dispatch
