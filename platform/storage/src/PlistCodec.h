#pragma once
#include <px/base/Data.h>
#include <px/base/Value.h>

namespace px::storage::detail {

// Property-list bytes (XML or binary) to a value; nil when unreadable.
Value readPropertyList(const Data& bytes);
// A value to binary (or XML) property-list bytes; nil when the value holds
// something a property list cannot (null, objects).
Data writePropertyList(const Value& value, bool binary = true);
// True when the value is made only of texts, numbers, booleans, data, dates,
// arrays and dictionaries (the shared mutable containers included).
bool isPropertyListValue(const Value& value);

}  // namespace px::storage::detail
