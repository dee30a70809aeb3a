#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"

namespace qxw::KIRUDictionaryAddition {

px::String kiru_stringForKey(const px::Value& dictionary, const px::String& key) {
    const px::Value v = dictionary[key];
    if (v.isString()) return v.string().lowercaseString() == "(null)" ? px::String() : v.string();
    if (v.isNumber()) return v.isBool() ? px::String(v.boolValue() ? "1" : "0") : v.stringValue();
    return {};
}

long long kiru_integerForKey(const px::Value& dictionary, const px::String& key, long long fallback) {
    const px::Value v = dictionary[key];
    if (v.isString()) return v.string().longLongValue();
    if (v.isNumber()) return v.integerValue();
    return fallback;
}

px::Value kiru_arrayForKey(const px::Value& dictionary, const px::String& key) {
    const px::Value v = dictionary[key];
    return v.isArray() ? v : px::Value();
}

px::Value kiru_dictionaryForKey(const px::Value& dictionary, const px::String& key) {
    const px::Value v = dictionary[key];
    return v.isDictionary() ? v : px::Value();
}

}  // namespace qxw::KIRUDictionaryAddition
