// Pages whose scripts run: a 20 KB page with its scripts loaded into the script engine (gumbo
// parse, DOM built in a fresh capped heap, scripts, onload) against the raw libraries doing the
// parse and running the same scripts in a bare heap; and one bridge round trip (a command queued
// by the page, fetched as JSON, answered through callbackSuccess) against the same evaluations
// in a bare heap. Links: px_ui, libduktape, libgumbo, Google Benchmark.
#include <benchmark/benchmark.h>
#include <duktape.h>
#include <gumbo.h>

#include <string>

#include <px/base/Json.h>
#include <px/dispatch/RunLoop.h>
#include <px/testing/TestSession.h>
#include <px/ui/ScriptPageEngine.h>

namespace {

const char* const kBridgeScript = R"JS(
(function () {
    var queue = [], handlers = {}, nextId = 1;
    window.kiru_bridge = {
        invoke: function (command, params, onSuccess) {
            var id = nextId++;
            handlers[id] = onSuccess;
            queue.push(command + '/' + JSON.stringify(params || {}) + '/' + id);
            return id;
        },
        fetchNativeCommands: function () { var out = JSON.stringify(queue); queue = []; return out; },
        callbackSuccess: function (id, result) { var h = handlers[id]; delete handlers[id]; if (h) h(result); }
    };
})();
)JS";

const char* const kPageScript = R"JS(
var rows = document.getElementsByTagName('tr'), total = 0;
for (var i = 0; i < rows.length; i++) total += rows[i].childNodes.length;
document.getElementById('summary').textContent = rows.length + ' rows, ' + total + ' cells';
window.onload = function () { document.title = 'Loaded ' + rows.length; };
)JS";

// About 20 KB: a table of accounts, a form, the bridge script and the page's own script.
const std::string& page() {
    static const std::string html = [] {
        std::string h = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Accounts</title><script>";
        h += kBridgeScript;
        h += "</script></head><body><h1>Accounts</h1><p id=\"summary\"></p><table>";
        for (int i = 0; h.size() < 19000; ++i)
            h += "<tr><td class=\"name\">account " + std::to_string(i) + "</td><td>alice" + std::to_string(i) +
                 "@sandbox.test</td><td><a href=\"/pages/account?id=" + std::to_string(i) + "\">open</a></td></tr>";
        h += "</table><form method=\"post\" action=\"/pages/signin\"><input id=\"name\" name=\"name\">"
             "<button type=\"submit\">Sign in</button></form><script>";
        h += kPageScript;
        h += "</script></body></html>";
        return h;
    }();
    return html;
}

px::testing::TestSession& session() {
    static auto* ts = new px::testing::TestSession();
    return *ts;
}

void BM_ScriptPage_Load(benchmark::State& state) {
    session();
    auto engine = px::ui::ScriptPageEngine::create();
    px::ui::PageModel model;
    model.url = "https://static.sandbox.test/pages/accounts.html";
    model.html = px::String(page());
    for (auto _ : state) {
        engine->setPage(model);
        px::dispatch::RunLoop::drain();
        if (engine->evaluate("document.title").str().rfind("Loaded", 0) != 0) state.SkipWithError("page did not load");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page().size()));
}
BENCHMARK(BM_ScriptPage_Load);

// An empty document: the engine's own cost per document (heap, DOM code, onload).
void BM_ScriptPage_EmptyDocument(benchmark::State& state) {
    session();
    auto engine = px::ui::ScriptPageEngine::create();
    px::ui::PageModel model;
    model.url = "https://static.sandbox.test/";
    model.html = px::String::empty();
    for (auto _ : state) {
        engine->setPage(model);
        px::dispatch::RunLoop::drain();
    }
}
BENCHMARK(BM_ScriptPage_EmptyDocument);

// The raw libraries: gumbo parses the page, a bare heap runs the bridge script and a script of
// the same size walking nothing (there is no DOM without ours).
void BM_RawGumboAndDuktape(benchmark::State& state) {
    for (auto _ : state) {
        GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, page().data(), page().size());
        duk_context* ctx = duk_create_heap_default();
        duk_peval_string_noresult(ctx, "var window = this;");
        duk_peval_string_noresult(ctx, kBridgeScript);
        duk_peval_string_noresult(ctx, "var total = 0; for (var i = 0; i < 250; i++) total += 3;");
        duk_destroy_heap(ctx);
        gumbo_destroy_output(&kGumboDefaultOptions, out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(page().size()));
}
BENCHMARK(BM_RawGumboAndDuktape);

const char* const kInvoke =
    "kiru_bridge.invoke('getAccountsInfo', {}, function (a) { window.last = a.accounts.length; })";
const char* const kFetch = "window.kiru_bridge.fetchNativeCommands()";

void BM_ScriptPage_BridgeRoundTrip(benchmark::State& state) {
    session();
    auto engine = px::ui::ScriptPageEngine::create();
    px::ui::PageModel model;
    model.url = "https://passport.sandbox.test/";
    model.html = px::String(std::string("<script>") + kBridgeScript + "</script>");
    engine->setPage(model);
    for (auto _ : state) {
        engine->evaluate(kInvoke);
        px::Value queue = px::JSONSerialization::JSONObjectWithString(engine->evaluate(kFetch));
        std::string command = queue[0].string().str();
        std::string id = command.substr(command.rfind('/') + 1);
        engine->evaluate(
            px::String("window.kiru_bridge.callbackSuccess(" + id + ", {\"errno\":\"0\",\"accounts\":[\"alice\"]})"));
        if (engine->evaluate("window.last").str() != "1") state.SkipWithError("no reply");
    }
}
BENCHMARK(BM_ScriptPage_BridgeRoundTrip);

void BM_RawDuktape_BridgeRoundTrip(benchmark::State& state) {
    duk_context* ctx = duk_create_heap_default();
    duk_peval_string_noresult(ctx, "var window = this;");
    duk_peval_string_noresult(ctx, kBridgeScript);
    for (auto _ : state) {
        duk_peval_string_noresult(ctx, kInvoke);
        duk_peval_string(ctx, kFetch);
        px::Value queue = px::JSONSerialization::JSONObjectWithString(px::String(duk_safe_to_string(ctx, -1)));
        duk_pop(ctx);
        std::string command = queue[0].string().str();
        std::string id = command.substr(command.rfind('/') + 1);
        std::string reply =
            "window.kiru_bridge.callbackSuccess(" + id + ", {\"errno\":\"0\",\"accounts\":[\"alice\"]})";
        duk_peval_string_noresult(ctx, reply.c_str());
        duk_peval_string(ctx, "window.last");
        benchmark::DoNotOptimize(duk_get_int(ctx, -1));
        duk_pop(ctx);
    }
    duk_destroy_heap(ctx);
}
BENCHMARK(BM_RawDuktape_BridgeRoundTrip);

}  // namespace

BENCHMARK_MAIN();
