#pragma once
#include <px/ui/Geometry.h>

namespace qxw {

// The rectangle shrunk by the size and kept centred (the new size in single precision).
px::ui::Rect CGRectCenterSubSize(const px::ui::Rect& rect, px::ui::Size size);
// A rectangle of the size centred in the rectangle.
px::ui::Rect CGRectCenterForContainsSize(const px::ui::Rect& rect, px::ui::Size size);
// Moves one edge inwards: 0 left, 1 top, 2 right, 3 bottom; any other edge leaves it unchanged.
px::ui::Rect CGRectShrink(const px::ui::Rect& rect, int edge, px::ui::Float distance);

}  // namespace qxw
