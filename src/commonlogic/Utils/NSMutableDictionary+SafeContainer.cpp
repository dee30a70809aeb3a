/*
 * Changes dictionaries and arrays only after checking the arguments, and otherwise leaves them as
 * they are. Each operation has two overloads: the one taking a reference holds the checks, and the
 * one taking a shared pointer tests the pointer and forwards the container inside it. A changed
 * rule therefore belongs in the reference overload, where both kinds of caller get it.
 */
#include "commonlogic/Utils/NSMutableDictionary+SafeContainer.h"

namespace qxw::SafeContainer {

void sc_setObjectForKey(px::Dictionary& dictionary, const px::Value& object, const px::String& key) {
    if (object.isNil() || key.isNil()) return;
    dictionary.setObjectForKey(object, key);
}

void sc_setObjectForKey(const std::shared_ptr<px::MutableDictionary>& dictionary, const px::Value& object,
                        const px::String& key) {
    if (dictionary) sc_setObjectForKey(dictionary->dictionary(), object, key);
}

void sc_addObject(px::Array& array, const px::Value& object) {
    if (!object.isNil()) array.addObject(object);
}

void sc_addObject(const std::shared_ptr<px::MutableArray>& array, const px::Value& object) {
    if (array) sc_addObject(array->array(), object);
}

void sc_insertObjectAtIndex(px::Array& array, const px::Value& object, std::size_t index) {
    // The index is unsigned, so a negative number passed by a caller becomes a huge one and fails
    // the bound. With three elements, 3 is accepted and 4 is ignored.
    if (!object.isNil() && index <= array.count()) array.insertObjectAtIndex(object, index);
}

void sc_insertObjectAtIndex(const std::shared_ptr<px::MutableArray>& array, const px::Value& object,
                            std::size_t index) {
    if (array) sc_insertObjectAtIndex(array->array(), object, index);
}

void sc_removeObjectAtIndex(px::Array& array, std::size_t index) {
    // Strictly below the count, unlike insertion: with three elements the last valid index is 2,
    // and an empty array accepts none.
    if (index < array.count()) array.removeObjectAtIndex(index);
}

void sc_removeObjectAtIndex(const std::shared_ptr<px::MutableArray>& array, std::size_t index) {
    if (array) sc_removeObjectAtIndex(array->array(), index);
}

void sc_replaceObjectAtIndexWithObject(px::Array& array, std::size_t index, const px::Value& object) {
    if (!object.isNil() && index < array.count()) array.replaceObjectAtIndex(index, object);
}

void sc_replaceObjectAtIndexWithObject(const std::shared_ptr<px::MutableArray>& array, std::size_t index,
                                       const px::Value& object) {
    if (array) sc_replaceObjectAtIndexWithObject(array->array(), index, object);
}

}  // namespace qxw::SafeContainer
