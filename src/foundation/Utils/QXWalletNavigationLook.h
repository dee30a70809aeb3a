#pragma once
#include <cstdint>

#include <px/base/String.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Geometry.h>
#include <px/ui/Image.h>

namespace qxw {

// The host's look of the wallet's navigation and status bars, with the values a fresh
// appearance has. The appearance module keeps it for the host; the UI kit's screens read a
// copy of it, since the kit cannot include the appearance module.
struct QXWalletNavigationLook {
    int64_t statusBarStyle = 1;
    px::ui::ColorRef qxWalletSDKNavColor = px::ui::Color::blackColor();
    px::ui::FontRef qxWalletNavTitleFont;
    px::ui::ColorRef qxWalletNavTitleColor;
    px::ui::ColorRef qxWalletNavBottomTitleColor;
    px::ui::ImageRef qxWalletNavBackNormalImage;
    px::ui::ImageRef qxWalletNavBackHighlightImage;
    px::ui::ImageRef qxWalletNavBgImage;
    px::String qxWalletNavGobackTitle;
    px::ui::FontRef qxWalletNavGobackFont;
    px::ui::ColorRef qxWalletNavGobackHighlightedColor;
    px::ui::ColorRef qxWalletNavGobackColor;
    px::ui::EdgeInsets qxWalletNavBacktitleEdgeInset{};
    px::ui::EdgeInsets qxWalletNavBackimageEdgeInset{};
    double negativeSpace = 0;
};

}  // namespace qxw
