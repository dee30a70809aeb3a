/*
 * Turns HTML text into a tree of HtmlNode objects and writes such trees back out as text. Both
 * parse entry points share one helper, which shortens the text to a byte limit and an open-element
 * limit, runs gumbo on the rest, copies gumbo's tree into nodes of our own and frees gumbo's
 * output. The limits must be applied before gumbo sees the text, and the copy must be finished
 * before the output is destroyed. Writing walks the nodes recursively, and whether a text is
 * escaped depends on its parent element.
 */
#include <px/ui/HtmlParser.h>

#include <gumbo.h>

#include <cctype>
#include <cstring>

namespace px::ui {

namespace {

std::string tagName(const GumboElement& e) {
    if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
    // An unknown tag: its name from the source text, lower-cased.
    GumboStringPiece piece = e.original_tag;
    // Narrows the piece in place from the whole source tag to its name, so My-Tag written with
    // attributes gives My-Tag and then my-tag. The piece is a local copy, but its data points into
    // the HTML text, which must still be alive here.
    gumbo_tag_from_original_text(&piece);
    std::string name(piece.data ? piece.data : "", piece.data ? piece.length : 0);
    for (auto& c : name) c = char(std::tolower((unsigned char)c));
    return name;
}

// Copies gumbo's tree below `from` into `to` in document order, without recursion (gumbo's
// tree may be deep). An element at the depth limit stays empty and its children follow it.
void convert(const GumboNode* from, HtmlNode* to) {
    // One child list in progress: the next index to read, the node that receives the copies, and
    // that node's depth. The target is not always the copy of the list's owner, because at the
    // depth limit the list goes to the owner's parent.
    struct Frame {
        const GumboVector* children;
        unsigned next;
        HtmlNode* target;
        std::size_t depth;
    };
    auto childrenOf = [](const GumboNode* n) {
        return n->type == GUMBO_NODE_DOCUMENT ? &n->v.document.children : &n->v.element.children;
    };
    std::vector<Frame> stack{{childrenOf(from), 0, to, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next >= top.children->length) {
            stack.pop_back();
            continue;
        }
        const auto* child = static_cast<const GumboNode*>(top.children->data[top.next++]);
        // Target and depth are copied out because the push_back calls below may reallocate the
        // stack and leave top dangling.
        HtmlNode* target = top.target;
        std::size_t depth = top.depth;
        auto node = std::make_unique<HtmlNode>();
        switch (child->type) {
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE: {
            node->kind = HtmlNode::Kind::Element;
            node->tag = tagName(child->v.element);
            const GumboVector& attrs = child->v.element.attributes;
            for (unsigned a = 0; a < attrs.length; ++a) {
                const auto* attr = static_cast<const GumboAttribute*>(attrs.data[a]);
                node->attributes.emplace_back(attr->name ? attr->name : "", attr->value ? attr->value : "");
            }
            HtmlNode* raw = node.get();
            target->children.push_back(std::move(node));
            // With a limit of 3, elements a, b, c, d nested in that order give a, b and c as a
            // chain. The frame for c's children would have depth 3, so they go to b at depth 2 and
            // d lands right after c. That frame is finished before c's own siblings are read,
            // which keeps document order.
            if (depth + 1 < HtmlParser::kMaxHtmlDepth) stack.push_back({childrenOf(child), 0, raw, depth + 1});
            else stack.push_back({childrenOf(child), 0, target, depth});
            // The node already belongs to its parent, so the push_back after the switch must be
            // skipped.
            continue;
        }
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            node->kind = HtmlNode::Kind::Text;
            node->text = child->v.text.text ? child->v.text.text : "";
            break;
        case GUMBO_NODE_COMMENT:
            node->kind = HtmlNode::Kind::Comment;
            node->text = child->v.text.text ? child->v.text.text : "";
            break;
        case GUMBO_NODE_DOCUMENT:
            continue;
        }
        target->children.push_back(std::move(node));
    }
}

// The cast matters: isalnum is undefined for negative values, which a plain char holds for
// non-ASCII bytes where char is signed.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == ':'; }

// Elements whose start tag opens nothing that stays open (void elements) or that a sibling of
// their kind closes: they do not count toward the open elements.
bool opensNothingLasting(const std::string& tag) {
    static const char* const names[] = {"area",   "base", "br",    "col",      "embed",   "hr",       "img",
                                        "input",  "link", "meta",  "param",    "source",  "track",    "wbr",
                                        "keygen", "p",    "li",    "dt",       "dd",      "option",   "optgroup",
                                        "tr",     "td",   "th",    "tbody",    "thead",   "tfoot",    "rb",
                                        "rt",     "rp",   "frame", "basefont", "bgsound", "colgroup", "caption"};
    for (const char* n : names)
        if (tag == n) return true;
    return false;
}

// gumbo keeps the open elements on a stack it searches at each tag, and frees its tree
// recursively, so a text of nothing but opening tags (a few megabytes of "<div>") took minutes
// and ran the stack out. The text is cut before the tag that would hold more than
// kMaxHtmlOpenElements elements open at once, counted from the tags as written (start tags of
// elements that stay open, less end tags), as a text over kMaxHtmlBytes is cut.
std::size_t boundedLength(const std::string& html, std::size_t length) {
    // Open elements so far. The names are not matched up: div, br, span, then the end tag of div
    // count 1, 1, 2, 1.
    std::size_t open = 0;
    std::size_t i = 0;
    while (i < length) {
        const std::size_t lt = html.find('<', i);
        // The find runs over the whole string, so a match at or past the byte limit has to end the
        // scan here.
        if (lt == std::string::npos || lt + 1 >= length) break;
        i = lt + 1;
        if (html.compare(lt, 4, "<!--") == 0) {
            const std::size_t end = html.find("-->", lt + 4);
            // An unclosed comment runs to the end, so no later tag can open anything.
            if (end == std::string::npos) break;
            i = end + 3;
            continue;
        }
        const bool closing = html[i] == '/';
        std::size_t n = closing ? i + 1 : i;
        // A bracket not followed by a letter, as in "a < b" or a doctype, is no tag for this
        // count. The scan resumes just after it, since i has already moved on.
        if (n >= length || !std::isalpha(static_cast<unsigned char>(html[n]))) continue;
        std::string tag;
        while (n < length && isNameChar(html[n])) tag += char(std::tolower(static_cast<unsigned char>(html[n++])));
        const std::size_t gt = html.find('>', n);
        if (closing) {
            // The test for zero keeps a stray end tag from wrapping the unsigned count. End tags
            // of elements that were never counted must not lower it either.
            if (open > 0 && !opensNothingLasting(tag)) --open;
            i = gt == std::string::npos ? length : gt + 1;
            continue;
        }
        const bool selfClosing = gt != std::string::npos && gt > n && html[gt - 1] == '/';
        // The count rises only when both earlier tests pass, so the order of the conditions
        // matters. Returning lt drops the whole offending tag: with a limit of 2, three div start
        // tags in a row return 10, the offset of the third.
        if (!selfClosing && !opensNothingLasting(tag) && ++open > HtmlParser::kMaxHtmlOpenElements) return lt;
        if (gt == std::string::npos) break;
        i = gt + 1;
        if (tag == "plaintext") break;  // all that follows is text
        if (tag == "script" || tag == "style" || tag == "xmp" || tag == "iframe" || tag == "noembed" ||
            tag == "noframes" || tag == "textarea" || tag == "title") {
            // Their text is not markup: on to their end tag.
            std::size_t end = html.find("</", i);
            // Looks for the end tag with the same name and skips others. In a title holding a div
            // start tag, i is 7 and the end tag is found at 12, so the div is not counted.
            while (end != std::string::npos && end < length) {
                std::size_t k = end + 2;
                std::string name;
                while (k < length && isNameChar(html[k]))
                    name += char(std::tolower(static_cast<unsigned char>(html[k++])));
                if (name == tag) break;
                end = html.find("</", end + 2);
            }
            if (end == std::string::npos || end >= length) break;
            // Stops at the end tag, not after it, so the main loop takes this element off the
            // count again.
            i = end;
        }
    }
    return length;
}

// GUMBO_TAG_LAST as context is gumbo's way of asking for a whole document; another tag parses the
// text as that element's contents. The html string must outlive the gumbo output, since tagName
// reads names from it. The result is never null: if gumbo returns nothing, it is an empty document
// node.
std::unique_ptr<HtmlNode> parse(const std::string& html, GumboTag context) {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    options.fragment_context = context;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    std::size_t length = html.size() > HtmlParser::kMaxHtmlBytes ? HtmlParser::kMaxHtmlBytes : html.size();
    // Runs on the length already cut to kMaxHtmlBytes, so it can only shorten the text further.
    length = boundedLength(html, length);
    GumboOutput* output = gumbo_parse_with_options(&options, html.data(), length);
    auto doc = std::make_unique<HtmlNode>();
    doc->kind = HtmlNode::Kind::Document;
    if (!output) return doc;
    if (context == GUMBO_TAG_LAST) {
        convert(output->document, doc.get());
    } else if (output->root && output->root->type == GUMBO_NODE_ELEMENT) {
        // A fragment's nodes are the children of the html element gumbo puts around them.
        convert(output->root, doc.get());
    }
    gumbo_destroy_output(&options, output);
    return doc;
}

// These are written without an end tag or children. The list is narrower than that of
// opensNothingLasting, because elements such as p or li do have contents and need their end tag.
bool isVoid(const std::string& tag) {
    static const char* const names[] = {"area",  "base",  "br",     "col",      "embed",   "hr",
                                        "img",   "input", "link",   "meta",     "param",   "source",
                                        "track", "wbr",   "keygen", "basefont", "bgsound", "frame"};
    for (const char* n : names)
        if (tag == n) return true;
    return false;
}

// Text inside these is written as it is, since a parser would not decode entities there. Textarea
// and title are left out because entities are decoded in them, so their text must be escaped
// again.
bool isRawText(const std::string& tag) {
    return tag == "script" || tag == "style" || tag == "xmp" || tag == "iframe" || tag == "noembed" ||
           tag == "noframes" || tag == "plaintext";
}

// Works in a single pass, so the ampersand of a replacement is never escaped a second time. Angle
// brackets are replaced only in text and double quotes only in attribute values, which are written
// between double quotes.
void escape(const std::string& s, bool attribute, std::string& out) {
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += attribute ? "<" : "&lt;";
            break;
        case '>':
            out += attribute ? ">" : "&gt;";
            break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        default:
            out += c;
        }
    }
}

