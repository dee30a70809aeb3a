// One bridge round trip through the account web view, as a page makes it: the page queues a
// command and signals with a "kiru://ready" navigation, the view fetches the queue with a
// script, dispatches the command to a plugin, and the plugin's reply script runs the page's
// callback. The page is an account page on the script engine; nothing goes over the network.
// Target: < 0.5 ms (absolute: there is no raw side). Links: qxwallet, px_testing, Google Benchmark.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <px/dispatch/RunLoop.h>
#include <sandbox/Server.h>
#include <px/testing/TestSession.h>
#include <px/ui/ScriptPageEngine.h>

#include "accountlib/Bridge/KIRUPlugin.h"
#include "accountlib/Bridge/KIRUWebView.h"

#include "BenchHarness.h"

namespace {

// An account page with the page side of the bridge the sandbox's pages use.
std::string accountPage() {
    return "<!DOCTYPE html><html><head><title>Bridge</title><script>" +
           sandbox::readFile(qxw::bench::sourcePath("apps/sandbox-server/data/pages/bridge.js")) +
           "</script></head><body><p>accounts</p></body></html>";
}

class EchoPlugin : public qxw::KIRUPlugin {
public:
    static std::shared_ptr<EchoPlugin> create() {
        auto p = std::shared_ptr<EchoPlugin>(new EchoPlugin());
        p->init();
        return p;
    }
    void init() override {
        addCommand("getAccountsInfo", [this](const qxw::KIRUInvokeCommandRef& c) {
            toCallBackSuccessCallBackId(px::Dictionary{{"errno", "0"}, {"accounts", px::Array{"alice_sbx"}}},
                                        c->callBackId);
        });
    }
};

void BM_AccountBridgeRoundTrip(benchmark::State& state) {
    px::testing::TestSession ts;
    auto web = qxw::KIRUWebView::create();
    web->setEngine(px::ui::ScriptPageEngine::create());
    web->addPlugin(EchoPlugin::create());
    web->loadHTMLString(px::String(accountPage()), px::String("https://passport.acct.sandbox.test/wp/accounts"));
    qxw::bench::check(px::dispatch::runUntil([&] { return !web->isLoading(); }, 10), "the page did not load");
    const px::String invoke =
        "window.last = 0; kiru_bridge.invoke('getAccountsInfo', {}, function (a) { window.last = a.accounts.length; })";
    for (auto _ : state) {
        web->stringByEvaluatingJavaScriptFromString(invoke);
        // The signal, the fetch and dispatch, then the reply script: each a turn of the main queue.
        while (px::dispatch::RunLoop::drain() > 0) {}
        qxw::bench::check(web->stringByEvaluatingJavaScriptFromString("window.last") == "1",
                          "the plugin's reply did not reach the page");
    }
}
BENCHMARK(BM_AccountBridgeRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qxw::bench::useResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
