#include "accountlib/Utils/KIRUClientXMLReader.h"

#include <px/base/XmlDictionary.h>

namespace qxw {

namespace {
px::String trimmed(const px::String& text) {
    return text.isNil() ? px::String() : text.stringByTrimmingCharactersInSet(px::CharacterSet::whitespaceAndNewline());
}
}  // namespace

bool KIRUClientXMLReader::isClientText(const px::String& text) { return trimmed(text).hasPrefix("<client>"); }

px::Dictionary KIRUClientXMLReader::dictionaryWithXMLString(const px::String& text, px::ErrorRef* error) {
    if (text.isNil() || text.utf8Length() > kMaxLength) {
        if (error) *error = px::Error::create("NSXMLParserErrorDomain", text.isNil() ? 4 : 5);
        return {};
    }
    return px::XMLDictionary::dictionaryWithXMLString(trimmed(text), error);
}

px::Value KIRUClientXMLReader::dataOfClientText(const px::String& text) {
    if (!isClientText(text)) return {};
    const px::Value data = dictionaryWithXMLString(text)["data"];
    return data.isDictionary() ? data : px::Value();
}

}  // namespace qxw
