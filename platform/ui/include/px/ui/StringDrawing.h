#pragma once
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/ui/AttributedString.h>
#include <px/ui/Font.h>
#include <px/ui/Geometry.h>
#include <px/ui/ParagraphStyle.h>

namespace px::ui {

// Text measuring with the platform's operations on texts, over layoutText().
// The font-based operations answer whole points (rounded up); the attribute
// based ones answer the exact fractional sizes. A width or height of 0 or
// less is unbounded. Nil and empty texts measure (0, 0).

enum StringDrawingOptions : unsigned {
    StringDrawingUsesLineFragmentOrigin = 1u << 0,  // lay out lines (otherwise: one line)
    StringDrawingUsesFontLeading = 1u << 1,         // no effect: line heights always include leading
    StringDrawingUsesDeviceMetrics = 1u << 3,       // no effect
    StringDrawingTruncatesLastVisibleLine = 1u << 5,
};

// One line, whatever the text holds.
Size sizeWithFont(const String& text, const FontRef& font);
// One line within a width, cut by the mode (wrapping modes clip).
Size sizeWithFontForWidthLineBreakMode(const String& text, const FontRef& font, double width, LineBreakMode mode);
Size sizeWithFontConstrainedToSize(const String& text, const FontRef& font, Size size);
// Lines within the size: only lines that fit the height (but always the
// first one); the last shown line is cut by the mode.
Size sizeWithFontConstrainedToSizeLineBreakMode(const String& text, const FontRef& font, Size size, LineBreakMode mode);

// Unbounded lines (hard line breaks do break) with the attributes' font.
Size sizeWithAttributes(const String& text, const Dictionary& attributes);
Rect boundingRectWithSizeOptionsAttributes(const String& text, Size size, unsigned options,
                                           const Dictionary& attributes);
Rect boundingRectWithSizeOptions(const AttributedString& text, Size size, unsigned options);
Size sizeOfAttributedString(const AttributedString& text);

// Drawing into the current context (recorded as text operations; nothing
// happens without a context). Lines go where layoutText() puts them, with
// baselines downwards from the top of the rectangle or the point. The
// font-based forms answer the size drawn, rounded up.
Size drawAtPointWithFont(const String& text, Point point, const FontRef& font);
Size drawInRectWithFontLineBreakModeAlignment(const String& text, const Rect& rect, const FontRef& font,
                                              LineBreakMode mode, TextAlignment alignment);
void drawAtPointWithAttributes(const String& text, Point point, const Dictionary& attributes);
void drawInRectWithAttributes(const String& text, const Rect& rect, const Dictionary& attributes);
void drawAttributedStringAtPoint(const AttributedStringRef& text, Point point);
void drawAttributedStringInRect(const AttributedStringRef& text, const Rect& rect);

// Rounds up to a whole point, forgiving floating-point noise below 1e-9.
double ceilPoints(double v);

}  // namespace px::ui
