#include <px/ui/HtmlParser.h>

#include <gumbo.h>

#include <cstring>

namespace px::ui {

namespace {

std::string tagName(const GumboElement& e) {
    if (e.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(e.tag);
    // An unknown tag: its name from the source text, lower-cased.
    GumboStringPiece piece = e.original_tag;
    gumbo_tag_from_original_text(&piece);
    std::string name(piece.data ? piece.data : "", piece.data ? piece.length : 0);
    for (auto& c : name) c = char(std::tolower((unsigned char)c));
    return name;
}

// Copies gumbo's tree below `from` into `to` in document order, without recursion (gumbo's
// tree may be deep). An element at the depth limit stays empty and its children follow it.
void convert(const GumboNode* from, HtmlNode* to) {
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
            if (depth + 1 < HtmlParser::kMaxHtmlDepth) stack.push_back({childrenOf(child), 0, raw, depth + 1});
            else stack.push_back({childrenOf(child), 0, target, depth});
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

std::unique_ptr<HtmlNode> parse(const std::string& html, GumboTag context) {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    options.fragment_context = context;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    std::size_t length = html.size() > HtmlParser::kMaxHtmlBytes ? HtmlParser::kMaxHtmlBytes : html.size();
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

bool isVoid(const std::string& tag) {
    static const char* const names[] = {"area",  "base",  "br",     "col",      "embed",   "hr",
                                        "img",   "input", "link",   "meta",     "param",   "source",
                                        "track", "wbr",   "keygen", "basefont", "bgsound", "frame"};
    for (const char* n : names)
        if (tag == n) return true;
    return false;
}

bool isRawText(const std::string& tag) {
    return tag == "script" || tag == "style" || tag == "xmp" || tag == "iframe" || tag == "noembed" ||
           tag == "noframes" || tag == "plaintext";
}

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

const std::string* HtmlNode::attribute(const std::string& name) const {
    for (const auto& [n, v] : attributes)
        if (n == name) return &v;
    return nullptr;
}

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
