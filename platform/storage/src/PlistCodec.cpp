/*
 * Turns property-list bytes into values and back through PropertyListSerialization, and walks a
 * value recursively to tell whether it could be stored that way.
 */
#include "PlistCodec.h"

#include <px/base/PropertyList.h>

namespace px::storage::detail {

Value readPropertyList(const Data& bytes) {
    // Nil or empty bytes give a nil value without reaching the parser.
    if (bytes.isNil() || bytes.isEmpty()) return Value();
    return PropertyListSerialization::propertyListWithData(bytes);
}

Data writePropertyList(const Value& value, bool binary) {
    return PropertyListSerialization::dataWithPropertyList(
        value, binary ? PropertyListSerialization::BinaryFormat : PropertyListSerialization::XMLFormat);
}

bool isPropertyListValue(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Bool:
    case Value::Kind::Int:
    case Value::Kind::Double:
    case Value::Kind::String:
    case Value::Kind::Data:
    case Value::Kind::Date:
        return true;
    // Containers leave the switch here for the checks below; any other kind ends at the final
    // false.
    default:
        break;
    }
    if (v.isArray()) {
        for (const auto& e : v.array())
            if (!isPropertyListValue(e)) return false;
        return true;
    }
    if (v.isDictionary()) {
        // One bad entry at any depth rejects the whole: {"a": [1, null]} fails through its inner
        // array.
        for (const auto& [k, e] : v.dictionary())
            if (k.isNil() || !isPropertyListValue(e)) return false;
        return true;
    }
    return false;
}

}  // namespace px::storage::detail
