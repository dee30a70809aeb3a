// HTML text to a document: parsing (whole documents and fragments in a few contexts), writing
// the tree back out, and the script engine's DOM built from it (script elements taken out first,
// so nothing of the input runs) with what a person would see read from it.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <px/dispatch/RunLoop.h>
#include <px/ui/HtmlParser.h>
#include <px/ui/ScriptPageEngine.h>

using namespace px::ui;

namespace {

void dropScripts(HtmlNode& node) {
    for (auto it = node.children.begin(); it != node.children.end();) {
        if ((*it)->kind == HtmlNode::Kind::Element && (*it)->tag == "script") {
            it = node.children.erase(it);
            continue;
        }
        dropScripts(**it);
        ++it;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string html(reinterpret_cast<const char*>(data), size);
    auto doc = HtmlParser::parseDocument(html);
    if (!doc || doc->kind != HtmlNode::Kind::Document) std::abort();
    for (const char* context : {"div", "tr", "select", "textarea"}) HtmlParser::parseFragment(html, context);

    dropScripts(*doc);
    // Event-handler attributes are scripts too.
    std::vector<const HtmlNode*> elements;
    doc->collectElements(elements);
    for (const HtmlNode* e : elements) {
        auto* m = const_cast<HtmlNode*>(e);
        std::erase_if(m->attributes, [](const auto& a) { return a.first.rfind("on", 0) == 0; });
    }
    std::string written = HtmlParser::serialize(*doc);

    static auto engine = ScriptPageEngine::create();
    PageModel page;
    page.url = "https://fuzz.example.test/";
    page.html = px::String(written);
    engine->setPage(page);
    // The replaced document goes on the main queue.
    px::dispatch::RunLoop::drain();
    auto content = engine->pageContent();
    for (const auto& e : content.elements)
        if (e.kind.isNil()) std::abort();
    return 0;
}
