#pragma once
#include <cstdint>
#include <functional>

#include <px/base/Value.h>
#include <px/ui/ViewController.h>

namespace qxw {

// What the modules below the entry layer need of the SDK's main manager: its root screen, the
// status-bar style to restore when the wallet's screens leave, copying its navigation look into
// the wallet's appearance, and its pay-failure report. The
// main manager provides them when it is made; until then the root is nil, the style is 1 and a
// report goes nowhere.
struct QXWalletSDKMainManagerLink {
    using RootSource = std::function<px::ui::ViewControllerRef()>;
    using StyleSource = std::function<int64_t()>;
    using PayFailedSink = std::function<void(const px::Value&)>;
    using LookCopier = std::function<void()>;

    static px::ui::ViewControllerRef rootViewController();
    static int64_t oldStatusBarStyle();
    static void payFailed(const px::Value& data);
    static void copyNavigationLook();

    static void setRootViewControllerSource(RootSource source);
    static void setOldStatusBarStyleSource(StyleSource source);
    static void setPayFailedSink(PayFailedSink sink);
    static void setNavigationLookCopier(LookCopier copier);
};

}  // namespace qxw
