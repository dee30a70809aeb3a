/*
 * Declares getter and setter pairs for a view's edges, size, origin and centre, which work on the
 * view passed in and keep no state.
 */
#pragma once
#include <px/ui/Geometry.h>
#include <px/ui/View.h>

// Frame accessors of views: each setter changes only what its name says.
namespace qxw::TulvanWalletFrame {

px::ui::Float qxw_left(const px::ui::View& v);
void setQxw_left(px::ui::View& v, px::ui::Float x);
px::ui::Float qxw_right(const px::ui::View& v);
// Uses the width at the time of the call, so set the width first when both change.
void setQxw_right(px::ui::View& v, px::ui::Float right);
px::ui::Float qxw_top(const px::ui::View& v);
void setQxw_top(px::ui::View& v, px::ui::Float y);
px::ui::Float qxw_bottom(const px::ui::View& v);
// Depends on the current height in the same way: set the height before the bottom edge.
void setQxw_bottom(px::ui::View& v, px::ui::Float bottom);
px::ui::Float qxw_width(const px::ui::View& v);
void setQxw_width(px::ui::View& v, px::ui::Float width);
px::ui::Float qxw_height(const px::ui::View& v);
void setQxw_height(px::ui::View& v, px::ui::Float height);
px::ui::Float qxw_centerX(const px::ui::View& v);
void setQxw_centerX(px::ui::View& v, px::ui::Float x);
px::ui::Float qxw_centerY(const px::ui::View& v);
void setQxw_centerY(px::ui::View& v, px::ui::Float y);
px::ui::Size qxw_size(const px::ui::View& v);
void setQxw_size(px::ui::View& v, px::ui::Size size);
px::ui::Point qxw_origin(const px::ui::View& v);
void setQxw_origin(px::ui::View& v, px::ui::Point origin);

}  // namespace qxw::TulvanWalletFrame