void serializeInto(const HtmlNode& node, const HtmlNode* parent, std::string& out);

void serializeChildrenInto(const HtmlNode& node, std::string& out) {
    for (const auto& c : node.children) serializeInto(*c, &node, out);
}

// The parent is needed only to recognise raw text. It is null when serialize starts at this node,
// so a script's text node serialized by itself is escaped.
void serializeInto(const HtmlNode& node, const HtmlNode* parent, std::string& out) {
    switch (node.kind) {
    case HtmlNode::Kind::Document:
        serializeChildrenInto(node, out);
        return;
    case HtmlNode::Kind::Text:
        if (parent && parent->kind == HtmlNode::Kind::Element && isRawText(parent->tag)) out += node.text;
        else escape(node.text, false, out);
        return;
    case HtmlNode::Kind::Comment:
        out += "<!--" + node.text + "-->";
        return;
    case HtmlNode::Kind::Element:
        out += "<" + node.tag;
        for (const auto& [name, value] : node.attributes) {
            out += " " + name + "=\"";
            escape(value, true, out);
            out += "\"";
        }
        out += ">";
        if (isVoid(node.tag)) return;
        serializeChildrenInto(node, out);
        out += "</" + node.tag + ">";
        return;
    }
}

}  // namespace

// Names are compared exactly, case included, and the first match wins. Null means absent, while an
// attribute without a value gives a pointer to an empty string. The pointer is into this node and
// lasts only while its attributes are unchanged.
const std::string* HtmlNode::attribute(const std::string& name) const {
    for (const auto& [n, v] : attributes)
        if (n == name) return &v;
    return nullptr;
}

