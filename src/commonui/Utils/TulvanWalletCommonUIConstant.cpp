/*
 * Shared interface helpers: brief text messages, text measurement, label and divider templates,
 * plain colour images, and common fonts, colours and screen metrics. The shorter variants delegate
 * to the fuller ones, for instance the text width to the text size and the navigation bar shadow
 * to the colour image. Fonts and colours are built on first use and then reused, whereas images,
 * labels and views are made anew on each call.
 */
#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

#include <cfloat>
#include <px/system/Session.h>
#include <px/ui/AttributedString.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/Make.h>
#include <cmath>
#include <px/ui/Screen.h>
#include <px/ui/StringDrawing.h>

#include "commonui/UI/Views/QXWalletProgressHUD/QXWalletProgressHUD.h"
#include "commonui/Utils/UIColor+CommonUI.h"
#include "commonui/Utils/UIImage+QXWCommon.h"
#include "foundation/Utils/Context/QXWalletUIStackManager/QXWalletUIStackManager.h"

namespace qxw {

using namespace px::ui;

std::shared_ptr<TulvanWalletCommonUIConstant> TulvanWalletCommonUIConstant::create() {
    return std::shared_ptr<TulvanWalletCommonUIConstant>(new TulvanWalletCommonUIConstant());
}

std::shared_ptr<TulvanWalletCommonUIConstant> TulvanWalletCommonUIConstant::sharePublic() {
    // The instance belongs to the current session, unlike the fonts and colours below, which live
    // in function statics; create() bypasses this and makes a separate object.
    return px::system::session().singleton<TulvanWalletCommonUIConstant>();
}

void TulvanWalletCommonUIConstant::showProgressHUDTextWithStrMsgInTheViewAfterDelay(const px::String& msg,
                                                                                    const ViewRef& view, double delay) {
    auto hud = QXWalletProgressHUD::showHUDAddedToAnimated(view, true);
    // Without a HUD there is nothing to configure, and the message is dropped silently.
    if (!hud) return;
    hud->setMode(QXWalletProgressHUDModeText);
    hud->setLabelText(msg);
    hud->hideAfterDelay(true, delay);
}

void TulvanWalletCommonUIConstant::showProgressHUDTextWithStrMsgInTheView(const px::String& msg, const ViewRef& view) {
    showProgressHUDTextWithStrMsgInTheViewAfterDelay(msg, view, 1.5);
}

Size TulvanWalletCommonUIConstant::stringSizeWithFontWithSizeWithString(const FontRef& font, Size size,
                                                                        const px::String& text) {
    // Wraps at word boundaries within the given size, so the width passed in decides how many
    // lines are measured.
    return sizeWithFontConstrainedToSizeLineBreakMode(text, font, size, LineBreakMode::WordWrapping);
}

float TulvanWalletCommonUIConstant::getTextWidthFont(const px::String& text, const FontRef& font) {
    // Nil text measures as zero width; other results are narrowed to single precision.
    if (text.isNil()) return 0;
    return static_cast<float>(getTextSizeFont(text, font).width);
}

Size TulvanWalletCommonUIConstant::getTextSizeFont(const px::String& text, const FontRef& font) {
    if (text.isNil()) return Size();
    // Systems from version 7 on measure through an attribute dictionary carrying the font, older
    // ones through the direct font call. Both get a practically unlimited size, so the text isn't
    // wrapped to a width.
    if (QXWalletSystemAtLeast7()) {
        px::Dictionary attributes;
        attributes.set(kFontAttributeName, px::Value(std::static_pointer_cast<px::Object>(font)));
        return boundingRectWithSizeOptionsAttributes(text, Size(FLT_MAX, FLT_MAX), 3, attributes).size;
    }
    return sizeWithFontConstrainedToSizeLineBreakMode(text, font, Size(FLT_MAX, FLT_MAX), LineBreakMode::WordWrapping);
}

LabelRef TulvanWalletCommonUIConstant::qxw_templateLabelWithFontColor(const FontRef& font, const ColorRef& color) {
    auto label = Label::create();
    label->setFont(font);
    label->setTextColor(color);
    label->setBackgroundColor(Color::clearColor());
    return label;
}

LabelRef TulvanWalletCommonUIConstant::qxw_templateLabelWithFontColorText(const FontRef& font, const ColorRef& color,
                                                                          const px::String& text) {
    auto label = qxw_templateLabelWithFontColor(font, color);
    label->setText(text);
    // Must follow the font and text, since the fitted size depends on both; changing either later
    // calls for another fit.
    label->sizeToFit();
    return label;
}

ImageRef TulvanWalletCommonUIConstant::imageWithColorSize(const ColorRef& color, Size size) {
    return QXWCommon::drawnImage(size, false, 1, [&](GraphicsContext& ctx) {
        ctx.setFillColorWithColor(color);
        // Starts at the image's own origin and covers its full size, leaving no unpainted border.
        ctx.fillRect(Rect(Point(), size));
    });
}

ViewRef TulvanWalletCommonUIConstant::horDivideViewWithOrigin(Point origin) {
    double w = Screen::mainScreen()->bounds().width() - 2 * origin.x;
    auto v = View::createWithFrame(Rect(origin.x, origin.y, w, 0.5));
    // Colour components run from 0 to 1, hence the division of the 8-bit value by 255.
    v->setBackgroundColor(Color::colorWithRedGreenBlueAlpha(217 / 255.0, 217 / 255.0, 217 / 255.0, 1));
    return v;
}

// Made once for the process: immutable values shared by every session.
FontRef QXFontNormalContent() {
    // Initialised on the first call; C++ guarantees that this happens once even when threads race.
    static const FontRef f = Font::systemFontOfSize(15);
    return f;
}
FontRef QXFontBidBoldTitle() {
    static const FontRef f = Font::boldSystemFontOfSize(40);
    return f;
}
ColorRef QXColorTextContentGray() {
    static const ColorRef c = CommonUI::colorWithStr("999999");
    return c;
}
ColorRef QXColorTextContentBlack() {
    static const ColorRef c = CommonUI::colorWithStr("000000");
    return c;
}
ColorRef QXColorBakgroundGray() {
    static const ColorRef c = CommonUI::colorWithStr("f2f2f2");
    return c;
}
ColorRef QXColorWhite() {
    static const ColorRef c = CommonUI::colorWithStr("000000");
    return c;
}
ColorRef QXColorSpererateLineGray() {
    static const ColorRef c = CommonUI::colorWithStr("cccccc");
    return c;
}

bool QXWalletSystemAtLeast7() { return QXWalletUIStackManager::systemVersionAtLeast(7.0); }

float QXWalletScreenWidth() { return static_cast<float>(Screen::mainScreen()->bounds().width()); }

// Scales a length designed for a 320-wide screen and rounds up to a whole number: at width 375, 10
// becomes 11.72 and so 12. Even at width 320 a fraction is rounded up, 10.5 to 11.
float QXWalletScaled(float k) { return std::ceil(QXWalletScreenWidth() / 320.0f * k); }

ImageRef QXWalletNavigationBarShadowImage() {
    return TulvanWalletCommonUIConstant::imageWithColorSize(
        Color::colorWithRedGreenBlueAlpha(214 / 255.0, 214 / 255.0, 214 / 255.0, 1),
        Size(Screen::mainScreen()->bounds().width(), 0.5));
}

}  // namespace qxw
