#pragma once
#include <functional>
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>

namespace px::dispatch {

class Queue;
using QueueRef = std::shared_ptr<Queue>;
using Block = std::function<void()>;

enum class Priority { High, Default, Low, Background };

// A dispatch queue: the main queue (runs on the main thread when it pumps),
// serial queues (one task at a time, FIFO) and concurrent queues (tasks run
// at once on a shared, growing thread pool).
class Queue : public Object {
public:
    enum class Kind { Main, Serial, Concurrent };

    static QueueRef main();
    static QueueRef global(Priority priority = Priority::Default);
    static QueueRef createSerial(const String& label);
    static QueueRef createConcurrent(const String& label);
    // The queue running the calling code: the main queue on the main thread
    // outside any other queue; nullptr on a thread no queue owns.
    static QueueRef current();
    static String currentLabel();  // "" when no queue

    void async(Block fn);
    // Runs fn and waits for it. On the main queue from the main thread, and
    // on a serial queue from its own task, fn runs inline (no deadlock).
    void sync(Block fn);
    // Runs fn on this queue after the given seconds on the clock in use.
    void after(double seconds, Block fn);

    const String& label() const { return label_; }
    Kind kind() const { return kind_; }
    bool isMain() const { return kind_ == Kind::Main; }
    String className() const override;

    struct State;  // implementation detail
    ~Queue() override;

protected:
    Queue(Kind kind, String label);

private:
    friend struct Scheduler;
    Kind kind_;
    String label_;
    std::unique_ptr<State> state_;
};

// The main thread is the thread that first used dispatch (or last called
// setMainThread(), e.g. when a session starts).
bool isMainThread();
void setMainThread();

// Entry points that must run on the main thread (the SDK's host entries, its network client's
// sends, screen callbacks) say so with PX_REQUIRE_MAIN_THREAD("name"). In debug and test builds
// (the dispatch library built with QXW_MAIN_THREAD_CHECKS) a call from another thread prints the
// entry's name and aborts; otherwise the check does nothing.
void requireMainThread(const char* what);
// Whether requireMainThread checks (the build's choice).
bool mainThreadChecksEnabled();
#define PX_REQUIRE_MAIN_THREAD(what) ::px::dispatch::requireMainThread(what)

}  // namespace px::dispatch
