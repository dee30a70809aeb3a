#pragma once
#include <cstdint>
#include <px/base/String.h>
#include <px/ui/Color.h>

namespace qxw::CommonUI {

// A colour from a text such as "#999999", "ec6d6b" or "0x2c2c2c": the first "#" reads as "0x",
// then the text is read as an unsigned hexadecimal number (leading white space, an optional
// "0x", digits up to the first non-digit; none gives 0, overflow the largest value) and its
// low 24 bits give red, green and blue.
px::ui::ColorRef colorWithStr(const px::String& text);
// Red, green and blue from 0xRRGGBB, each divided by 255 in single precision.
px::ui::ColorRef colorWithRGB(std::uint32_t rgb);

}  // namespace qxw::CommonUI
