/*
 * Pairs two timed sides round by round and reduces the pairs to a median ratio, and finds the
 * source tree and resource folder the programs need. compare warms both sides up, wraps them in
 * batch timers and hands them to compareTimed, which alternates their order and passes the samples
 * to summarize; print formats the outcome. The two folder lookups run once per process and keep
 * their answer. Failed checks go through fail, which exits the process, so callers get no error to
 * handle.
 */
#include "BenchHarness.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace qxw::bench {

namespace fs = std::filesystem;

void fail(std::string_view what) {
    // Flushing first puts results already printed ahead of the failure message when both streams
    // share one output.
    std::fflush(stdout);
    std::fprintf(stderr, "FAILED: %.*s\n", int(what.size()), what.data());
    std::exit(1);
}

void check(bool ok, std::string_view what) {
    if (!ok) fail(what);
}

void checkSame(std::string_view what, std::string_view ours, std::string_view raw) {
    if (ours == raw) return;
    // The four-iterator form stops at the shorter side, so "abc" against "abcd" reports byte 3.
    const auto at = std::mismatch(ours.begin(), ours.end(), raw.begin(), raw.end());
    const std::size_t offset = std::size_t(at.first - ours.begin());
    fail(std::string(what) + ": the two sides differ (ours " + std::to_string(ours.size()) + " bytes, raw " +
         std::to_string(raw.size()) + " bytes, first difference at byte " + std::to_string(offset) + ")");
}

namespace {

// An empty path is refused because the lookup would then be relative to the working folder; a file
// system error counts as no match instead of throwing.
bool isSourceRoot(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::exists(p / "bench" / "harness" / "BenchHarness.h", ec);
}

}  // namespace

const std::string& sourceRoot() {
    static const std::string root = [] {
        if (isSourceRoot(QXW_SOURCE_DIR)) return fs::path(QXW_SOURCE_DIR).lexically_normal().string();
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec) {
            // Climbs from the executable's folder through each parent, so the depth of the build
            // folder does not matter; the file system's root itself is not tried.
            for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
                if (isSourceRoot(p)) return p.string();
        }
        fail("the source tree was not found (neither " QXW_SOURCE_DIR " nor a folder above the executable)");
    }();
    return root;
}

std::string sourcePath(std::string_view relative) {
    const fs::path p = fs::path(sourceRoot()) / relative;
    std::error_code ec;
    check(fs::exists(p, ec), "the source tree has no " + p.string());
    return p.string();
}

const std::string& useResources() {
    static const std::string dir = [] {
        std::error_code ec;
        fs::path d;
        if (const char* env = std::getenv("QXW_RESOURCES_DIR"); env && *env) d = fs::absolute(env, ec);
        else d = fs::path(sourceRoot()) / "resources";
        d = d.lexically_normal();
        check(fs::is_directory(d / "TulvanWallet_Portal.bundle", ec),
              "the SDK's resource folder " + d.string() + " does not hold TulvanWallet_Portal.bundle (set " +
                  "QXW_RESOURCES_DIR)");
        ::setenv("QXW_RESOURCES_DIR", d.c_str(), 1);
        return d.string();
    }();
    return dir;
}

int roundsFromArgs(int& argc, char** argv, int fallback) {
    int rounds = fallback;
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        int take = 0;
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) value = argv[i + 1], take = 2;
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0) value = argv[i] + 9, take = 1;
        if (!value) continue;
        rounds = std::atoi(value);
        // atoi gives 0 for text that is not a number, so that ends here too.
        check(rounds > 0, "--rounds takes a positive count");
        // Shifts the rest down, the closing null pointer included: {x, --rounds, 5, -v} becomes
        // {x, -v} and argc goes from 4 to 2.
        for (int j = i; j + take <= argc; ++j) argv[j] = argv[j + take];
        argc -= take;
        break;
    }
    return rounds;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

namespace {

Comparison summarize(std::string_view what, const std::vector<double>& ours, const std::vector<double>& raw) {
    Comparison c;
    c.what = std::string(what);
    c.rounds = int(ours.size());
    std::vector<double> ratios;
    // Index i must be the same round on both sides. With ours {2, 6, 3} and raw {1, 2, 3} the
    // ratios are 2, 3, 1 and their median is 2, whereas the medians' quotient would be 3/2.
    for (std::size_t i = 0; i < ours.size(); ++i) {
        check(raw[i] > 0 && ours[i] > 0, c.what + ": a round took no measurable time");
        ratios.push_back(ours[i] / raw[i]);
    }
    c.ratio = median(ratios);
    c.low = *std::min_element(ratios.begin(), ratios.end());
    c.high = *std::max_element(ratios.begin(), ratios.end());
    c.ours = median(ours);
    c.raw = median(raw);
    return c;
}

}  // namespace

Comparison compareTimed(std::string_view what, int rounds, const std::function<double()>& ours,
                        const std::function<double()>& raw) {
    check(rounds > 0, "no rounds");
    std::vector<double> o, r;
    // There is no warm-up here: a side that relies on the other having run needs that done by the
    // caller, since odd rounds start with raw.
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            o.push_back(ours());
            r.push_back(raw());
        } else {
            r.push_back(raw());
            o.push_back(ours());
        }
    }
    return summarize(what, o, r);
}

Comparison compare(std::string_view what, int rounds, int batch, const std::function<void()>& ours,
                   const std::function<void()>& raw) {
    check(batch > 0, "no calls per batch");
    using clock = std::chrono::steady_clock;
    auto timed = [batch](const std::function<void()>& side) {
        // Holds a reference to the caller's function, which stays valid because compareTimed
        // finishes before compare returns.
        return [batch, &side] {
            const auto t0 = clock::now();
            for (int i = 0; i < batch; ++i) side();
            return std::chrono::duration<double>(clock::now() - t0).count() / batch;
        };
    };
    ours();
    raw();
    return compareTimed(what, rounds, timed(ours), timed(raw));
}

namespace {

std::string amount(double seconds, std::string_view unit) {
    const double scale = unit == "ms" ? 1e3 : unit == "ns" ? 1e9 : 1e6;
    const double v = seconds * scale;
    char text[64];
    // Keeps about three digits: 0.0123456 s in "ms" prints as "12.3 ms", 0.00025 s in "us" as "250
    // µs".
    std::snprintf(text, sizeof text,
                  v >= 100  ? "%.0f %s"
                  : v >= 10 ? "%.1f %s"
                            : "%.2f %s",
                  v, unit == "us" ? "µs" : std::string(unit).c_str());
    return text;
}

}  // namespace

void print(const Comparison& c, std::string_view unit) {
    std::printf(
        "ratio %s: %.3f (ours %s / raw %s per call, median of %d rounds, ratios %.3f-%.3f, "
        "order flipped each round)\n",
        c.what.c_str(), c.ratio, amount(c.ours, unit).c_str(), amount(c.raw, unit).c_str(), c.rounds, c.low, c.high);
    std::fflush(stdout);
}

}  // namespace qxw::bench
