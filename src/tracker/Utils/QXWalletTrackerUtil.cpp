/*
 * Computes screen density and describes where a view sits in its hierarchy. The four view
 * functions are recursive: each handles one view, then climbs through superview() until it meets a
 * root, a window or the wanted type. They keep no state, so a result holds only for the hierarchy
 * as it stands at the call.
 */
#include "tracker/Utils/QXWalletTrackerUtil.h"

#include <px/base/Format.h>
#include <px/device/DeviceInfo.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Screen.h>
#include <px/ui/ScrollView.h>
#include <px/ui/TableView.h>
#include <px/ui/TableViewCell.h>
#include <px/ui/Window.h>

namespace qxw {

float QXWalletTrackerUtil::calculateDpi() {
    auto screen = px::ui::Screen::mainScreen();
    // A missing screen or a scale of zero or less counts as 1.0. A pad at scale 2 gives 2 * 132 =
    // 264.
    const double scale = screen && screen->scale() > 0 ? screen->scale() : 1.0;
    const auto idiom = px::device::DeviceInfo().idiom();
    const double base = idiom == px::device::Idiom::Pad ? 132.0 : 163.0;
    return static_cast<float>(scale * base);
}

namespace {
unsigned long indexInSuperview(const px::ui::ViewRef& view) {
    auto parent = view->superview();
    const auto& subs = parent->subviews();
    for (std::size_t i = 0; i < subs.size(); ++i)
        if (subs[i] == view) return i;
    return 0;
}
}  // namespace

// Recursion puts the root's bare class name first and adds one indexed step per level: the second
// child of a root gives "Window/Label[1]".
px::String QXWalletTrackerUtil::stringFromXpathForTargetView(const px::ui::ViewRef& view) {
    if (!view) return px::String();
    const px::String name = px::rt::classNameOf(*view);
    auto parent = view->superview();
    if (!parent) return name;
    px::String step;
    auto cell = std::dynamic_pointer_cast<px::ui::TableViewCell>(view);
    if (cell && name != px::String("UIPickerTableViewWrapperCell") &&
        name != px::String("UIPickerTableViewTitledCell")) {
        const bool seven = px::device::DeviceInfo().systemVersionAtLeast("7.0");
        // From system 7.0 the table is sought two levels up, before that one level up; if that
        // view is no table, the direct parent is tried.
        auto tableHolder = seven ? parent->superview() : parent;
        auto table = std::dynamic_pointer_cast<px::ui::TableView>(tableHolder);
        if (!table) table = std::dynamic_pointer_cast<px::ui::TableView>(parent);
        auto path = table ? table->indexPathForCell(cell) : std::nullopt;
        // Without a table or an index path the step ends in "[0,0]".
        step = px::format("%@[%ld,%ld]", name, path ? path->section : 0L, path ? path->row : 0L);
    } else {
        step = px::format("%@[%lu]", name, indexInSuperview(view));
    }
    return px::format("%@/%@", stringFromXpathForTargetView(parent), step);
}

px::ui::Point QXWalletTrackerUtil::positionForTargetView(const px::ui::ViewRef& view) {
    if (!view) return {};
    auto parent = view->superview();
    const auto origin = view->frame().origin;
    // The climb stops below the window, so the window's own origin is not added.
    if (!parent || std::dynamic_pointer_cast<px::ui::Window>(parent)) return origin;
    const auto p = positionForTargetView(parent);
    return px::ui::Point(p.x + origin.x, p.y + origin.y);
}

bool QXWalletTrackerUtil::isSubViewInCell(const px::ui::ViewRef& view) {
    // The superview test comes first, so a cell outside any hierarchy gives false even for itself.
    if (!view || !view->superview()) return false;
    if (std::dynamic_pointer_cast<px::ui::TableViewCell>(view)) return true;
    return isSubViewInCell(view->superview());
}

bool QXWalletTrackerUtil::isSubViewInUIScrollView(const px::ui::ViewRef& view) {
    if (!view || !view->superview()) return false;
    if (std::dynamic_pointer_cast<px::ui::ScrollView>(view)) return true;
    return isSubViewInUIScrollView(view->superview());
}

}  // namespace qxw
