#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include "foundation/Utils/Context/QXWalletApplicationDelegate.h"

namespace qxw {

// One module running inside the SDK: a name and the module's delegate.
class QXWalletApplication : public px::Object {
    PX_CLASS("QXWalletApplication")
    static std::shared_ptr<QXWalletApplication> create();

    // The module's bare name ("MyTrade"): what every name comparison uses.
    const px::String& name() const { return name_; }
    void setName(const px::String& name) { name_ = name; }
    // The name with the start's counter ("MyTrade#3"), distinct for every started application.
    const px::String& uniqueName() const { return uniqueName_.isNil() ? name_ : uniqueName_; }
    void setUniqueName(const px::String& name) { uniqueName_ = name; }
    const px::String& version() const { return version_; }
    void setVersion(const px::String& version) { version_ = version; }
    // An object adopting QXWalletApplicationDelegate (or nil).
    const px::ObjectRef& delegate() const { return delegate_; }
    void setDelegate(px::ObjectRef delegate) { delegate_ = std::move(delegate); }
    // nil without a delegate; else the delegate's root controller for this application.
    px::ui::ViewControllerRef rootController();

protected:
    QXWalletApplication() = default;

private:
    px::String name_;
    px::String uniqueName_;
    px::String version_;
    px::ObjectRef delegate_;
};

}  // namespace qxw
