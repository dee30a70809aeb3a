#pragma once
#include <px/ui/Button.h>
#include <px/ui/Geometry.h>

namespace qxw::CommonUI {

// The wallet's full-width action button: only the frame's y is used (x 15, width screen - 30,
// height ceil(screen width / 320 x 44)).
px::ui::ButtonRef createCommonButtonFrame(const px::ui::Rect& frame);
// The same look with exactly the frame: white title ("确定"), #ec6d6b when disabled, bold 16,
// the stretchable bundle background for the normal and disabled states. No action attached.
px::ui::ButtonRef createCommonButtonMutalbleFrame(const px::ui::Rect& frame);

}  // namespace qxw::CommonUI
