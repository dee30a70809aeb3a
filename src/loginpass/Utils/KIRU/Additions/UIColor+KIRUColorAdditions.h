#pragma once
#include <px/ui/Color.h>

namespace qxw::KIRUColorAdditions {

// A colour from 0xRRGGBB: red bits 16-23, green 8-15, blue 0-7, each divided by 255.
px::ui::ColorRef kiru_colorWithHex(long hex);
px::ui::ColorRef kiru_colorWithHexAlpha(long hex, double alpha);

}  // namespace qxw::KIRUColorAdditions
