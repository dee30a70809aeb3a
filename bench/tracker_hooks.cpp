// The analytics tracker's cost on the SDK's own calls: a hook point with no hook installed
// against a plain call, and one click recorded by the first generation from the hook to its
// store's list (the file write is coalesced and runs later on the main queue; absolute, Google
// Benchmark). The first pair runs interleaved through the bench harness, both sides checked to
// have done the same sum.
//
// Usage: bench_tracker_hooks [--rounds N] [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <px/rt/ClassRegistry.h>
#include <px/rt/Hooks.h>
#include <px/testing/TestSession.h>

#include "foundation/Utils/Context/QXWalletContext.h"
#include "qxwallet/QXWallet.h"
#include "tracker/Service/QXWalletTrackerImpl.h"

#include "BenchHarness.h"

namespace {

class BenchProbe : public px::Object {
    PX_CLASS("BenchProbe")
    static std::shared_ptr<BenchProbe> create() { return std::shared_ptr<BenchProbe>(new BenchProbe()); }
    __attribute__((noinline)) void plain(long v) { benchmark::DoNotOptimize(count += v); }
    __attribute__((noinline)) void hooked(long v) {
        PX_HOOK_POINT(this, kClassName, "hooked:", v);
        benchmark::DoNotOptimize(count += v);
    }
    __attribute__((noinline)) void tapped(long v) {
        PX_HOOK_POINT(this, kClassName, "tapped:", v);
        benchmark::DoNotOptimize(count += v);
    }
    long count = 0;

protected:
    BenchProbe() = default;
};

void registerProbe() {
    px::rt::ClassBuilder<BenchProbe>("NSObject").hookPoint("hooked:").hookPoint("tapped:").registerClass();
}

void compareHookPoint(int rounds) {
    namespace qb = qxw::bench;
    px::testing::TestSession session;
    qxw::registerAll();
    registerProbe();
    auto plain = BenchProbe::create(), hooked = BenchProbe::create();
    qb::print(qb::compare(
                  "a hook point with no hook installed / a plain call", rounds, 200000, [&] { hooked->hooked(1); },
                  [&] { plain->plain(1); }),
              "ns");
    qb::check(plain->count == hooked->count && plain->count > 0, "the hooked call did not run its body each time");
}

void BM_ClickFromHookToList(benchmark::State& state) {
    px::testing::TestSession session;
    qxw::registerAll();
    registerProbe();
    qxw::QXWalletContextGet();
    auto tracker = qxw::QXWalletTrackerImpl::sharedManager();
    qxw::bench::check(session.runUntil([&] { return tracker->started(); }) && tracker->trackerManager(),
                      "the tracker did not start");
    tracker->hookByConfig(
        px::Value(px::Dictionary{{"Class", "BenchProbe"}, {"Selector", "tapped:"}, {"eventId", "benchTap"}}));
    auto store = tracker->trackerManager();
    auto probe = BenchProbe::create();
    // The clicks happen on a page being shown.
    const px::Value screen(px::ObjectRef(BenchProbe::create()));
    tracker->initViewController(screen);
    tracker->willPresentViewController(screen);
    tracker->didPresentViewController(screen);
    const auto before = store->events().size();
    for (auto _ : state) probe->tapped(1);
    state.counters["kept"] = static_cast<double>(store->events().size());
    qxw::bench::check(store->events().size() == before + state.iterations(), "a click was not recorded");
}
// A fixed count of clicks keeps the list below its bound, so every click is appended.
BENCHMARK(BM_ClickFromHookToList)->Iterations(2000)->Repetitions(20)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    const int rounds = qxw::bench::roundsFromArgs(argc, argv, 21);
    qxw::bench::useResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    compareHookPoint(rounds);
    return 0;
}
