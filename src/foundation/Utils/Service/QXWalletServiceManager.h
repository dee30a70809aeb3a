#pragma once
#include <memory>
#include <mutex>
#include <vector>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include "foundation/Utils/Service/QXWalletService.h"
#include "foundation/Utils/Service/QXWalletServiceInfo.h"

namespace qxw {

// The registry of long-lived services by name. Exactly one record per name.
// Lookups of one record are serialised by the record's lock; the map has a lock of its own.
class QXWalletServiceManager : public px::Object {
    PX_CLASS("QXWalletServiceManager")
    static std::shared_ptr<QXWalletServiceManager> create();

    // True when a new record was made; false when the name is taken (the new object is not kept).
    // Throws an invalid-argument px::Exception for a nil service or an empty name.
    bool registerServiceForName(const px::ObjectRef& service, const px::String& name);
    // Registers a class (by registered name) to be made on first lookup.
    bool registerServiceForNameLazyLoading(const px::String& cls, const px::String& name, bool lazyLoading);
    void unregisterServiceForName(const px::String& name);
    // The service instance or nullptr; makes and starts a registered class on first use.
    px::ObjectRef findServiceByName(const px::String& name);
    template <class T>
    std::shared_ptr<T> findServiceByNameAs(const px::String& name) {
        return std::dynamic_pointer_cast<T>(findServiceByName(name));
    }
    // Reads "service.plist" of the resource bundle: {"Service": [{name, class, lazyLoading}]}.
    void registerServiceFromConfig();
    // Makes every non-lazy service that has no instance yet.
    void startReadyService();

    // A snapshot of the map (name -> record).
    std::vector<std::pair<px::String, QXWalletServiceInfoRef>> serviceMap() const;

protected:
    QXWalletServiceManager() = default;

private:
    QXWalletServiceInfoRef recordFor(const px::String& name) const;
    mutable std::mutex mapMutex_;
    px::Dictionary serviceMap_;  // name -> QXWalletServiceInfo
};

using QXWalletServiceManagerRef = std::shared_ptr<QXWalletServiceManager>;

inline constexpr const char* kQXWalletServiceParameterServiceNil = "The parameter : \"service\" MUST NOT be nil";
inline constexpr const char* kQXWalletServiceParameterNameEmpty = "The parameter : \"name\" MUST NOT be empty";
inline constexpr const char* kQXWalletServiceParameterClsNil = "The parameter : \"cls\" MUST NOT be nil";

}  // namespace qxw
