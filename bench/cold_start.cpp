// Cold start to the main manager, in process: the demo host's start (the phone and the app from
// its profile, their session), the SDK's registration, the main manager made
// (`QXWalletSDKMainManager::getInstance()`) and the end of that first turn of the main run loop
// (with the writes it makes), on the state of an app launched before, as a user's next launch is.
// Against it, the platform's start alone (the same start, no SDK). The session's end is outside
// the timed part on both sides. Also counts the fsync calls of the timed part, and times the
// app's first launch on new phones.
//
// Usage: bench_cold_start [--rounds N]
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <px/base/Format.h>
#include <px/dispatch/RunLoop.h>
#include <px/system/HostStart.h>
#include <px/system/Session.h>

#include <qxwallet/QXWallet.h>
#include <qxwallet/QXWalletSDKMainManager.h>

#include "BenchHarness.h"

namespace {
std::atomic<int> gSyncCalls{0};
}

// The process's fsync calls, counted, then made by the C library.
extern "C" int fsync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fsync"));
    gSyncCalls.fetch_add(1);
    return real(fd);
}
extern "C" int fdatasync(int fd) {
    static auto real = reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fdatasync"));
    gSyncCalls.fetch_add(1);
    return real(fd);
}

namespace qb = qxw::bench;
using clock_type = std::chrono::steady_clock;

int main(int argc, char** argv) {
    const int rounds = qb::roundsFromArgs(argc, argv, 21);
    qb::useResources();
    const px::String profile(qb::sourcePath("apps/demo-host/profile"));
    std::string templ = (std::filesystem::temp_directory_path() / "qxw-cold-start-XXXXXX").string();
    qb::check(::mkdtemp(templ.data()) != nullptr, "a state folder");
    const px::String state(templ);

    auto end = [] {
        if (auto s = px::system::Session::current()) s->end();
    };
    std::vector<int> syncs;
    int fresh = 0;
    px::String where = state;
    auto toMainManager = [&] {
        const int before = gSyncCalls.load();
        const auto t0 = clock_type::now();
        px::system::startHost(profile, where);
        qxw::registerAll();
        auto manager = qxw::QXWalletSDKMainManager::getInstance();
        px::dispatch::RunLoop::drain();  // the end of the first turn, with what it writes
        const auto t1 = clock_type::now();
        syncs.push_back(gSyncCalls.load() - before);
        qb::check(manager != nullptr, "the main manager");
        end();
        return std::chrono::duration<double>(t1 - t0).count();
    };
    auto platformAlone = [&] {
        const auto t0 = clock_type::now();
        px::system::startHost(profile, state);
        px::dispatch::RunLoop::drain();
        const auto t1 = clock_type::now();
        end();
        return std::chrono::duration<double>(t1 - t0).count();
    };
    // The app's first launch on this phone (its files made), then the measured ones.
    toMainManager();
    platformAlone();
    syncs.clear();
    const auto c = qb::compareTimed("cold start to the main manager / the platform's start alone", rounds,
                                    toMainManager, platformAlone);
    std::printf("fsyncs before the main manager is ready: %d (median of %zu launches)\n",
                int(qb::median(std::vector<double>(syncs.begin(), syncs.end()))), syncs.size());
    qb::print(c, "ms");

    // The app's first launch, each on a new phone of its own (the device's key, the first
    // keychain and user-default writes).
    syncs.clear();
    std::vector<double> firsts;
    for (int r = 0; r < rounds; ++r) {
        where = state + px::format("/first-%d", fresh++);
        firsts.push_back(toMainManager());
    }
    std::printf("first launch on a new phone to the main manager: %.2f ms (median of %d), fsyncs %d\n",
                1e3 * qb::median(firsts), rounds, int(qb::median(std::vector<double>(syncs.begin(), syncs.end()))));
    std::error_code ec;
    std::filesystem::remove_all(templ, ec);
    return 0;
}
