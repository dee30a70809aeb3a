#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/ui/ViewController.h>

namespace qxw {

class QXWalletApplication;
using QXWalletApplicationRef = std::shared_ptr<QXWalletApplication>;

// A module's application delegate: supplies the module's root controller. Every other hook
// is optional and sent only to a delegate that implements it.
class QXWalletApplicationDelegate {
public:
    virtual ~QXWalletApplicationDelegate() = default;
    virtual px::ui::ViewControllerRef rootControllerInApplication(const QXWalletApplicationRef& application) = 0;
};

class QXWalletApplicationDelegate_applicationDidCreate {
public:
    virtual ~QXWalletApplicationDelegate_applicationDidCreate() = default;
    virtual void applicationDidCreate(const QXWalletApplicationRef& application) = 0;
};
class QXWalletApplicationDelegate_applicationWillStartLaunchWithOptions {
public:
    virtual ~QXWalletApplicationDelegate_applicationWillStartLaunchWithOptions() = default;
    virtual void applicationWillStartLaunchWithOptions(const QXWalletApplicationRef& application,
                                                       const px::Dictionary& options) = 0;
};
class QXWalletApplicationDelegate_applicationDidFinishLaunching {
public:
    virtual ~QXWalletApplicationDelegate_applicationDidFinishLaunching() = default;
    virtual void applicationDidFinishLaunching(const QXWalletApplicationRef& application) = 0;
};
class QXWalletApplicationDelegate_applicationWillPause {
public:
    virtual ~QXWalletApplicationDelegate_applicationWillPause() = default;
    virtual void applicationWillPause(const QXWalletApplicationRef& application) = 0;
};
class QXWalletApplicationDelegate_applicationWillResumeWithOptions {
public:
    virtual ~QXWalletApplicationDelegate_applicationWillResumeWithOptions() = default;
    virtual void applicationWillResumeWithOptions(const QXWalletApplicationRef& application,
                                                  const px::Dictionary& options) = 0;
};
class QXWalletApplicationDelegate_applicationDidResume {
public:
    virtual ~QXWalletApplicationDelegate_applicationDidResume() = default;
    virtual void applicationDidResume(const QXWalletApplicationRef& application) = 0;
};
class QXWalletApplicationDelegate_applicationDidResumeWithOptions {
public:
    virtual ~QXWalletApplicationDelegate_applicationDidResumeWithOptions() = default;
    virtual void applicationDidResumeWithOptions(const QXWalletApplicationRef& application,
                                                 const px::Dictionary& options) = 0;
};
class QXWalletApplicationDelegate_applicationWillTerminate {
public:
    virtual ~QXWalletApplicationDelegate_applicationWillTerminate() = default;
    virtual void applicationWillTerminate(const QXWalletApplicationRef& application) = 0;
};
class QXWalletApplicationDelegate_applicationWillTerminateAnimated {
public:
    virtual ~QXWalletApplicationDelegate_applicationWillTerminateAnimated() = default;
    virtual void applicationWillTerminateAnimated(const QXWalletApplicationRef& application, bool animated) = 0;
};

inline constexpr const char* kQXWalletApplicationDelegateProtocol = "QXWalletApplicationDelegate";

}  // namespace qxw
