#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace px::ui {

// One node of a parsed HTML document: an element (lower-case tag name, attributes in source
// order), a text or a comment. Texts are UTF-8.
struct HtmlNode {
    enum class Kind { Document, Element, Text, Comment };
    Kind kind = Kind::Element;
    std::string tag;  // elements only
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // texts and comments
    std::vector<std::unique_ptr<HtmlNode>> children;

    // The value of an attribute (nullptr when absent).
    const std::string* attribute(const std::string& name) const;
    // Every element of the subtree in document order, this one first when it is one.
    void collectElements(std::vector<const HtmlNode*>& out) const;
};

// The HTML5 parser (the WHATWG tree-building rules, through gumbo): implied html, head and
// body elements, browsers' error recovery, raw text in script and style.
//
// Limits for outside input: a text over kMaxHtmlBytes is cut there before parsing, and so is
// a text before the tag that would hold more than kMaxHtmlOpenElements elements open at once
// (counted from the tags as written: start tags of elements that stay open, less end tags);
// elements nested deeper than kMaxHtmlDepth are put beside their ancestor at that depth (as
// browsers do), so no walk of the tree goes deeper.
struct HtmlParser {
    static constexpr std::size_t kMaxHtmlBytes = 4u << 20;
    static constexpr std::size_t kMaxHtmlDepth = 256;
    static constexpr std::size_t kMaxHtmlOpenElements = 8192;

    // A whole document: a Document node holding the html element (doctype dropped).
    static std::unique_ptr<HtmlNode> parseDocument(const std::string& html);
    // A fragment as the contents of an element named `contextTag` (innerHTML): a Document
    // node holding the fragment's nodes.
    static std::unique_ptr<HtmlNode> parseFragment(const std::string& html, const std::string& contextTag);
    // The HTML text of a node's children (innerHTML) or of the node (outerHTML).
    static std::string serializeChildren(const HtmlNode& node);
    static std::string serialize(const HtmlNode& node);
};

}  // namespace px::ui
