#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include "foundation/Utils/Context/QXWalletApplicationDelegate.h"

namespace qxw {

// The login module's application delegate: no screens, every hook empty.
class TulvanWallet_LoginPassAppDelegate : public px::Object,
                                          public QXWalletApplicationDelegate,
                                          public QXWalletApplicationDelegate_applicationDidCreate,
                                          public QXWalletApplicationDelegate_applicationWillStartLaunchWithOptions,
                                          public QXWalletApplicationDelegate_applicationDidFinishLaunching,
                                          public QXWalletApplicationDelegate_applicationWillPause,
                                          public QXWalletApplicationDelegate_applicationWillResumeWithOptions,
                                          public QXWalletApplicationDelegate_applicationDidResume,
                                          public QXWalletApplicationDelegate_applicationDidResumeWithOptions,
                                          public QXWalletApplicationDelegate_applicationWillTerminate,
                                          public QXWalletApplicationDelegate_applicationWillTerminateAnimated {
    PX_CLASS("TulvanWallet_LoginPassAppDelegate")
    static std::shared_ptr<TulvanWallet_LoginPassAppDelegate> create();

    px::ui::ViewControllerRef rootControllerInApplication(const QXWalletApplicationRef&) override { return nullptr; }
    void applicationDidCreate(const QXWalletApplicationRef&) override {}
    void applicationWillStartLaunchWithOptions(const QXWalletApplicationRef&, const px::Dictionary&) override {}
    void applicationDidFinishLaunching(const QXWalletApplicationRef&) override {}
    void applicationWillPause(const QXWalletApplicationRef&) override {}
    void applicationWillResumeWithOptions(const QXWalletApplicationRef&, const px::Dictionary&) override {}
    void applicationDidResume(const QXWalletApplicationRef&) override {}
    void applicationDidResumeWithOptions(const QXWalletApplicationRef&, const px::Dictionary&) override {}
    void applicationWillTerminate(const QXWalletApplicationRef&) override {}
    void applicationWillTerminateAnimated(const QXWalletApplicationRef&, bool) override {}

protected:
    TulvanWallet_LoginPassAppDelegate() = default;
};

}  // namespace qxw
