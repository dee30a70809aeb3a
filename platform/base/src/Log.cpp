#include <px/base/Log.h>

#include <atomic>
#include <cstdio>
#include <mutex>

namespace px::log {

namespace {
std::mutex& mu() {
    static std::mutex m;
    return m;
}
Sink& sink() {
    static Sink s;
    return s;
}
std::atomic<int>& minimum() {
    static std::atomic<int> l{int(Level::Info)};
    return l;
}
const char* name(Level l) {
    switch (l) {
    case Level::Debug:
        return "debug";
    case Level::Info:
        return "info";
    case Level::Warning:
        return "warning";
    case Level::Error:
        return "error";
    default:
        return "";
    }
}
}  // namespace

void setSink(Sink s) {
    std::lock_guard<std::mutex> g(mu());
    sink() = std::move(s);
}
void resetSink() { setSink(nullptr); }
void setLevel(Level l) { minimum() = int(l); }
Level level() { return Level(minimum().load()); }

void write(Level l, const String& message) {
    if (int(l) < minimum() || l == Level::Off) return;
    Sink s;
    {
        std::lock_guard<std::mutex> g(mu());
        s = sink();
    }
    if (s) s(l, message);
    else std::fprintf(stderr, "[%s] %s\n", name(l), message.c_str());
}

}  // namespace px::log
