// The HTML5 parser behind the script engine's documents.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <px/ui/HtmlParser.h>

using namespace px::ui;

namespace {

std::size_t depthOf(const HtmlNode& n) {
    std::size_t deepest = 0;
    for (const auto& c : n.children) deepest = std::max(deepest, depthOf(*c));
    return deepest + 1;
}

TEST(HtmlParserTest, DocumentsGetTheImpliedElementsAndBrowsersRecovery) {
    auto doc = HtmlParser::parseDocument("<title>T</title><p>one<p>two<b>bold<i>both</b>after");
    ASSERT_EQ(doc->children.size(), 1u);
    const HtmlNode& html = *doc->children[0];
    EXPECT_EQ(html.tag, "html");
    ASSERT_EQ(html.children.size(), 2u);
    EXPECT_EQ(html.children[0]->tag, "head");
    EXPECT_EQ(html.children[1]->tag, "body");
    // The adoption agency moves the mis-nested <i> out of <b>, as browsers do.
    EXPECT_EQ(HtmlParser::serializeChildren(*html.children[1]),
              "<p>one</p><p>two<b>bold<i>both</i></b><i>after</i></p>");
    // Script text stays raw; attributes and text are escaped when written out.
    auto raw =
        HtmlParser::parseDocument("<script>if (a < b && c) x = '</p>';</script><a title='say \"hi\" & go'>1 < 2</a>");
    EXPECT_EQ(HtmlParser::serialize(*raw),
              "<html><head><script>if (a < b && c) x = '</p>';</script></head><body>"
              "<a title=\"say &quot;hi&quot; &amp; go\">1 &lt; 2</a></body></html>");
}

TEST(HtmlParserTest, FragmentsParseInTheirContextElement) {
    auto items = HtmlParser::parseFragment("<li>a<li>b", "ul");
    ASSERT_EQ(items->children.size(), 2u);
    EXPECT_EQ(HtmlParser::serializeChildren(*items), "<li>a</li><li>b</li>");
    auto cells = HtmlParser::parseFragment("<td>1</td><td>2", "tr");
    EXPECT_EQ(HtmlParser::serializeChildren(*cells), "<td>1</td><td>2</td>");
    auto plain = HtmlParser::parseFragment("x <br> y<img src=a.png>", "no-such-element");
    EXPECT_EQ(HtmlParser::serializeChildren(*plain), "x <br> y<img src=\"a.png\">");
}

TEST(HtmlParserTest, DeepNestingStopsAtTheDepthLimitAndKeepsEveryElement) {
    std::string html;
    for (int i = 0; i < 5000; ++i) html += "<div>";
    html += "end";
    auto doc = HtmlParser::parseDocument(html);
    EXPECT_LE(depthOf(*doc), HtmlParser::kMaxHtmlDepth + 2);
    std::vector<const HtmlNode*> elements;
    doc->collectElements(elements);
    std::size_t divs = 0;
    for (const auto* e : elements) divs += e->tag == "div";
    EXPECT_EQ(divs, 5000u);
    EXPECT_NE(HtmlParser::serialize(*doc).find("end"), std::string::npos);
}

}  // namespace

namespace {

// A page from outside may be nothing but opening tags, as many as its size allows: it is cut
// before the tag that would hold more than kMaxHtmlOpenElements open (gumbo searched its whole
// stack of open elements at each tag and freed its tree recursively: minutes, then a crash).
TEST(HtmlParserTest, APageOfNothingButOpeningTagsIsCutWhereItHoldsTooManyOpen) {
    for (const char* tag : {"<div>", "<b>", "<span class=\"x\"><i>"}) {
        SCOPED_TRACE(tag);
        std::string html = "<p>start</p>";
        while (html.size() < 1000000) html += tag;
        auto check = [](const HtmlNode& doc) {
            EXPECT_LE(depthOf(doc), HtmlParser::kMaxHtmlDepth + 3);
            std::vector<const HtmlNode*> elements;
            doc.collectElements(elements);
            EXPECT_LE(elements.size(), HtmlParser::kMaxHtmlOpenElements + 8);
            EXPECT_NE(HtmlParser::serialize(doc).find("start"), std::string::npos);
        };
        check(*HtmlParser::parseDocument(html));
        check(*HtmlParser::parseFragment(html, "div"));
    }
    // Up to the bound, and with tags that close themselves or open nothing, the page is whole.
    std::string nested;
    for (std::size_t i = 0; i < 1000; ++i) nested += "<div>";
    nested += "<p>a<p>b<br><img src=x><li>c<input/><script>if (a <b) x = '<div><div>';</script>end";
    for (std::size_t i = 0; i < 1000; ++i) nested += "</div>";
    nested += "<i>after</i>";
    for (int round = 0; round < 3; ++round) nested += nested;
    auto doc = HtmlParser::parseDocument(nested);
    const std::string text = HtmlParser::serialize(*doc);
    std::size_t afters = 0;
    for (std::size_t at = text.find("after"); at != std::string::npos; at = text.find("after", at + 1)) ++afters;
    EXPECT_EQ(afters, 8u);
}

}  // namespace
