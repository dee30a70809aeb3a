#pragma once
#include <functional>
#include <memory>
#include <px/base/String.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Geometry.h>
#include <px/ui/Image.h>

namespace qxw {

// The host's look of the wallet's screens as the base screen reads it. The appearance module
// (and the main manager, for the navigation controller's background) provide it at session
// start through setSource(); without a source the values are those of a fresh appearance.
struct QXWalletNavigationAppearance {
    px::ui::ImageRef qxWalletNavBgImage;
    px::ui::ColorRef qxWalletSDKNavColor = px::ui::Color::blackColor();
    px::ui::ImageRef qxWalletNavBackNormalImage;
    px::ui::ImageRef qxWalletNavBackHighlightImage;
    double negativeSpace = 0;
    px::String qxWalletNavGobackTitle;
    px::ui::FontRef qxWalletNavGobackFont;
    px::ui::ColorRef qxWalletNavGobackColor;
    px::ui::ColorRef qxWalletNavGobackHighlightedColor;
    px::ui::EdgeInsets qxWalletNavBacktitleEdgeInset;
    px::ui::EdgeInsets qxWalletNavBackimageEdgeInset;
    px::ui::ColorRef qxWalletNavTitleColor;
    px::ui::FontRef qxWalletNavTitleFont;
    px::ui::ColorRef qxWalletNavBottomTitleColor;
    long statusBarStyle = 1;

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
