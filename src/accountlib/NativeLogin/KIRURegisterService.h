#pragma once
#include <memory>

#include <px/base/Object.h>

namespace qxw {

// The upward-SMS registration check: asks the account server whether an account was registered
// for an SMS text the user sent. The main manager owns one (`registerService`).
class KIRURegisterService : public px::Object {
public:
    static std::shared_ptr<KIRURegisterService> create() {
        return std::shared_ptr<KIRURegisterService>(new KIRURegisterService());
    }

    px::String className() const override { return "KIRURegisterService"; }

protected:
    KIRURegisterService() = default;
};

}  // namespace qxw
