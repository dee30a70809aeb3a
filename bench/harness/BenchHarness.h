#pragma once
// What every benchmark here shares: finding the files it needs wherever it is run from, failing
// loudly when a side fails or the two sides disagree, and timing ours against the raw side in
// interleaved rounds whose order flips each round, reported as the median of per-round ratios.
//
// A benchmark's ratio lines read
//   ratio <what>: <median of per-round ratios> (ours <median> / raw <median> per call, <n> rounds,
//   ratios <low>-<high>, <who> first in even rounds)
// and a failed check ends the program with "FAILED: ..." on stderr and exit status 1.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qxw::bench {

// Ends the program: "FAILED: <what>" on stderr, exit status 1.
[[noreturn]] void fail(std::string_view what);
// fail(what) unless `ok`.
void check(bool ok, std::string_view what);
// Fails unless both sides made the same bytes (the first difference is named).
void checkSame(std::string_view what, std::string_view ours, std::string_view raw);

// The source tree's root: the folder the build was configured from when it still holds
// this harness, else the folder two levels above the executable's (build/bench/x). Fails when
// neither is one.
const std::string& sourceRoot();
// A file or folder of the source tree (e.g. "apps/demo-host/profile"); fails when missing.
std::string sourcePath(std::string_view relative);
// The SDK's resource folder (the one holding TulvanWallet_Portal.bundle): QXW_RESOURCES_DIR when
// set (made absolute), else the source tree's resources/. Sets QXW_RESOURCES_DIR to that
// absolute path, so that the SDK finds it from any working folder. Fails when it does not hold
// the bundle.
const std::string& useResources();

// The command line's round count: "--rounds N" (or "--rounds=N"), else `fallback`. The argument
// is removed from argv so that other parsers do not see it.
int roundsFromArgs(int& argc, char** argv, int fallback);

struct Comparison {
    std::string what;
    int rounds = 0;
    double ratio = 0;          // median of the per-round ratios ours / raw
    double low = 0, high = 0;  // the smallest and largest per-round ratio
    double ours = 0, raw = 0;  // median seconds per call
};

// Runs `rounds` rounds; each round times a batch of `batch` calls of each side, ours first in
// even rounds and raw first in odd ones. The sides are called once each before the first
// round (warm-up; the caller checks their output before calling this).
Comparison compare(std::string_view what, int rounds, int batch, const std::function<void()>& ours,
                   const std::function<void()>& raw);

// The same for sides whose run is timed by themselves: each returns the seconds of one run
// (e.g. a payment timed without its housekeeping) and fails loudly itself.
Comparison compareTimed(std::string_view what, int rounds, const std::function<double()>& ours,
                        const std::function<double()>& raw);

// Prints the ratio line of `c`; `unit` scales the per-call times ("ms" or "us").
void print(const Comparison& c, std::string_view unit = "us");

double median(std::vector<double> v);

}  // namespace qxw::bench
