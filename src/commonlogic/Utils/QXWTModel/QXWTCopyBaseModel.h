#pragma once
#include <memory>
#include <vector>

#include <px/base/KeyedArchive.h>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

namespace qxw {

// A base for answer models whose archiving, copying, hashing and equality go through their
// field table (the JSON-to-model mapper). Subclasses register their fields with the class
// registry (and with the keyed unarchiver when they are read back from archives).
class QXWTCopyBaseModel : public px::rt::Model, public px::Coding {
    PX_CLASS("QXWTCopyBaseModel")
    static std::shared_ptr<QXWTCopyBaseModel> create();
    static void registerClass();

    // Every field under its name.
    void encodeWithCoder(px::KeyedArchiver& coder) const override;
    // Every field with a setter that the archive holds, converted as the mapper converts.
    bool initWithCoder(px::KeyedUnarchiver& coder) override;
    std::vector<px::String> archiveSuperclassNames() const override;
    // qxwt_modelCopy of this model.
    px::ObjectRef copyWithZone() const;

protected:
    QXWTCopyBaseModel() = default;
};

using QXWTCopyBaseModelRef = std::shared_ptr<QXWTCopyBaseModel>;

}  // namespace qxw