// Appends this node, if it is an element, and the elements below it in document order. Children
// are pushed in reverse so that the first is popped first. The pointers stay owned by the tree,
// and out is not cleared.
void HtmlNode::collectElements(std::vector<const HtmlNode*>& out) const {
    std::vector<const HtmlNode*> stack{this};
    while (!stack.empty()) {
        const HtmlNode* n = stack.back();
        stack.pop_back();
        if (n->kind == Kind::Element) out.push_back(n);
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(it->get());
    }
}

std::unique_ptr<HtmlNode> HtmlParser::parseDocument(const std::string& html) { return parse(html, GUMBO_TAG_LAST); }

std::unique_ptr<HtmlNode> HtmlParser::parseFragment(const std::string& html, const std::string& contextTag) {
    GumboTag tag = gumbo_tag_enum(contextTag.c_str());
    // Unknown context elements parse like a div's contents.
    if (tag == GUMBO_TAG_UNKNOWN || tag == GUMBO_TAG_LAST || tag == GUMBO_TAG_HTML) tag = GUMBO_TAG_DIV;
    return parse(html, tag);
}

std::string HtmlParser::serializeChildren(const HtmlNode& node) {
    std::string out;
    serializeChildrenInto(node, out);
    return out;
}

std::string HtmlParser::serialize(const HtmlNode& node) {
    std::string out;
    serializeInto(node, nullptr, out);
    return out;
}

}  // namespace px::ui
