#include "appearance/QWSDKAppearance.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "portal/QXWalletSDKMainManager.h"

namespace qxw {

// Each setter keeps the value and puts it on the appearance the screens read.
#define QXW_LOOK_SETTER(Setter, Type, member, appearanceField) \
    void QXWalletSDKMainManager::Setter(Type v) {               \
        member = v;                                              \
        QWSDKAppearance::appearance()->appearanceField = v;      \
    }
QXW_LOOK_SETTER(setStatusBarStyle, int64_t, statusBarStyle_, statusBarStyle)
QXW_LOOK_SETTER(setOldStatusBarStyle, int64_t, oldStatusBarStyle_, oldStatusBarStyle)
QXW_LOOK_SETTER(setQxWalletSDKNavColor, const px::ui::ColorRef&, qxWalletSDKNavColor_, qxWalletSDKNavColor)
QXW_LOOK_SETTER(setQxWalletNavTitleFont, const px::ui::FontRef&, qxWalletNavTitleFont_, qxWalletNavTitleFont)
QXW_LOOK_SETTER(setQxWalletNavTitleColor, const px::ui::ColorRef&, qxWalletNavTitleColor_, qxWalletNavTitleColor)
QXW_LOOK_SETTER(setQxWalletNavBottomTitleColor, const px::ui::ColorRef&, qxWalletNavBottomTitleColor_,
                qxWalletNavBottomTitleColor)
QXW_LOOK_SETTER(setQxWalletNavBackNormalImage, const px::ui::ImageRef&, qxWalletNavBackNormalImage_,
                qxWalletNavBackNormalImage)
QXW_LOOK_SETTER(setQxWalletNavBackHighlightImage, const px::ui::ImageRef&, qxWalletNavBackHighlightImage_,
                qxWalletNavBackHighlightImage)
QXW_LOOK_SETTER(setQxWalletNavBgImage, const px::ui::ImageRef&, qxWalletNavBgImage_, qxWalletNavBgImage)
QXW_LOOK_SETTER(setQxWalletNavGobackTitle, const px::String&, qxWalletNavGobackTitle_, qxWalletNavGobackTitle)
QXW_LOOK_SETTER(setQxWalletNavGobackFont, const px::ui::FontRef&, qxWalletNavGobackFont_, qxWalletNavGobackFont)
QXW_LOOK_SETTER(setQxWalletNavGobackColor, const px::ui::ColorRef&, qxWalletNavGobackColor_, qxWalletNavGobackColor)
QXW_LOOK_SETTER(setQxWalletNavGobackHighlightedColor, const px::ui::ColorRef&, qxWalletNavGobackHighlightedColor_,
                qxWalletNavGobackHighlightedColor)
QXW_LOOK_SETTER(setQxWalletNavBacktitleEdgeInset, px::ui::EdgeInsets, qxWalletNavBacktitleEdgeInset_,
                qxWalletNavBacktitleEdgeInset)
QXW_LOOK_SETTER(setQxWalletNavBackimageEdgeInset, px::ui::EdgeInsets, qxWalletNavBackimageEdgeInset_,
                qxWalletNavBackimageEdgeInset)
QXW_LOOK_SETTER(setNegativeSpace, double, negativeSpace_, negativeSpace)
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
    a->qxWalletNavBackNormalImage = qxWalletNavBackNormalImage_;
    a->qxWalletNavBackHighlightImage = qxWalletNavBackHighlightImage_;
    a->qxWalletNavTitleColor = qxWalletNavTitleColor_;
    a->qxWalletSDKNavColor = qxWalletSDKNavColor_;
    a->qxWalletNavTitleFont = qxWalletNavTitleFont_;
    a->qxWalletNavBgImage = qxWalletNavBgImage_;
    a->statusBarStyle = statusBarStyle_;
    a->oldStatusBarStyle = oldStatusBarStyle_;
}

}  // namespace qxw
