#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

#include "foundation/Utils/QXWalletNavigationLook.h"

namespace qxw {

// The host's look of the SDK's navigation and status bars (the fields of
// QXWalletNavigationLook). The main manager forwards every value the host sets;
// the SDK's base screen reads them when it builds its navigation bar. Values are
// set and read on the main thread.
class QWSDKAppearance : public px::Object, public QXWalletNavigationLook {
    PX_CLASS("QWSDKAppearance")
    static std::shared_ptr<QWSDKAppearance> create();
    // The launch's appearance, made on first use.
    static std::shared_ptr<QWSDKAppearance> appearance();

    int64_t oldStatusBarStyle = 1;  // restored when the SDK is left
    bool isHomePresentModel = false;

protected:
    QWSDKAppearance() = default;
};

using QWSDKAppearanceRef = std::shared_ptr<QWSDKAppearance>;

}  // namespace qxw
