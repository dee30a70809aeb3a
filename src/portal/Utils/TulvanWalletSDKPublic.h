#pragma once
#include <px/base/String.h>
#include <px/ui/Color.h>
#include <px/ui/ViewController.h>

namespace qxw {

// Small shared helpers of the portal.
class TulvanWalletSDKPublic {
public:
    // An opaque colour from "#RRGGBB" (the first "#" reads as "0x"; a text without "#" is read as
    // it stands): red bits 16-23, green 8-15, blue 0-7, each divided by 255.
    static px::ui::ColorRef colorWithStr(const px::String& text);
};

// The top-most controller above a controller: a presented controller's own top-most one, a
// navigation controller's top controller's, otherwise the controller itself.
px::ui::ViewControllerRef tulvanWalletSchemeTopRootViewController(const px::ui::ViewControllerRef& controller);

}  // namespace qxw
