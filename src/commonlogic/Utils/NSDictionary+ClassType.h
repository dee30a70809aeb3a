#pragma once
#include <px/base/Value.h>

namespace qxw::ClassType {

// Dictionary lookups that filter what an answer holds. The receiver may be a dictionary value
// or a shared mutable dictionary; anything else holds nothing.
//
// Class names: "NSString", "NSNumber" (booleans and numbers), "NSDictionary",
// "NSMutableDictionary", "NSArray", "NSMutableArray", "NSData", "NSDate", "NSNull",
// "NSObject" (any value), or a registered class name (the object is of it or a subclass).

// The value when key and class are given and the value is of that class, except that an empty
// text yields nil; nil otherwise.
px::Value safeObjectForKeyWithClass(const px::Value& dictionary, const px::String& key, const px::String& cls);
// The value, except that a null marker and an empty text yield nil; nil for a missing key.
px::Value safeObjectForKey(const px::Value& dictionary, const px::String& key);

// Whether a value is of the named class (the rules above).
bool isValueOfClass(const px::Value& value, const px::String& cls);

}  // namespace qxw::ClassType
