#pragma once
#include <px/rt/ClassRegistry.h>

namespace px::rt {

// Key-value coding on dynamic values, as the platform does it.
//
// Reading a key of
// - an object: "self"; a registered field; a selector without arguments of that
//   name; then the object's own valueForKey (non-nil answers only). Otherwise
//   it raises px::Exception kUndefinedKeyException;
// - a dictionary (or mutable one): its entry, nil when absent ("@count" its count);
// - an array (or mutable one): an array of each element's value for the key
//   (null for nil);
// - nil: nil. Other values know only "self" and raise otherwise.
// Key paths are keys joined by "."; reading stops at nil. On an array a path
// component may be a collection operator, taking the rest of the path as the
// element path ("items.@sum.price"):
//   @count                        the number of elements
//   @sum, @avg                    over numbers and numeric texts; nil counts 0;
//                                 0 for an empty array; integers stay integers in @sum
//   @max, @min                    over numbers, texts or dates; nil for an empty array
//   @unionOfObjects               the element values, nil and null left out
//   @distinctUnionOfObjects       the same without repeats, in first-seen order
// An unknown operator raises kInvalidArgumentException.
Value valueForKey(const Value& target, const String& key);
Value valueForKeyPath(const Value& target, const String& keyPath);
Value valueForKey(const Object& target, const String& key);
Value valueForKeyPath(const Object& target, const String& keyPath);

// Writing a key of
// - a mutable dictionary: sets the entry (nil removes it);
// - an object: a registered field with a setter (converted as the mapper
//   converts; nil into a number or boolean field raises
//   kInvalidArgumentException), else a "setKey:" selector, else it raises
//   kUndefinedKeyException;
// - an array: every element.
// Other values raise kInvalidArgumentException.
void setValueForKey(const Value& target, const Value& value, const String& key);
void setValueForKeyPath(const Value& target, const Value& value, const String& keyPath);
void setValueForKey(Object& target, const Value& value, const String& key);

}  // namespace px::rt
