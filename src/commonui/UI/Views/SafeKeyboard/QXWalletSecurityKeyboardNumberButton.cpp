/*
 * Creates buttons in two ways, from a pair of colours or from a pair of images, one for the normal
 * and one for the highlighted state. Each factory allocates the button and then calls the matching
 * init method, and the colour form first turns its colours into small images so that both end up
 * as button backgrounds.
 */
#include "commonui/UI/Views/SafeKeyboard/QXWalletSecurityKeyboardNumberButton.h"

#include <px/ui/Make.h>

#include "commonui/Utils/TulvanWalletCommonUIConstant.h"

namespace qxw {

using namespace px::ui;

ImageRef QXWalletSafeNumberPad::imageWithColor(const ColorRef& color) {
    // One point by one is enough, since a plain colour looks the same however far a button
    // stretches it.
    return TulvanWalletCommonUIConstant::imageWithColorSize(color, Size(1, 1));
}

std::shared_ptr<QXWalletSecurityKeyboardNumberButton>
QXWalletSecurityKeyboardNumberButton::buttonWithBackgroundColorHighlightedColor(const ColorRef& background,
                                                                                const ColorRef& highlighted) {
    auto b = make<QXWalletSecurityKeyboardNumberButton>();
    b->initWithBackgroundColorHighlightedColor(background, highlighted);
    return b;
}

std::shared_ptr<QXWalletSecurityKeyboardNumberButton>
QXWalletSecurityKeyboardNumberButton::buttonWithNormalImageHighlightedImage(const ImageRef& normal,
                                                                            const ImageRef& highlighted) {
    auto b = make<QXWalletSecurityKeyboardNumberButton>();
    b->initWithNormalImageHighlightedImage(normal, highlighted);
    return b;
}

void QXWalletSecurityKeyboardNumberButton::initWithBackgroundColorHighlightedColor(const ColorRef& background,
                                                                                   const ColorRef& highlighted) {
    initWithFrame(Rect());
    auto normal = QXWalletSafeNumberPad::imageWithColor(background);
    setBackgroundImageForState(normal, ControlStateNormal);
    setBackgroundImageForState(QXWalletSafeNumberPad::imageWithColor(highlighted), ControlStateHighlighted);
    // The disabled state reuses the normal image, so disabling the button leaves its background
    // unchanged.
    setBackgroundImageForState(normal, ControlStateDisabled);
}

void QXWalletSecurityKeyboardNumberButton::initWithNormalImageHighlightedImage(const ImageRef& normal,
                                                                               const ImageRef& highlighted) {
    // The frame starts at zero, so the caller has to size the button.
    initWithFrame(Rect());
    setBackgroundImageForState(normal, ControlStateNormal);
    setBackgroundImageForState(highlighted, ControlStateHighlighted);
}

}  // namespace qxw
