// Pages whose scripts run: a 20 KB page with its scripts loaded into the script engine (gumbo
// parse, DOM built in a fresh capped heap, scripts, onload) against the raw libraries doing the
// parse and running the same scripts in a bare heap; and one bridge round trip (a command queued
// by the page, fetched as JSON, answered through callbackSuccess) against the same evaluations
// in a bare heap. Before timing, both sides must agree: the page's rows counted by its script
// (the title our onload sets) and by a walk of gumbo's tree, and the reply's account count.
//
// Usage: bench_script_page [--rounds N]
#include <benchmark/benchmark.h>
#include <duktape.h>
#include <gumbo.h>

#include <string>

#include <px/base/Json.h>
#include <px/dispatch/RunLoop.h>
#include <px/testing/TestSession.h>
#include <px/ui/ScriptPageEngine.h>

#include "BenchHarness.h"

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

namespace qb = qxw::bench;

std::size_t countRows(const GumboNode* node) {
    if (node->type != GUMBO_NODE_ELEMENT) return 0;
    std::size_t n = node->v.element.tag == GUMBO_TAG_TR ? 1 : 0;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) n += countRows(static_cast<const GumboNode*>(children.data[i]));
    return n;
}

// Our engine: the page parsed, its DOM built, its scripts and onload run; answers the title.
std::string loadPage(const px::ui::ScriptPageEngineRef& engine, const px::ui::PageModel& model) {
    engine->setPage(model);
    px::dispatch::RunLoop::drain();
    return engine->evaluate("document.title").str();
}

// The raw libraries: gumbo parses the page, a bare heap runs the bridge script and a script of
// the same size walking nothing (there is no DOM without ours); answers the rows gumbo found.
std::size_t rawLoad() {
    GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, page().data(), page().size());
    duk_context* ctx = duk_create_heap_default();
    duk_peval_string_noresult(ctx, "var window = this;");
    duk_peval_string_noresult(ctx, kBridgeScript);
    duk_peval_string_noresult(ctx, "var total = 0; for (var i = 0; i < 250; i++) total += 3;");
    duk_destroy_heap(ctx);
    const std::size_t rows = countRows(out->root);
    gumbo_destroy_output(&kGumboDefaultOptions, out);
    return rows;
}

const char* const kInvoke =
    "kiru_bridge.invoke('getAccountsInfo', {}, function (a) { window.last = a.accounts.length; })";
const char* const kFetch = "window.kiru_bridge.fetchNativeCommands()";

std::string bridgeRoundTrip(const px::ui::ScriptPageEngineRef& engine) {
    engine->evaluate(kInvoke);
    px::Value queue = px::JSONSerialization::JSONObjectWithString(engine->evaluate(kFetch));
    std::string command = queue[0].string().str();
    std::string id = command.substr(command.rfind('/') + 1);
    engine->evaluate(
        px::String("window.kiru_bridge.callbackSuccess(" + id + ", {\"errno\":\"0\",\"accounts\":[\"alice\"]})"));
    return engine->evaluate("window.last").str();
}

std::string rawBridgeRoundTrip(duk_context* ctx) {
    duk_peval_string_noresult(ctx, kInvoke);
    duk_peval_string(ctx, kFetch);
    px::Value queue = px::JSONSerialization::JSONObjectWithString(px::String(duk_safe_to_string(ctx, -1)));
    duk_pop(ctx);
    std::string command = queue[0].string().str();
    std::string id = command.substr(command.rfind('/') + 1);
    std::string reply = "window.kiru_bridge.callbackSuccess(" + id + ", {\"errno\":\"0\",\"accounts\":[\"alice\"]})";
    duk_peval_string_noresult(ctx, reply.c_str());
    duk_peval_string(ctx, "window.last");
    std::string last = duk_safe_to_string(ctx, -1);
    duk_pop(ctx);
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = qb::roundsFromArgs(argc, argv, 21);
    px::testing::TestSession session;

    auto engine = px::ui::ScriptPageEngine::create();
    px::ui::PageModel model;
    model.url = "https://static.sandbox.test/pages/accounts.html";
    model.html = px::String(page());
    const std::size_t rows = rawLoad();
    qb::check(rows > 0, "gumbo found no rows");
    qb::checkSame("the page's title after onload", loadPage(engine, model), "Loaded " + std::to_string(rows));
    qb::print(qb::compare(
        "20 KB page with scripts, our engine / gumbo + bare duktape", rounds, 10,
        [&] { benchmark::DoNotOptimize(loadPage(engine, model)); }, [&] { benchmark::DoNotOptimize(rawLoad()); }));

    auto bridge = px::ui::ScriptPageEngine::create();
    px::ui::PageModel bridgeModel;
    bridgeModel.url = "https://passport.sandbox.test/";
    bridgeModel.html = px::String(std::string("<script>") + kBridgeScript + "</script>");
    bridge->setPage(bridgeModel);
    px::dispatch::RunLoop::drain();
    duk_context* ctx = duk_create_heap_default();
    duk_peval_string_noresult(ctx, "var window = this;");
    duk_peval_string_noresult(ctx, kBridgeScript);
    qb::checkSame("the bridge reply's account count", bridgeRoundTrip(bridge), rawBridgeRoundTrip(ctx));
    qb::check(bridgeRoundTrip(bridge) == "1", "the bridge reply did not reach the page");
    qb::print(qb::compare(
        "bridge round trip, our engine / bare duktape", rounds, 200,
        [&] { benchmark::DoNotOptimize(bridgeRoundTrip(bridge)); },
        [&] { benchmark::DoNotOptimize(rawBridgeRoundTrip(ctx)); }));
    duk_destroy_heap(ctx);
    return 0;
}
