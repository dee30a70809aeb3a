/*
 * Turns XML text or bytes into nested Dictionary values. The public entry points refuse nil input
 * through fromString or fromData, then convert parses with pugixml and a Converter walks the tree
 * recursively. Attributes, child elements and text of one element land in the same Dictionary, so
 * equal names share a key. A failure returns an empty Dictionary and sets error if the caller
 * passed one; a success holds at least bodyName or the root's name.
 */
#include <px/base/XmlDictionary.h>

#include <string>

#include <pugixml.hpp>

namespace px {
namespace {

constexpr const char* kDomain = "NSXMLParserErrorDomain";

ErrorRef xmlError(long code, const std::string& detail) {
    return Error::withDescription(kDomain, code, String(detail));
}

// Adds v under key; a repeated key collects its values in an Array.
void addEntry(Dictionary& d, const String& key, Value v) {
    const Value& existing = d.objectForKey(key);
    if (existing.isNil()) {
        d.setObjectForKey(std::move(v), key);
        return;
    }
    // A repeated key: gather the values in an Array, unless the earlier value
    // already is the Array built for this key.
    if (existing.isArray() && existing.kind() == Value::Kind::Object) {
        existing.mutableArray()->addObject(std::move(v));
        return;
    }
    d.setObjectForKey(Value(MutableArray::create(Array{existing, std::move(v)})), key);
}

// Freezes the gathering arrays into plain Arrays.
void freeze(Dictionary& d) {
    // Loops over a copy, because setObjectForKey changes d on the way.
    for (const auto& [k, v] : Dictionary(d))
        if (auto m = v.mutableArray()) d.setObjectForKey(Value(m->array()), k);
}

String textOf(const pugi::xml_node& n) {
    // Takes direct text and CDATA only and joins the pieces: x, a child element, then y gives
    // "xy".
    std::string t;
    for (auto c : n.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) t += c.value();
    return String(std::move(t)).trim();
}

struct Converter {
    bool withBodyName;
    bool tooDeep = false;

    bool isLeaf(const pugi::xml_node& n) const {
        if (n.first_attribute()) return false;
        for (auto c : n.children())
            if (c.type() == pugi::node_element) return false;
        return true;
    }

    Dictionary element(const pugi::xml_node& n, int depth) {
        Dictionary d;
        // The root has depth 0. The flag, not the returned value, reports the failure; each caller
        // up the recursion sees it and stops.
        if (depth > XMLDictionary::kMaxDepth) {
            tooDeep = true;
            return d;
        }
        if (withBodyName) d.set("bodyName", String(n.name()));
        for (auto a : n.attributes()) addEntry(d, String(a.name()), Value(String(a.value())));
        for (auto c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            // With withBodyName, a child without attributes or child elements becomes a plain
            // string, even if it has no text. Otherwise it becomes a Dictionary with its content
            // under "text".
            Value v = withBodyName && isLeaf(c) ? Value(textOf(c)) : Value(element(c, depth + 1));
            if (tooDeep) return d;
            addEntry(d, String(c.name()), std::move(v));
        }
        String text = textOf(n);
        if (!text.isEmpty()) addEntry(d, "text", Value(text));
        // Must follow the last addEntry, which appends to a gathered array only while that is
        // still mutable.
        freeze(d);
        return d;
    }
};

Dictionary convert(const char* p, std::size_t n, bool withBodyName, ErrorRef* error) {
    if (error) *error = nullptr;
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(p, n, pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        // Parser states shrink to three codes: 4 for no root element, 76 for a mismatched end tag,
        // 5 for the rest.
        long code = r.status == pugi::status_no_document_element    ? 4
                    : r.status == pugi::status_end_element_mismatch ? 76
                                                                    : 5;
        if (error)
            *error = xmlError(code, std::string("The XML could not be read: ") + r.description() + " at offset " +
                                        std::to_string(r.offset) + ".");
        return Dictionary();
    }
    pugi::xml_node root = doc.document_element();
    if (!root) {
        if (error) *error = xmlError(4, "The XML document has no root element.");
        return Dictionary();
    }
    Converter c{withBodyName};
    Dictionary d = c.element(root, 0);
    // Checked before d is used, since d is only partly filled when the walk stopped early.
    if (c.tooDeep) {
        if (error) *error = xmlError(1, "The XML document nests too deeply.");
        return Dictionary();
    }
    // Here d already carries the root's name under bodyName; the other form needs the outer
    // Dictionary to keep it.
    if (withBodyName) return d;
    Dictionary top;
    top.set(String(root.name()), Value(std::move(d)));
    return top;
}

Dictionary fromString(const String& xml, bool withBodyName, ErrorRef* error) {
    if (xml.isNil()) {
        if (error) *error = xmlError(4, "The XML text is nil.");
        return Dictionary();
    }
    return convert(xml.utf8().data(), xml.utf8().size(), withBodyName, error);
}

Dictionary fromData(const Data& xml, bool withBodyName, ErrorRef* error) {
    if (xml.isNil()) {
        if (error) *error = xmlError(4, "The XML data is nil.");
        return Dictionary();
    }
    return convert(reinterpret_cast<const char*>(xml.bytes()), xml.length(), withBodyName, error);
}

}  // namespace

// The "With" methods pass true and record element names; the "For" methods pass false and key the
// result by the root's name.
Dictionary XMLDictionary::dictionaryWithXMLString(const String& xml, ErrorRef* error) {
    return fromString(xml, true, error);
}
Dictionary XMLDictionary::dictionaryWithXMLData(const Data& xml, ErrorRef* error) { return fromData(xml, true, error); }
Dictionary XMLDictionary::dictionaryForXMLString(const String& xml, ErrorRef* error) {
    return fromString(xml, false, error);
}
Dictionary XMLDictionary::dictionaryForXMLData(const Data& xml, ErrorRef* error) { return fromData(xml, false, error); }

}  // namespace px
