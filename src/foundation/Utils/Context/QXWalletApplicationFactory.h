#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/Value.h>
#include "foundation/Utils/Context/QXWalletApplication.h"

namespace qxw {

// Makes applications from the host's "MerrowContext" configuration:
// {"Launcher": name, "Applications": [{"name": ..., "delegate": class name}]}.
class QXWalletApplicationFactory : public px::Object {
    PX_CLASS("QXWalletApplicationFactory")
    static std::shared_ptr<QXWalletApplicationFactory> create();
    static std::shared_ptr<QXWalletApplicationFactory> createWithConfig(const px::Dictionary& config);
    virtual void initWithConfig(const px::Dictionary& config) { config_ = config; }

    const px::Dictionary& config() const { return config_; }
    // nil unless "Launcher" is a non-empty text naming a configured application.
    QXWalletApplicationRef createLauncherApplication() const;
    // The first "Applications" entry of that name, else nil.
    QXWalletApplicationRef createWithName(const px::String& name) const;
    // Needs a non-empty "delegate"; the delegate is nil when no such class exists.
    QXWalletApplicationRef createWithConfig(const px::Value& entry) const;

protected:
    QXWalletApplicationFactory() = default;

private:
    px::Dictionary config_;
};

}  // namespace qxw
