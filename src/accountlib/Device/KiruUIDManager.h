#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>

namespace qxw {

// The device's source UID, kept in the library's id file.
class KiruUIDManager : public px::Object {
public:
    static std::shared_ptr<KiruUIDManager> create();
    static std::shared_ptr<KiruUIDManager> sharedInstance();

    // The UID, percent-escaped; the empty text when there is none.
    px::String readUIDValue();

    px::String className() const override { return "KiruUIDManager"; }

protected:
    KiruUIDManager() = default;
};

}  // namespace qxw
