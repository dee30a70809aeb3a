#pragma once
#include <functional>

#include <px/base/Format.h>

namespace px::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Where log lines go; the default writes to stderr. The host may install its own.
using Sink = std::function<void(Level, const String& message)>;
void setSink(Sink sink);
void resetSink();
void setLevel(Level minimum);
Level level();
void write(Level level, const String& message);

template <class... A>
void debug(const String& fmt, const A&... a) {
    if (level() <= Level::Debug) write(Level::Debug, format(fmt, a...));
}
template <class... A>
void info(const String& fmt, const A&... a) {
    if (level() <= Level::Info) write(Level::Info, format(fmt, a...));
}
template <class... A>
void warning(const String& fmt, const A&... a) {
    if (level() <= Level::Warning) write(Level::Warning, format(fmt, a...));
}
template <class... A>
void error(const String& fmt, const A&... a) {
    if (level() <= Level::Error) write(Level::Error, format(fmt, a...));
}

}  // namespace px::log
