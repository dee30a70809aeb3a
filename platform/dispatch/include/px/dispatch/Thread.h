#pragma once
#include <memory>

#include <px/base/Date.h>
#include <px/dispatch/Queue.h>

namespace px::dispatch {

// Runs fn on a new background thread. Like a queue task it counts as work in
// flight for the mock clock.
void detachNewThread(Block fn);

// Marks work that runs outside dispatch (a transfer on a library's own
// thread, a child process) as in flight for the mock clock until the token
// is dropped, so the clock waits for it as for a queue task.
std::shared_ptr<void> markInFlight();

// Blocks the calling thread for the given seconds on the clock in use. This
// is a dispatch wait: under the mock clock the sleeper does not hold the clock
// back, and it wakes when mock time reaches its end (a main-thread sleeper
// moves the clock itself when nothing else can run).
void sleepForTimeInterval(double seconds);
void sleepUntilDate(const Date& date);

}  // namespace px::dispatch
