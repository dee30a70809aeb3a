#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>

namespace qxw {

// The account server's interface table for the configured environment; one shared instance,
// rebuilt after the environment or the https options change.
class KIRUInterfaceFactory : public px::Object {
public:
    static std::shared_ptr<KIRUInterfaceFactory> create();
    static std::shared_ptr<KIRUInterfaceFactory> factory();
    static void resetfactory();

    px::String className() const override { return "KIRUInterfaceFactory"; }

protected:
    KIRUInterfaceFactory() = default;
};

}  // namespace qxw
