#pragma once
#include <cstdint>
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Responder.h>
#include <px/ui/Window.h>

#include "foundation/Utils/Context/QXWalletBootLoader.h"
#include "foundation/Utils/Context/QXWalletContext.h"

namespace qxw {

// The application delegate of the stand-alone wallet: owns the context and boots it.
class QXWalletClientDelegate : public px::ui::Responder {
    PX_CLASS("QXWalletClientDelegate")
    static std::shared_ptr<QXWalletClientDelegate> create();
    // The running application's delegate when it is one of these.
    static std::shared_ptr<QXWalletClientDelegate> sharedClientDelegate();

    // Boots and answers false.
    bool applicationDidFinishLaunchingWithOptions(const px::ObjectRef& application, const px::Dictionary& options);
    void startBootLoader();
    // Once per delegate: shows the status bar and starts the boot loader.
    void bootUpWalletWithBootLoader(const std::shared_ptr<QXWalletBootLoader>& bootLoader);

    bool isQXWalletBooted() const { return isQXWalletBooted_; }
    int32_t spProcessPhases() const { return spProcessPhases_; }
    const QXWalletContextRef& context() const { return context_; }
    const px::ui::WindowRef& window() const { return window_; }
    void setWindow(px::ui::WindowRef w) { window_ = std::move(w); }
    const std::shared_ptr<QXWalletBootLoader>& bootLoader() const { return bootLoader_; }

protected:
    QXWalletClientDelegate() = default;
    friend struct px::ui::UiAccess;

private:
    bool isQXWalletBooted_ = false;
    int32_t spProcessPhases_ = 0;
    QXWalletContextRef context_;
    px::ui::WindowRef window_;
    std::shared_ptr<QXWalletBootLoader> bootLoader_;
};

}  // namespace qxw
