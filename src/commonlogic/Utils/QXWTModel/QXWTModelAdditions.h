#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

inline constexpr const char* kQXWTCustomSubclassFormat = "QXWTPrefix%@%@";
// Raised (as an assertion failure) for a field value that cannot be copied; the text ends with
// a space.
inline constexpr const char* kQXWTAssertionException = "NSInternalInconsistencyException";
inline constexpr const char* kQXWTNotCopyingFormat = "the class of value #{%@} not conform NSCopying protocol ";
// The protocol a class adopts (in the class registry) to say its objects can be copied.
inline constexpr const char* kQXWTCopyingProtocol = "NSCopying";

// A copy of the value: platform values are copied (mutable containers become new containers);
// a model object becomes a new instance of its class with every read-write field copied
// (objects held by fields are copied too, and must be copyable: QXWTCopyBaseModel or a class
// adopting NSCopying); other objects and nil answer themselves.
px::Value qxwt_modelCopy(const px::Value& value);
px::ObjectRef qxwt_modelCopy(const px::ObjectRef& object);
template <class T>
std::shared_ptr<T> qxwt_modelCopyAs(const std::shared_ptr<T>& object) {
    return std::dynamic_pointer_cast<T>(qxwt_modelCopy(std::static_pointer_cast<px::Object>(object)));
}

// A subclass "QXWTPrefix<class><suffix>" of the model class (made once, then reused) whose
// key mapping is exactly `mapping`; answers its name (nil when the model class is unknown).
px::String QXWTRegisterCustomPropertyMapper(const px::String& modelClass, const px::String& suffix,
                                            const px::Dictionary& mapping);
// The same for the element classes of container fields: the model class's own entries with
// `genericClasses` over them.
px::String QXWTRegisterCustomContainerPropertyGenericClass(const px::String& modelClass, const px::String& suffix,
                                                           const px::Dictionary& genericClasses);

}  // namespace qxw
