#pragma once
#include <memory>
#include <vector>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/Value.h>
#include <px/ui/NavigationController.h>
#include "foundation/Utils/Context/QXWalletApplication.h"
#include "foundation/Utils/Context/QXWalletApplicationFactory.h"

namespace qxw {

// The stack of running applications; the last one is the current application.
class QXWalletApplicationManager : public px::Object {
    PX_CLASS("QXWalletApplicationManager")
    static std::shared_ptr<QXWalletApplicationManager> create();
    virtual void init();

    bool startLauncherApplication();
    // Made on first read from the factory; nil without a configured launcher.
    QXWalletApplicationRef launcherApplication();
    // nil unless `createIfNotExists`; else an application named `name` whose delegate is a new
    // instance of params["applicationDelegate"] (nil when no such class exists).
    QXWalletApplicationRef applicationForNameParamsCreateIfNotExists(const px::String& name,
                                                                     const px::Dictionary& params,
                                                                     bool createIfNotExists);
    // Throws an invalid-argument px::Exception for a nil application; false for an object that
    // is not an application.
    bool startApplicationParamsAnimated(const px::ObjectRef& app, const px::Dictionary& params, bool animated);
    QXWalletApplicationRef currentApplication() const;
    px::ui::ViewControllerRef exitApplicationAnimated(const QXWalletApplicationRef& app, bool animated);
    // The controller left showing, or nil; nothing happens unless `app` is the current one.
    px::ui::ViewControllerRef exitApplicationAnimatedOptions(const QXWalletApplicationRef& app, bool animated,
                                                             const px::Dictionary& options);
    bool exitApplicationAtIndexAnimatedOptions(std::size_t index, bool animated, const px::Dictionary& options);
    void applicationWillTerminateAnimated(const QXWalletApplicationRef& app, bool animated);
    void exitAllApplication();

    // The key window's front controller.
    px::ui::ViewControllerRef getCurrentVC() const;
    // Set when an application was presented modally.
    const px::ui::NavigationControllerRef& navi() const { return navi_; }

    const std::vector<QXWalletApplicationRef>& applicationStack() const { return applicationStack_; }
    const std::vector<QXWalletApplicationRef>& applications() const { return applications_; }
    const std::shared_ptr<QXWalletApplicationFactory>& applicationFactory() const { return applicationFactory_; }
    void setApplicationFactory(std::shared_ptr<QXWalletApplicationFactory> f) { applicationFactory_ = std::move(f); }

protected:
    QXWalletApplicationManager() = default;

private:
    // Shows a module's root controller over the host's controller (or the context's navigation).
    void placeRootController(const px::ui::ViewControllerRef& root, const px::Value& host, bool animated);
    std::vector<QXWalletApplicationRef> applications_;
    std::vector<QXWalletApplicationRef> applicationStack_;
    std::shared_ptr<QXWalletApplicationFactory> applicationFactory_;
    QXWalletApplicationRef launcherApplication_;
    px::ui::NavigationControllerRef navi_;
};

using QXWalletApplicationManagerRef = std::shared_ptr<QXWalletApplicationManager>;

inline constexpr const char* kQXWalletMerrowContextKey = "MerrowContext";

}  // namespace qxw
