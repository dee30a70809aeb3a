#pragma once
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Geometry.h>
#include <px/ui/View.h>

namespace qxw {

// Screen density and four functions that identify a view by its place in the window.
class QXWalletTrackerUtil : public px::Object {
    PX_CLASS("QXWalletTrackerUtil")
    // The main screen's scale times 163 (phone), 132 (pad) or 160 (other idioms).
    static float calculateDpi();
    // "Parent[2]/Child[0]": the view's path from its window; table cells use "[section,row]".
    static px::String stringFromXpathForTargetView(const px::ui::ViewRef& view);
    // Frame origins summed up to the window (scroll offsets not considered).
    static px::ui::Point positionForTargetView(const px::ui::ViewRef& view);
    static bool isSubViewInCell(const px::ui::ViewRef& view);
    static bool isSubViewInUIScrollView(const px::ui::ViewRef& view);

protected:
    QXWalletTrackerUtil() = default;
};

}  // namespace qxw
