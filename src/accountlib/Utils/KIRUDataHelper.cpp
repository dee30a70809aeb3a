#include "accountlib/Utils/KIRUDataHelper.h"

#include <px/base/XmlDictionary.h>

namespace qxw {

void KIRUDataHelper::parseStokenList(px::Dictionary& info) {
    const px::Value list = info["stoken_list"];
    if (!list.isDictionary()) return;
    const px::Value stokens = list["stoken"];
    if (stokens.isNil()) return;
    px::Array texts;
    if (stokens.isArray()) texts = stokens.array();
    else texts.addObject(stokens);
    px::Dictionary pairs;
    for (std::size_t i = 0; i < texts.count(); ++i) {
        const px::String text = textOf(texts[i]);
        if (text.isNil()) continue;
        const std::vector<px::String> parts = text.componentsSeparatedByString("#");
        if (parts.size() != 2) continue;
        pairs.setObjectForKey(parts[1], parts[0]);
    }
    info.setObjectForKey(pairs, "stoken_list");
}

bool KIRUDataHelper::isClientResult(const px::String& text) {
    return !text.isNil() && text.stringByTrimmingCharactersInSet(px::CharacterSet::whitespaceAndNewline()).hasPrefix("<client>");
}

px::Dictionary KIRUDataHelper::clientResultFromXML(const px::String& xml) {
    if (xml.isNil()) return {};
    px::ErrorRef error;
    px::Dictionary d = px::XMLDictionary::dictionaryWithXMLString(xml, &error);
    if (error || d["bodyName"].string() != "client") return {};
    return d;
}

px::String KIRUDataHelper::textOf(const px::Value& v) {
    if (v.isString()) return v.string();
    if (v.isNumber()) return v.stringValue();
    return {};
}

}  // namespace qxw
