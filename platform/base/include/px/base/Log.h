#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

#include <px/base/Format.h>

namespace px::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// Where log lines go; the default writes "[level] module: message" (or "[level] message" for an
// untagged line) to stderr. The host may install its own, in either form: the second also gets
// each line's module tag, the SDK library whose source wrote it ("portal", "safepay", "tracker",
// ..., "px.net" and the like for the platform's targets), "" for a line from anywhere else (the
// host's own code, a test). A sink may be called from any thread.
using Sink = std::function<void(Level, const String& message)>;
using TaggedSink = std::function<void(Level, std::string_view module, const String& message)>;
void setSink(Sink sink);
void setSink(TaggedSink sink);
void resetSink();
void setLevel(Level minimum);
Level level();
void write(Level level, const String& message);
void write(Level level, std::string_view module, const String& message);

// The module tag of a source file of this tree: "src/<module>/..." gives "<module>",
// "platform/<target>/src/..." gives "px.<target>", "apps/<app>/..." gives "<app>"; any other
// file gives "".
std::string_view moduleOfFile(std::string_view file);

// Where a line was written. Compilers whose library has no std::source_location (clang before 15
// with libstdc++, which the fuzz build uses) get the caller's file from the builtin the library's
// own type is made of.
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
struct SourceLocation {
    static constexpr SourceLocation current(const char* file = __builtin_FILE()) noexcept {
        SourceLocation l;
        l.file_ = file;
        return l;
    }
    constexpr const char* file_name() const noexcept { return file_; }

private:
    const char* file_ = "";
};
#endif

// A line's format and where it was written (the caller's source file, for the module tag).
struct Line {
    String text;
    SourceLocation where;
    Line(const char* t, SourceLocation w = SourceLocation::current()) : text(t), where(w) {}
    Line(const String& t, SourceLocation w = SourceLocation::current()) : text(t), where(w) {}
    Line(const std::string& t, SourceLocation w = SourceLocation::current()) : text(t), where(w) {}
};

template <class... A>
void debug(const Line& fmt, const A&... a) {
    if (level() <= Level::Debug) write(Level::Debug, moduleOfFile(fmt.where.file_name()), format(fmt.text, a...));
}
template <class... A>
void info(const Line& fmt, const A&... a) {
    if (level() <= Level::Info) write(Level::Info, moduleOfFile(fmt.where.file_name()), format(fmt.text, a...));
}
template <class... A>
void warning(const Line& fmt, const A&... a) {
    if (level() <= Level::Warning) write(Level::Warning, moduleOfFile(fmt.where.file_name()), format(fmt.text, a...));
}
template <class... A>
void error(const Line& fmt, const A&... a) {
    if (level() <= Level::Error) write(Level::Error, moduleOfFile(fmt.where.file_name()), format(fmt.text, a...));
}

}  // namespace px::log
