#pragma once
#include <memory>
#include <optional>

#include <px/rt/ClassRegistry.h>

namespace px::rt {

// The JSON-to-model mapper over the field tables of the class registry.
//
// Mapping a dictionary onto a model, field by field (fields of the whole chain):
// - the JSON key is the field name, or what the class's custom property mapper
//   names for it; a dotted name ("a.b") is a key path through nested dictionaries;
// - a key that is missing leaves the field as it is; keys without a field are
//   ignored; null clears an object, text or data field and leaves a number as it is;
// - numbers and texts convert: a number into a text field becomes its text
//   ("1", "2.5", true as "1"); a text into a number field is read the platform's
//   way ("12" -> 12, "abc" -> 0, "3.7" into an integer -> 3); a boolean field
//   reads true from true, non-zero numbers and texts such as "true", "yes", "1";
// - an object field holding a model, and the elements of container fields whose
//   element class is named (by the field or by the class's container hook,
//   which wins), are built from nested dictionaries; container elements that
//   neither are dictionaries nor already instances of the class are dropped;
// - a value of a kind the field cannot hold leaves the field as it is.

// The value a field would store for `v` (nullopt: leave the field unchanged).
// `fromJSON` also builds models from dictionaries; without it (key-value coding)
// objects are stored only when the field accepts them.
std::optional<Value> coerceForField(const Field& f, const Value& v, const String& elementClass, bool fromJSON);

// The element class the mapper uses for a field of a class.
String elementClassFor(const String& className, const Field& f);

// Fills the registered fields of `model` from a dictionary (or a mutable one).
// `className` picks the field table and hooks (nil: the object's class).
// False when `dict` is not a dictionary.
bool setModelValues(Object& model, const Value& dict, const String& className = String());
// A new instance of the class filled from the dictionary; nullptr when the class
// is unknown or cannot be instantiated, or the value is not a dictionary.
ObjectRef modelWithDictionary(const String& className, const Value& dict);
template <class T>
std::shared_ptr<T> modelWithDictionary(const Value& dict) {
    return std::dynamic_pointer_cast<T>(
        modelWithDictionary(ClassRegistry::shared().nameForType(std::type_index(typeid(T))), dict));
}
// One model per dictionary element of an array (other elements are skipped).
Array modelArrayWithArray(const String& className, const Value& array);

// The model back as a dictionary (key-values): renamed keys as mapped (key
// paths as nested dictionaries), nested models as dictionaries, nil fields left out.
Dictionary modelToDictionary(const Object& model);

// Whether the object's class has registered fields.
bool isModel(const Object& o);
// A new instance of the object's class with every read-write field copied.
// Values are copied; model objects (also inside containers) are copied deeply;
// mutable containers become new containers; other objects are shared.
// nullptr when the class cannot be instantiated.
ObjectRef modelCopy(const Object& o);
template <class T>
std::shared_ptr<T> modelCopy(const std::shared_ptr<T>& o) {
    return o ? std::dynamic_pointer_cast<T>(modelCopy(*o)) : nullptr;
}
// Same class and every field equal.
bool modelIsEqual(const Object& a, const Object& b);
std::size_t modelHash(const Object& o);
// "<ClassName: 0x...> {\n    field = value;\n    ...\n}" in field order.
String modelDescription(const Object& o);

// A base for plain model classes whose key-value reading, equality, hash and
// description go through their field table.
class Model : public Object {
public:
    // The field of that name; nil for an unknown key (the raising form is
    // px::rt::valueForKey in KeyValueCoding.h).
    Value valueForKey(const String& key) const override;
    bool isEqual(const Object& other) const override;
    std::size_t hash() const override;
    String description() const override;

protected:
    Model() = default;
};

}  // namespace px::rt
