#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Geometry.h>
#include <px/ui/Image.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// A few host-supplied looks and the kit's text and drawing helpers.
class TulvanWalletCommonUIConstant : public px::Object {
    PX_CLASS("TulvanWalletCommonUIConstant")
    static std::shared_ptr<TulvanWalletCommonUIConstant> create();
    // The session's instance.
    static std::shared_ptr<TulvanWalletCommonUIConstant> sharePublic();

    // A text-only HUD over the view, hidden (animated) after the delay (1.5 s by default).
    void showProgressHUDTextWithStrMsgInTheViewAfterDelay(const px::String& msg, const px::ui::ViewRef& view,
                                                          double delay);
    void showProgressHUDTextWithStrMsgInTheView(const px::String& msg, const px::ui::ViewRef& view);

    // The text's size within the bounding size, wrapping at words.
    static px::ui::Size stringSizeWithFontWithSizeWithString(const px::ui::FontRef& font, px::ui::Size size,
                                                             const px::String& text);
    // Single-precision width of the text on unbounded lines; 0 for nil.
    static float getTextWidthFont(const px::String& text, const px::ui::FontRef& font);
    // The text's size on unbounded lines; zero for nil.
    static px::ui::Size getTextSizeFont(const px::String& text, const px::ui::FontRef& font);
    static px::ui::LabelRef qxw_templateLabelWithFontColor(const px::ui::FontRef& font, const px::ui::ColorRef& color);
    // The same label with the text, sized to fit.
    static px::ui::LabelRef qxw_templateLabelWithFontColorText(const px::ui::FontRef& font,
                                                               const px::ui::ColorRef& color, const px::String& text);
    // An image of the size (points, scale 1) filled with the colour.
    static px::ui::ImageRef imageWithColorSize(const px::ui::ColorRef& color, px::ui::Size size);
    // A 0.5-point #D9D9D9 divider at the point, as wide as the screen less twice point.x.
    static px::ui::ViewRef horDivideViewWithOrigin(px::ui::Point origin);

    long statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(long s) { statusBarStyle_ = s; }
    long oldStatusBarStyle() const { return oldStatusBarStyle_; }
    void setOldStatusBarStyle(long s) { oldStatusBarStyle_ = s; }
    px::ui::ColorRef qxWalletSDKNavColor() const { return qxWalletSDKNavColor_; }
    void setQxWalletSDKNavColor(const px::ui::ColorRef& c) { qxWalletSDKNavColor_ = c; }
    px::ui::ImageRef qxWalletNavBgImage() const { return qxWalletNavBgImage_; }
    void setQxWalletNavBgImage(const px::ui::ImageRef& i) { qxWalletNavBgImage_ = i; }
    px::ui::ColorRef qxWalletNavTitleColor() const { return qxWalletNavTitleColor_; }
    void setQxWalletNavTitleColor(const px::ui::ColorRef& c) { qxWalletNavTitleColor_ = c; }
    px::ui::ImageRef qxWalletNavBackNormalImage() const { return qxWalletNavBackNormalImage_; }
    void setQxWalletNavBackNormalImage(const px::ui::ImageRef& i) { qxWalletNavBackNormalImage_ = i; }
    px::ui::ImageRef qxWalletNavBackHighlightImage() const { return qxWalletNavBackHighlightImage_; }
    void setQxWalletNavBackHighlightImage(const px::ui::ImageRef& i) { qxWalletNavBackHighlightImage_ = i; }
    px::ui::ColorRef baseTitleColor() const { return baseTitleColor_; }
    void setBaseTitleColor(const px::ui::ColorRef& c) { baseTitleColor_ = c; }
    px::ui::ColorRef baseBgColor() const { return baseBgColor_; }
    void setBaseBgColor(const px::ui::ColorRef& c) { baseBgColor_ = c; }

protected:
    TulvanWalletCommonUIConstant() = default;

private:
    long statusBarStyle_ = 0;
    long oldStatusBarStyle_ = 0;
    px::ui::ColorRef qxWalletSDKNavColor_, qxWalletNavTitleColor_, baseTitleColor_, baseBgColor_;
    px::ui::ImageRef qxWalletNavBgImage_, qxWalletNavBackNormalImage_, qxWalletNavBackHighlightImage_;
};

// The kit's fixed fonts and colours, each made once. QXColorWhite is black: the kit has always
// used it so.
px::ui::FontRef QXFontNormalContent();
px::ui::FontRef QXFontBidBoldTitle();
px::ui::ColorRef QXColorTextContentGray();
px::ui::ColorRef QXColorTextContentBlack();
px::ui::ColorRef QXColorBakgroundGray();
px::ui::ColorRef QXColorWhite();
px::ui::ColorRef QXColorSpererateLineGray();

// Whether the device's system version is at least 7.0 (the layouts branch on it).
bool QXWalletSystemAtLeast7();

// The main screen's width in single precision, and a length k of the 320-point design scaled to
// it: ceil(W / 320 × k) in single precision.
float QXWalletScreenWidth();
float QXWalletScaled(float k);

// The wallet's navigation bar shadow: a 0.5-point #D6D6D6 line as wide as the screen.
px::ui::ImageRef QXWalletNavigationBarShadowImage();

}  // namespace qxw
