#include "commonlogic/Utils/QXWTModel/QXWTModelAdditions.h"

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

#include "commonlogic/Utils/QXWTModel/QXWTCopyBaseModel.h"

namespace qxw {

namespace {

// Whether objects of the class can be copied by qxwt_modelCopy.
bool isCopyable(const px::Object& object) {
    if (dynamic_cast<const QXWTCopyBaseModel*>(&object)) return true;
    return px::rt::ClassRegistry::shared().conformsTo(px::rt::classNameOf(object), kQXWTCopyingProtocol);
}

// One object held by a field: copied when it can be, else a programming error.
px::ObjectRef copyHeldObject(const px::ObjectRef& object) {
    if (!object) return nullptr;
    if (!isCopyable(*object))
        throw px::Exception(kQXWTAssertionException, px::format(kQXWTNotCopyingFormat, px::rt::classNameOf(*object)));
    return qxwt_modelCopy(object);
}

px::Value copyFieldValue(const px::rt::Field& field, const px::Value& value) {
    switch (field.kind) {
    case px::rt::FieldKind::Object:
        return px::Value(copyHeldObject(value.object()));
    case px::rt::FieldKind::ObjectArray:
        // The list is copied; its elements are shared, as a copied list shares them.
        return value;
    case px::rt::FieldKind::Value:
        if (value.isObject() && !value.mutableArray() && !value.mutableDictionary())
            return px::Value(copyHeldObject(value.object()));
        return qxwt_modelCopy(value);
    default:
        return qxwt_modelCopy(value);
    }
}

px::String subclassName(const px::String& modelClass, const px::String& suffix) {
    return px::format(kQXWTCustomSubclassFormat, modelClass, suffix);
}

}  // namespace

px::Value qxwt_modelCopy(const px::Value& value) {
    if (auto array = value.mutableArray()) return px::Value(px::MutableArray::create(array->array()));
    if (auto dictionary = value.mutableDictionary())
        return px::Value(px::MutableDictionary::create(dictionary->dictionary()));
    if (value.isObject()) return px::Value(qxwt_modelCopy(value.object()));
    return value;
}

px::ObjectRef qxwt_modelCopy(const px::ObjectRef& object) {
    if (!object) return nullptr;
    auto& registry = px::rt::ClassRegistry::shared();
    const px::String className = registry.classNameOf(*object);
    auto fields = registry.fieldTable(className);
    if (!fields || fields->empty()) return object;
    auto copy = registry.createInstance(className);
    if (!copy) return object;
    for (const px::rt::Field& field : *fields) {
        if (!field.get || !field.set) continue;
        field.set(*copy, copyFieldValue(field, field.get(*object)));
    }
    return copy;
}

px::String QXWTRegisterCustomPropertyMapper(const px::String& modelClass, const px::String& suffix,
                                            const px::Dictionary& mapping) {
    auto& registry = px::rt::ClassRegistry::shared();
    const px::String name = subclassName(modelClass, suffix);
    if (!registry.registerSubclass(name, modelClass)) return px::String();
    registry.setCustomPropertyMapper(name, mapping);
    return name;
}

px::String QXWTRegisterCustomContainerPropertyGenericClass(const px::String& modelClass, const px::String& suffix,
                                                           const px::Dictionary& genericClasses) {
    auto& registry = px::rt::ClassRegistry::shared();
    const px::String name = subclassName(modelClass, suffix);
    if (!registry.registerSubclass(name, modelClass)) return px::String();
    px::Dictionary merged = registry.containerPropertyGenericClassFor(modelClass).value_or(px::Dictionary());
    for (const auto& [field, elementClass] : genericClasses) merged.set(field, elementClass);
    registry.setContainerPropertyGenericClass(name, merged);
    return name;
}

}  // namespace qxw
