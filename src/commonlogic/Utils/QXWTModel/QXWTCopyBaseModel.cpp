#include "commonlogic/Utils/QXWTModel/QXWTCopyBaseModel.h"

#include "commonlogic/Utils/QXWTModel/QXWTModelAdditions.h"

namespace qxw {

std::shared_ptr<QXWTCopyBaseModel> QXWTCopyBaseModel::create() {
    return std::shared_ptr<QXWTCopyBaseModel>(new QXWTCopyBaseModel());
}

void QXWTCopyBaseModel::registerClass() {
    px::rt::ClassBuilder<QXWTCopyBaseModel>("NSObject")
        .protocol("NSCoding")
        .protocol(kQXWTCopyingProtocol)
        .registerClass();
}

void QXWTCopyBaseModel::encodeWithCoder(px::KeyedArchiver& coder) const {
    auto& registry = px::rt::ClassRegistry::shared();
    auto fields = registry.fieldTable(registry.classNameOf(*this));
    if (!fields) return;
    for (const px::rt::Field& field : *fields)
        if (field.get) coder.encodeObject(field.get(*this), field.name);
}

bool QXWTCopyBaseModel::initWithCoder(px::KeyedUnarchiver& coder) {
    auto& registry = px::rt::ClassRegistry::shared();
    const px::String className = registry.classNameOf(*this);
    auto fields = registry.fieldTable(className);
    if (!fields) return true;
    for (const px::rt::Field& field : *fields) {
        if (!field.set || !coder.containsValueForKey(field.name)) continue;
        const px::Value value = coder.decodeObjectForKey(field.name);
        if (auto stored = px::rt::coerceForField(field, value, px::rt::elementClassFor(className, field), true))
            field.set(*this, *stored);
    }
    return true;
}

std::vector<px::String> QXWTCopyBaseModel::archiveSuperclassNames() const {
    std::vector<px::String> names;
    const auto chain = px::rt::ClassRegistry::shared().chain(px::rt::classNameOf(*this));
    for (std::size_t i = 1; i < chain.size(); ++i)
        if (chain[i]->name != "NSObject") names.push_back(chain[i]->name);
    return names;
}

px::ObjectRef QXWTCopyBaseModel::copyWithZone() const {
    return qxwt_modelCopy(std::const_pointer_cast<px::Object>(shared_from_this()));
}

}  // namespace qxw
