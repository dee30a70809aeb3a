#pragma once
#include <memory>

#include <px/base/Value.h>

namespace qxw::SafeContainer {

// Container changes that silently refuse what would fail: a missing (nil) object or key, an
// index out of range. A nil receiver does nothing.

void sc_setObjectForKey(px::Dictionary& dictionary, const px::Value& object, const px::String& key);
void sc_setObjectForKey(const std::shared_ptr<px::MutableDictionary>& dictionary, const px::Value& object,
                        const px::String& key);

void sc_addObject(px::Array& array, const px::Value& object);
void sc_addObject(const std::shared_ptr<px::MutableArray>& array, const px::Value& object);
// Inserts when the object is present and index <= count (index == count appends).
void sc_insertObjectAtIndex(px::Array& array, const px::Value& object, std::size_t index);
void sc_insertObjectAtIndex(const std::shared_ptr<px::MutableArray>& array, const px::Value& object, std::size_t index);
// Removes when index < count.
void sc_removeObjectAtIndex(px::Array& array, std::size_t index);
void sc_removeObjectAtIndex(const std::shared_ptr<px::MutableArray>& array, std::size_t index);
// Replaces when the object is present and index < count.
void sc_replaceObjectAtIndexWithObject(px::Array& array, std::size_t index, const px::Value& object);
void sc_replaceObjectAtIndexWithObject(const std::shared_ptr<px::MutableArray>& array, std::size_t index,
                                       const px::Value& object);

}  // namespace qxw::SafeContainer
