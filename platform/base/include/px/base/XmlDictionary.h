#pragma once
#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Value.h>

namespace px {

// XML read into nested dictionaries. Malformed XML, an empty document or a
// nesting deeper than 512 gives an empty Dictionary and an error in
// "NSXMLParserErrorDomain" (never a crash). Texts are trimmed of whitespace
// and newlines; texts and CDATA sections of one element are joined.
class XMLDictionary {
public:
    static constexpr int kMaxDepth = 512;

    // The root element's dictionary: its name under "bodyName", its attributes
    // under their names, its text under "text" (when not empty) and its child
    // elements under their names. A child with neither attributes nor child
    // elements is its text ("" when empty); any other child is a dictionary of
    // the same form (with its own "bodyName"); repeated names become an Array
    // in document order.
    static Dictionary dictionaryWithXMLString(const String& xml, ErrorRef* error = nullptr);
    static Dictionary dictionaryWithXMLData(const Data& xml, ErrorRef* error = nullptr);

    // The reader form where every element is a dictionary: {rootName: {...}},
    // attributes and child elements under their names (repeated names as an
    // Array), the element's text under "text" when not empty.
    static Dictionary dictionaryForXMLString(const String& xml, ErrorRef* error = nullptr);
    static Dictionary dictionaryForXMLData(const Data& xml, ErrorRef* error = nullptr);
};

}  // namespace px
