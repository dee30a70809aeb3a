#pragma once
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/Color.h>
#include <px/ui/Image.h>

namespace qxw {

// A key of the secure pad whose backgrounds are plain colours or images.
class QXWalletSecurityKeyboardNumberButton : public px::ui::Button {
    PX_CLASS("QXWalletSecurityKeyboardNumberButton")
    static std::shared_ptr<QXWalletSecurityKeyboardNumberButton> buttonWithBackgroundColorHighlightedColor(
        const px::ui::ColorRef& background, const px::ui::ColorRef& highlighted);
    static std::shared_ptr<QXWalletSecurityKeyboardNumberButton> buttonWithNormalImageHighlightedImage(
        const px::ui::ImageRef& normal, const px::ui::ImageRef& highlighted);
    // Normal and disabled: the background colour; highlighted: the highlighted colour.
    virtual void initWithBackgroundColorHighlightedColor(const px::ui::ColorRef& background,
                                                         const px::ui::ColorRef& highlighted);
    virtual void initWithNormalImageHighlightedImage(const px::ui::ImageRef& normal,
                                                     const px::ui::ImageRef& highlighted);

protected:
    QXWalletSecurityKeyboardNumberButton() = default;
    friend struct px::ui::UiAccess;
};

// The pad's one-colour image: 1 x 1 point filled with the colour.
namespace QXWalletSafeNumberPad {
px::ui::ImageRef imageWithColor(const px::ui::ColorRef& color);
}

}  // namespace qxw
