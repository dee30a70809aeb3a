#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/ui/NavigationController.h>
#include <px/ui/Window.h>
#include "foundation/Utils/Service/QXWalletServiceManager.h"

namespace qxw {

class QXWalletContext;
class QXWalletApplication;
class QXWalletApplicationManager;

// The process-wide runtime context (one per session): application manager, service registry,
// the host-facing navigation and status-bar style.
class QXWalletContextDelegate {
public:
    virtual ~QXWalletContextDelegate() = default;
    // NO means the host environment cannot be set up over `portal` (the host's controller).
    virtual bool initQXWalletContextWithPortal(const px::ObjectRef& portal) = 0;
};

class QXWalletContext : public px::Object {
    PX_CLASS("QXWalletContext")
    static std::shared_ptr<QXWalletContext> create();
    // The session's context; the first call also runs the run-once services.
    static std::shared_ptr<QXWalletContext> sharedContext();

    // Starts a module: params "Host-UIViewController" (the host's controller) and
    // "applicationDelegate" (class name of the module's application delegate); the whole
    // dictionary goes to the delegate hooks as options. Throws an invalid-argument
    // px::Exception when the context delegate refuses the host.
    bool startApplicationParamsAnimated(const px::String& name, const px::Dictionary& params, bool animated);
    // Ends the current application; always true.
    bool exitApplication();
    void exitAllApplication();
    std::shared_ptr<QXWalletApplication> currentApplication() const;

    px::ObjectRef findServiceByName(const px::String& name);
    template <class T>
    std::shared_ptr<T> findServiceByNameAs(const px::String& name) {
        return std::dynamic_pointer_cast<T>(findServiceByName(name));
    }
    bool registerServiceForName(const px::ObjectRef& service, const px::String& name);
    void unregisterServiceForName(const px::String& name);

    const std::shared_ptr<QXWalletApplicationManager>& applicationManager() const { return applicationManager_; }
    void setApplicationManager(std::shared_ptr<QXWalletApplicationManager> m) { applicationManager_ = std::move(m); }
    const QXWalletServiceManagerRef& serviceManager() const { return serviceManager_; }
    void setServiceManager(QXWalletServiceManagerRef m) { serviceManager_ = std::move(m); }
    const px::ui::WindowRef& window() const { return window_; }
    void setWindow(px::ui::WindowRef window) { window_ = std::move(window); }
    // Made empty with the context; the portal replaces it with the UI kit's navigation controller.
    const px::ui::NavigationControllerRef& navigationController() const { return navigationController_; }
    void setNavigationController(px::ui::NavigationControllerRef nc) { navigationController_ = std::move(nc); }
    int64_t statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(int64_t style) { statusBarStyle_ = style; }
    const px::ObjectRef& delegate() const { return delegate_; }
    void setDelegate(px::ObjectRef delegate) { delegate_ = std::move(delegate); }

protected:
    QXWalletContext() = default;

private:
    std::shared_ptr<QXWalletApplicationManager> applicationManager_;
    int64_t startedApplications_ = 0;  // counter of the unique application names
    QXWalletServiceManagerRef serviceManager_;
    px::ui::WindowRef window_;
    px::ui::NavigationControllerRef navigationController_;
    int64_t statusBarStyle_ = 0;
    px::ObjectRef delegate_;  // adopts QXWalletContextDelegate
    std::atomic<bool> servicesRun_{false};
};

using QXWalletContextRef = std::shared_ptr<QXWalletContext>;

// The runtime context, as everywhere in the SDK.
QXWalletContextRef QXWalletContextGet();

inline constexpr const char* kQXWalletHostViewControllerKey = "Host-UIViewController";
inline constexpr const char* kQXWalletApplicationDelegateKey = "applicationDelegate";

}  // namespace qxw
