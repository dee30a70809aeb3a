// The analytics tracker's cost on the SDK's own calls: a hook point with no hook installed
// against a plain call, and one click recorded by the first generation from the hook to its
// store's list (the file write is coalesced and runs later on the main queue).
#include <benchmark/benchmark.h>

#include <px/rt/ClassRegistry.h>
#include <px/rt/Hooks.h>
#include <px/testing/TestSession.h>

#include "foundation/Utils/Context/QXWalletContext.h"
#include "qxwallet/QXWallet.h"
#include "tracker/Service/QXWalletTrackerImpl.h"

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

void BM_PlainCall(benchmark::State& state) {
    auto probe = BenchProbe::create();
    for (auto _ : state) probe->plain(1);
}
BENCHMARK(BM_PlainCall);

void BM_HookPointWithoutHook(benchmark::State& state) {
    px::testing::TestSession session;
    qxw::registerAll();
    registerProbe();
    auto probe = BenchProbe::create();
    for (auto _ : state) probe->hooked(1);
}
BENCHMARK(BM_HookPointWithoutHook);

void BM_ClickFromHookToList(benchmark::State& state) {
    px::testing::TestSession session;
    qxw::registerAll();
    registerProbe();
    qxw::QXWalletContextGet();
    auto tracker = qxw::QXWalletTrackerImpl::sharedManager();
    if (!session.runUntil([&] { return tracker->started(); }) || !tracker->trackerManager()) {
        state.SkipWithError("the tracker did not start (is QXW_RESOURCES_DIR set?)");
        return;
    }
    tracker->hookByConfig(
        px::Value(px::Dictionary{{"Class", "BenchProbe"}, {"Selector", "tapped:"}, {"eventId", "benchTap"}}));
    auto store = tracker->trackerManager();
    auto probe = BenchProbe::create();
    // The clicks happen on a page being shown.
    const px::Value screen(px::ObjectRef(BenchProbe::create()));
    tracker->initViewController(screen);
    tracker->willPresentViewController(screen);
    tracker->didPresentViewController(screen);
    for (auto _ : state) probe->tapped(1);
    state.counters["kept"] = static_cast<double>(store->events().size());
}
// A fixed count of clicks keeps the list below its bound, so every click is appended.
BENCHMARK(BM_ClickFromHookToList)->Iterations(2000)->Repetitions(20)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
