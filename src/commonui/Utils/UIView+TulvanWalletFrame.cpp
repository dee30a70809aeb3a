/*
 * Reads and writes parts of a view's position and size. Setters for edges, origin and size go
 * through one helper that edits a copy of the frame and writes it back, while the centre setters
 * use the view's centre directly.
 */
#include "commonui/Utils/UIView+TulvanWalletFrame.h"

namespace qxw::TulvanWalletFrame {

using px::ui::Float;
using px::ui::Rect;

namespace {
// The frame is read fresh and set once, so the parts f leaves alone keep their current values.
template <class F>
void change(px::ui::View& v, F f) {
    Rect r = v.frame();
    f(r);
    v.setFrame(r);
}
}  // namespace

Float qxw_left(const px::ui::View& v) { return v.frame().origin.x; }
void setQxw_left(px::ui::View& v, Float x) {
    change(v, [&](Rect& r) { r.origin.x = x; });
}
Float qxw_right(const px::ui::View& v) { return v.frame().origin.x + v.frame().size.width; }
// Moves the view and keeps its width: a right edge of 200 with width 50 gives x 150.
void setQxw_right(px::ui::View& v, Float right) {
    change(v, [&](Rect& r) { r.origin.x = right - r.size.width; });
}
Float qxw_top(const px::ui::View& v) { return v.frame().origin.y; }
void setQxw_top(px::ui::View& v, Float y) {
    change(v, [&](Rect& r) { r.origin.y = y; });
}
Float qxw_bottom(const px::ui::View& v) { return v.frame().origin.y + v.frame().size.height; }
// The height is kept, so bottom 300 with height 40 gives y 260.
void setQxw_bottom(px::ui::View& v, Float bottom) {
    change(v, [&](Rect& r) { r.origin.y = bottom - r.size.height; });
}
Float qxw_width(const px::ui::View& v) { return v.frame().size.width; }
// x stays, so the right edge moves.
void setQxw_width(px::ui::View& v, Float width) {
    change(v, [&](Rect& r) { r.size.width = width; });
}
Float qxw_height(const px::ui::View& v) { return v.frame().size.height; }
void setQxw_height(px::ui::View& v, Float height) {
    change(v, [&](Rect& r) { r.size.height = height; });
}
Float qxw_centerX(const px::ui::View& v) { return v.center().x; }
// Passes the current y back, since the centre is set as a whole point.
void setQxw_centerX(px::ui::View& v, Float x) { v.setCenter(px::ui::Point(x, v.center().y)); }
Float qxw_centerY(const px::ui::View& v) { return v.center().y; }
void setQxw_centerY(px::ui::View& v, Float y) { v.setCenter(px::ui::Point(v.center().x, y)); }
px::ui::Size qxw_size(const px::ui::View& v) { return v.frame().size; }
void setQxw_size(px::ui::View& v, px::ui::Size size) {
    change(v, [&](Rect& r) { r.size = size; });
}
px::ui::Point qxw_origin(const px::ui::View& v) { return v.frame().origin; }
void setQxw_origin(px::ui::View& v, px::ui::Point origin) {
    change(v, [&](Rect& r) { r.origin = origin; });
}

}  // namespace qxw::TulvanWalletFrame
