#pragma once
#include <cstddef>

#include <px/base/Error.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// Reads the account server's XML result texts, "<client><data>…</data></client>", into the
// dictionary of the root element (its children under their names, an element without children
// as its text, repeated names as a list). Outside input: texts over `kMaxLength` bytes are not
// read; broken XML gives an empty dictionary and an error, never a crash.
class KIRUClientXMLReader {
public:
    static constexpr std::size_t kMaxLength = 256 * 1024;

    // Whether the text, blanks and line breaks trimmed, begins with "<client>".
    static bool isClientText(const px::String& text);
    // The root element's dictionary; empty (and the error set) when the text is nil, too long or
    // not well-formed.
    static px::Dictionary dictionaryWithXMLString(const px::String& text, px::ErrorRef* error = nullptr);
    // "data" of a result text as a dictionary; nil when there is none.
    static px::Value dataOfClientText(const px::String& text);
};

}  // namespace qxw
