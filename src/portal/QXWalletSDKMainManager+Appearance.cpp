#include "appearance/QWSDKAppearance.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "portal/QXWalletSDKMainManager.h"

namespace qxw {

// Each setter keeps the value and puts it on the appearance the screens read.
#define QXW_LOOK_SETTER(Setter, Type, member, appearanceField) \
    void QXWalletSDKMainManager::Setter(Type v) {              \
        member = v;                                            \
        QWSDKAppearance::appearance()->appearanceField = v;    \
    }
QXW_LOOK_SETTER(setStatusBarStyle, int64_t, look_.statusBarStyle, statusBarStyle)
QXW_LOOK_SETTER(setOldStatusBarStyle, int64_t, oldStatusBarStyle_, oldStatusBarStyle)
QXW_LOOK_SETTER(setQxWalletSDKNavColor, const px::ui::ColorRef&, look_.qxWalletSDKNavColor, qxWalletSDKNavColor)
QXW_LOOK_SETTER(setQxWalletNavTitleFont, const px::ui::FontRef&, look_.qxWalletNavTitleFont, qxWalletNavTitleFont)
QXW_LOOK_SETTER(setQxWalletNavTitleColor, const px::ui::ColorRef&, look_.qxWalletNavTitleColor, qxWalletNavTitleColor)
QXW_LOOK_SETTER(setQxWalletNavBottomTitleColor, const px::ui::ColorRef&, look_.qxWalletNavBottomTitleColor,
                qxWalletNavBottomTitleColor)
QXW_LOOK_SETTER(setQxWalletNavBackNormalImage, const px::ui::ImageRef&, look_.qxWalletNavBackNormalImage,
                qxWalletNavBackNormalImage)
QXW_LOOK_SETTER(setQxWalletNavBackHighlightImage, const px::ui::ImageRef&, look_.qxWalletNavBackHighlightImage,
                qxWalletNavBackHighlightImage)
QXW_LOOK_SETTER(setQxWalletNavBgImage, const px::ui::ImageRef&, look_.qxWalletNavBgImage, qxWalletNavBgImage)
QXW_LOOK_SETTER(setQxWalletNavGobackTitle, const px::String&, look_.qxWalletNavGobackTitle, qxWalletNavGobackTitle)
QXW_LOOK_SETTER(setQxWalletNavGobackFont, const px::ui::FontRef&, look_.qxWalletNavGobackFont, qxWalletNavGobackFont)
QXW_LOOK_SETTER(setQxWalletNavGobackColor, const px::ui::ColorRef&, look_.qxWalletNavGobackColor,
                qxWalletNavGobackColor)
QXW_LOOK_SETTER(setQxWalletNavGobackHighlightedColor, const px::ui::ColorRef&, look_.qxWalletNavGobackHighlightedColor,
                qxWalletNavGobackHighlightedColor)
QXW_LOOK_SETTER(setQxWalletNavBacktitleEdgeInset, px::ui::EdgeInsets, look_.qxWalletNavBacktitleEdgeInset,
                qxWalletNavBacktitleEdgeInset)
QXW_LOOK_SETTER(setQxWalletNavBackimageEdgeInset, px::ui::EdgeInsets, look_.qxWalletNavBackimageEdgeInset,
                qxWalletNavBackimageEdgeInset)
QXW_LOOK_SETTER(setNegativeSpace, double, look_.negativeSpace, negativeSpace)
#undef QXW_LOOK_SETTER

px::ui::ColorRef QXWalletSDKMainManager::setQXWalletBaseTitleColor(const px::ui::ColorRef& c) {
    TulvanWalletCommonUIConstant::sharePublic()->setBaseTitleColor(c);
    return c;
}

px::ui::ColorRef QXWalletSDKMainManager::setQXWalletBaseBgColor(const px::ui::ColorRef& c) {
    TulvanWalletCommonUIConstant::sharePublic()->setBaseBgColor(c);
    return c;
}

void QXWalletSDKMainManager::copyLookToAppearance() {
    auto a = QWSDKAppearance::appearance();
    a->qxWalletNavBackNormalImage = look_.qxWalletNavBackNormalImage;
    a->qxWalletNavBackHighlightImage = look_.qxWalletNavBackHighlightImage;
    a->qxWalletNavTitleColor = look_.qxWalletNavTitleColor;
    a->qxWalletSDKNavColor = look_.qxWalletSDKNavColor;
    a->qxWalletNavTitleFont = look_.qxWalletNavTitleFont;
    a->qxWalletNavBgImage = look_.qxWalletNavBgImage;
    a->statusBarStyle = look_.statusBarStyle;
    a->oldStatusBarStyle = oldStatusBarStyle_;
}

}  // namespace qxw
