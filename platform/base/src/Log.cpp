/*
 * Sends log messages to a sink the host can replace, or to stderr when none is set, and derives a
 * module tag from a source path. A message has to pass the level threshold first, then goes to the
 * current sink, with the module name if that sink's form takes one. The sink is shared state
 * behind one mutex, while the threshold is an atomic that is read without that lock. The path
 * lookup uses none of this state.
 */
#include <px/base/Log.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <variant>

namespace px::log {

namespace {
// This static and the two below are created on first use, so logging works even from another
// file's static initialiser.
std::mutex& mu() {
    static std::mutex m;
    return m;
}
// The host's sink, in the form it gave (none: the default stderr writer).
using AnySink = std::variant<std::monostate, Sink, TaggedSink>;
AnySink& sink() {
    static AnySink s;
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
    if (s) sink() = std::move(s);
    else sink() = std::monostate{};
}
void setSink(TaggedSink s) {
    std::lock_guard<std::mutex> g(mu());
    if (s) sink() = std::move(s);
    else sink() = std::monostate{};
}
void resetSink() {
    std::lock_guard<std::mutex> g(mu());
    sink() = std::monostate{};
}
void setLevel(Level l) { minimum() = int(l); }
Level level() { return Level(minimum().load()); }

void write(Level l, const String& message) { write(l, std::string_view(), message); }

void write(Level l, std::string_view module, const String& message) {
    if (int(l) < minimum() || l == Level::Off) return;
    // The sink is copied under the lock and called after the lock is released, so a sink may
    // itself log or call setSink without deadlock. A sink that was just replaced can therefore
    // still get a message from a write that copied it earlier.
    AnySink s;
    {
        std::lock_guard<std::mutex> g(mu());
        s = sink();
    }
    if (auto* plain = std::get_if<Sink>(&s)) (*plain)(l, message);
    else if (auto* tagged = std::get_if<TaggedSink>(&s)) (*tagged)(l, module, message);
    else if (module.empty()) std::fprintf(stderr, "[%s] %s\n", name(l), message.c_str());
    else std::fprintf(stderr, "[%s] %.*s: %s\n", name(l), int(module.size()), module.data(), message.c_str());
}

std::string_view moduleOfFile(std::string_view file) {
    // The SDK's modules and the platform's targets, by folder; a path may be absolute or
    // relative to a build folder, so each is found by its folder pattern, the last one in the path.
    static constexpr std::array<std::string_view, 12> kModules = {
        "foundation", "appconnection", "appearance", "security",   "commonlogic", "fingerprint",
        "commonui",   "safepay",       "portal",     "accountlib", "loginpass",   "tracker"};
    static constexpr std::array<std::string_view, 10> kTargets = {"base",    "dispatch", "rt",     "crypto", "system",
                                                                  "storage", "net",      "device", "ui",     "testing"};
    static constexpr std::array<std::string_view, 10> kTargetTags = {"px.base",   "px.dispatch", "px.rt",  "px.crypto",
                                                                     "px.system", "px.storage",  "px.net", "px.device",
                                                                     "px.ui",     "px.testing"};
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 2> kApps = {
        {{"apps/sandbox-server/", "sandbox"}, {"apps/demo-host/", "demo-host"}}};
    // Whether `pattern` starts the path or follows a "/" in it, at its last such place.
    auto lastAt = [&](const std::string& pattern) -> std::size_t {
        // A match at 0 ends the search, since at - 1 would wrap. In "myapps/demo-host/a.cpp" the
        // match at 2 follows a "y", so it is passed over.
        for (std::size_t at = file.rfind(pattern); at != std::string_view::npos;
             at = at == 0 ? std::string_view::npos : file.rfind(pattern, at - 1))
            if (at == 0 || file[at - 1] == '/') return at;
        return std::string_view::npos;
    };
    std::string_view tag;
    std::size_t best = std::string_view::npos;
    // The match furthest right wins: in "/work/src/portal/platform/net/src/a.cpp" px.net at 17
    // beats portal at 6.
    auto consider = [&](std::size_t at, std::string_view t) {
        if (at != std::string_view::npos && (best == std::string_view::npos || at > best)) {
            best = at;
            tag = t;
        }
    };
    // Folder and tag are paired by index, so both arrays must keep the same order.
    for (std::size_t i = 0; i < kTargets.size(); ++i) {
        const std::string folder = "platform/" + std::string(kTargets[i]) + "/";
        consider(lastAt(folder + "src/"), kTargetTags[i]);
        consider(lastAt(folder + "include/"), kTargetTags[i]);
    }
    for (std::string_view m : kModules) consider(lastAt("src/" + std::string(m) + "/"), m);
    for (const auto& [folder, t] : kApps) consider(lastAt(std::string(folder)), t);
    // Empty when no pattern matched; otherwise a view of a string literal, so it outlives the path
    // passed in.
    return tag;
}

}  // namespace px::log
