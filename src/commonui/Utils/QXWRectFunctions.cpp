/*
 * Rectangle arithmetic on copies: the input is left untouched and a new rectangle returned,
 * without clamping, so a size or distance larger than the rectangle yields negative extents or an
 * origin outside it.
 */
#include "commonui/Utils/QXWRectFunctions.h"

namespace qxw {

using px::ui::Rect;

Rect CGRectCenterSubSize(const Rect& rect, px::ui::Size size) {
    float w = static_cast<float>(rect.width() - size.width);
    float h = static_cast<float>(rect.height() - size.height);
    return Rect(rect.minX() + size.width / 2, rect.minY() + size.height / 2, w, h);
}

Rect CGRectCenterForContainsSize(const Rect& rect, px::ui::Size size) {
    return Rect(rect.minX() + (rect.width() - size.width) / 2, rect.minY() + (rect.height() - size.height) / 2,
                size.width, size.height);
}

Rect CGRectShrink(const Rect& rect, int edge, px::ui::Float d) {
    Rect r = rect;
    switch (edge) {
    case 0:
        // Origin and width change together so that the right edge stays put: x 0, width 100 and
        // distance 10 give x 10, width 90.
        r.origin.x += d;
        r.size.width -= d;
        break;
    case 1:
        r.origin.y += d;
        r.size.height -= d;
        break;
    case 2:
        r.size.width -= d;
        break;
    case 3:
        r.size.height -= d;
        break;
    default:
        break;
    }
    return r;
}

}  // namespace qxw
