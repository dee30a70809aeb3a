#include "appearance/QWSDKAppearance.h"
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"
#include "portal/QXWalletSDKMainManager.h"
#include "portal/QXWalletSDKMainManagerImpl.h"

namespace qxw {

// Each setter keeps the value and puts it on the appearance the screens read.
#define QXW_LOOK_SETTER(Setter, Type, member, appearanceField) \
    void QXWalletSDKMainManager::Setter(Type v) {              \
        impl_->member = v;                                     \
        QWSDKAppearance::appearance()->appearanceField = v;    \
    }
QXW_LOOK_SETTER(setStatusBarStyle, int64_t, look.statusBarStyle, statusBarStyle)
QXW_LOOK_SETTER(setOldStatusBarStyle, int64_t, oldStatusBarStyle, oldStatusBarStyle)
QXW_LOOK_SETTER(setQxWalletSDKNavColor, const px::ui::ColorRef&, look.qxWalletSDKNavColor, qxWalletSDKNavColor)
QXW_LOOK_SETTER(setQxWalletNavTitleFont, const px::ui::FontRef&, look.qxWalletNavTitleFont, qxWalletNavTitleFont)
QXW_LOOK_SETTER(setQxWalletNavTitleColor, const px::ui::ColorRef&, look.qxWalletNavTitleColor, qxWalletNavTitleColor)
QXW_LOOK_SETTER(setQxWalletNavBottomTitleColor, const px::ui::ColorRef&, look.qxWalletNavBottomTitleColor,
                qxWalletNavBottomTitleColor)
QXW_LOOK_SETTER(setQxWalletNavBackNormalImage, const px::ui::ImageRef&, look.qxWalletNavBackNormalImage,
                qxWalletNavBackNormalImage)
QXW_LOOK_SETTER(setQxWalletNavBackHighlightImage, const px::ui::ImageRef&, look.qxWalletNavBackHighlightImage,
                qxWalletNavBackHighlightImage)
QXW_LOOK_SETTER(setQxWalletNavBgImage, const px::ui::ImageRef&, look.qxWalletNavBgImage, qxWalletNavBgImage)
QXW_LOOK_SETTER(setQxWalletNavGobackTitle, const px::String&, look.qxWalletNavGobackTitle, qxWalletNavGobackTitle)
QXW_LOOK_SETTER(setQxWalletNavGobackFont, const px::ui::FontRef&, look.qxWalletNavGobackFont, qxWalletNavGobackFont)
QXW_LOOK_SETTER(setQxWalletNavGobackColor, const px::ui::ColorRef&, look.qxWalletNavGobackColor, qxWalletNavGobackColor)
QXW_LOOK_SETTER(setQxWalletNavGobackHighlightedColor, const px::ui::ColorRef&, look.qxWalletNavGobackHighlightedColor,
                qxWalletNavGobackHighlightedColor)
QXW_LOOK_SETTER(setQxWalletNavBacktitleEdgeInset, px::ui::EdgeInsets, look.qxWalletNavBacktitleEdgeInset,
                qxWalletNavBacktitleEdgeInset)
QXW_LOOK_SETTER(setQxWalletNavBackimageEdgeInset, px::ui::EdgeInsets, look.qxWalletNavBackimageEdgeInset,
                qxWalletNavBackimageEdgeInset)
QXW_LOOK_SETTER(setNegativeSpace, double, look.negativeSpace, negativeSpace)
#undef QXW_LOOK_SETTER

int64_t QXWalletSDKMainManager::statusBarStyle() const { return impl_->look.statusBarStyle; }
int64_t QXWalletSDKMainManager::oldStatusBarStyle() const { return impl_->oldStatusBarStyle; }
#define QXW_LOOK_GETTER(Type, getter) \
    Type QXWalletSDKMainManager::getter() const { return impl_->look.getter; }
QXW_LOOK_GETTER(const px::ui::ColorRef&, qxWalletSDKNavColor)
QXW_LOOK_GETTER(const px::ui::FontRef&, qxWalletNavTitleFont)
QXW_LOOK_GETTER(const px::ui::ColorRef&, qxWalletNavTitleColor)
QXW_LOOK_GETTER(const px::ui::ColorRef&, qxWalletNavBottomTitleColor)
QXW_LOOK_GETTER(const px::ui::ImageRef&, qxWalletNavBackNormalImage)
QXW_LOOK_GETTER(const px::ui::ImageRef&, qxWalletNavBackHighlightImage)
QXW_LOOK_GETTER(const px::ui::ImageRef&, qxWalletNavBgImage)
QXW_LOOK_GETTER(const px::String&, qxWalletNavGobackTitle)
QXW_LOOK_GETTER(const px::ui::FontRef&, qxWalletNavGobackFont)
QXW_LOOK_GETTER(const px::ui::ColorRef&, qxWalletNavGobackColor)
QXW_LOOK_GETTER(const px::ui::ColorRef&, qxWalletNavGobackHighlightedColor)
QXW_LOOK_GETTER(px::ui::EdgeInsets, qxWalletNavBacktitleEdgeInset)
QXW_LOOK_GETTER(px::ui::EdgeInsets, qxWalletNavBackimageEdgeInset)
QXW_LOOK_GETTER(double, negativeSpace)
#undef QXW_LOOK_GETTER

px::ui::ColorRef QXWalletSDKMainManager::setQXWalletBaseTitleColor(const px::ui::ColorRef& c) {
    TulvanWalletCommonUIConstant::sharePublic()->setBaseTitleColor(c);
    return c;
}

px::ui::ColorRef QXWalletSDKMainManager::setQXWalletBaseBgColor(const px::ui::ColorRef& c) {
    TulvanWalletCommonUIConstant::sharePublic()->setBaseBgColor(c);
    return c;
}

void QXWalletSDKMainManager::Impl::copyLookToAppearance() const {
    auto a = QWSDKAppearance::appearance();
    a->qxWalletNavBackNormalImage = look.qxWalletNavBackNormalImage;
    a->qxWalletNavBackHighlightImage = look.qxWalletNavBackHighlightImage;
    a->qxWalletNavTitleColor = look.qxWalletNavTitleColor;
    a->qxWalletSDKNavColor = look.qxWalletSDKNavColor;
    a->qxWalletNavTitleFont = look.qxWalletNavTitleFont;
    a->qxWalletNavBgImage = look.qxWalletNavBgImage;
    a->statusBarStyle = look.statusBarStyle;
    a->oldStatusBarStyle = oldStatusBarStyle;
}

}  // namespace qxw
