/*
 * Looks up dictionary values by key and turns unwanted ones into nil, so callers have one case to
 * test. isValueOfClass maps a class name to a check on the value, and the class-aware lookup
 * builds on it.
 */
#include "commonlogic/Utils/NSDictionary+ClassType.h"

#include <px/rt/ClassRegistry.h>

namespace qxw::ClassType {

namespace {

bool isEmptyText(const px::Value& v) { return v.isString() && v.string().isEmpty(); }

}  // namespace

bool isValueOfClass(const px::Value& value, const px::String& cls) {
    if (value.isNil() || cls.isNil()) return false;
    if (cls == "NSObject") return true;
    if (cls == "NSString") return value.isString();
    if (cls == "NSNumber") return value.isNumber();
    if (cls == "NSDictionary") return value.isDictionary();
    if (cls == "NSMutableDictionary") return value.mutableDictionary() != nullptr;
    if (cls == "NSArray") return value.isArray();
    if (cls == "NSMutableArray") return value.mutableArray() != nullptr;
    if (cls == "NSData") return value.isData();
    if (cls == "NSDate") return value.isDate();
    if (cls == "NSNull") return value.isNull();
    // Names not handled above are looked up as registered classes, and a value holding no object
    // never matches one.
    return value.isObject() && px::rt::isKindOf(value.object(), cls);
}

px::Value safeObjectForKeyWithClass(const px::Value& dictionary, const px::String& key, const px::String& cls) {
    if (key.isNil() || cls.isNil() || !dictionary.isDictionary()) return px::Value();
    px::Value value = dictionary[key];
    // A null marker passes when the class asked for is "NSNull" or "NSObject"; safeObjectForKey
    // drops it in every case.
    if (!isValueOfClass(value, cls) || isEmptyText(value)) return px::Value();
    return value;
}

px::Value safeObjectForKey(const px::Value& dictionary, const px::String& key) {
    if (key.isNil() || !dictionary.isDictionary()) return px::Value();
    px::Value value = dictionary[key];
    if (value.isNull() || isEmptyText(value)) return px::Value();
    return value;
}

}  // namespace qxw::ClassType
