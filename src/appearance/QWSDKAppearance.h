#pragma once
#include <cstdint>
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Geometry.h>
#include <px/ui/Image.h>

namespace qxw {

// The host's look of the SDK's navigation and status bars. The main manager
// forwards every value the host sets; the SDK's base screen reads them when it
// builds its navigation bar. Values are set and read on the main thread.
class QWSDKAppearance : public px::Object {
    PX_CLASS("QWSDKAppearance")
    static std::shared_ptr<QWSDKAppearance> create();
    // The launch's appearance, made on first use.
    static std::shared_ptr<QWSDKAppearance> appearance();

    int64_t statusBarStyle = 1;
    int64_t oldStatusBarStyle = 1;  // restored when the SDK is left
    px::ui::ColorRef qxWalletSDKNavColor = px::ui::Color::blackColor();
    px::ui::FontRef qxWalletNavTitleFont;
    px::ui::ColorRef qxWalletNavTitleColor;
    px::ui::ColorRef qxWalletNavBottomTitleColor;
    px::ui::ImageRef qxWalletNavBackNormalImage;
    px::ui::ImageRef qxWalletNavBackHighlightImage;
    px::ui::ImageRef qxWalletNavBgImage;
    bool isHomePresentModel = false;
    px::String qxWalletNavGobackTitle;
    px::ui::FontRef qxWalletNavGobackFont;
    px::ui::ColorRef qxWalletNavGobackHighlightedColor;
    px::ui::ColorRef qxWalletNavGobackColor;
    px::ui::EdgeInsets qxWalletNavBacktitleEdgeInset{};
    px::ui::EdgeInsets qxWalletNavBackimageEdgeInset{};
    double negativeSpace = 0;

protected:
    QWSDKAppearance() = default;
};

using QWSDKAppearanceRef = std::shared_ptr<QWSDKAppearance>;

}  // namespace qxw
