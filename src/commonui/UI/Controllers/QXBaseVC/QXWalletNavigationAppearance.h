#pragma once
#include <functional>
#include <memory>
#include <px/ui/Image.h>

#include "foundation/Utils/QXWalletNavigationLook.h"

namespace qxw {

// The host's look of the wallet's screens as the base screen reads it. The appearance module
// (and the main manager, for the navigation controller's background) provide it at session
// start through setSource(); without a source the values are those of a fresh appearance.
struct QXWalletNavigationAppearance : QXWalletNavigationLook {
    QXWalletNavigationAppearance() = default;
    explicit QXWalletNavigationAppearance(const QXWalletNavigationLook& look) : QXWalletNavigationLook(look) {}

    // The current session's values.
    static QXWalletNavigationAppearance current();
    using Source = std::function<QXWalletNavigationAppearance()>;
    static void setSource(Source source);

    // The main manager's navigation background image, for the wallet's navigation controller.
    static px::ui::ImageRef mainManagerNavBgImage();
    using ImageSource = std::function<px::ui::ImageRef()>;
    static void setMainManagerNavBgImageSource(ImageSource source);
};

}  // namespace qxw
