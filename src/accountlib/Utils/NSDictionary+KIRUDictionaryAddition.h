#pragma once
#include <px/base/String.h>
#include <px/base/Value.h>

// Typed getters through which the account library reads server answers and stored dictionaries.
// Any value that is not a dictionary reads as an empty one.
namespace qxw::KIRUDictionaryAddition {

// A text (nil for "(null)" in any case), a number's decimal text; nil for anything else.
px::String kiru_stringForKey(const px::Value& dictionary, const px::String& key);
// The integer of a text (its leading number) or a number; else the fallback.
long long kiru_integerForKey(const px::Value& dictionary, const px::String& key, long long fallback = 0);
px::Value kiru_arrayForKey(const px::Value& dictionary, const px::String& key);
px::Value kiru_dictionaryForKey(const px::Value& dictionary, const px::String& key);

}  // namespace qxw::KIRUDictionaryAddition
