/*
 * Measures text without drawing it, by running the text layout or building a single line and
 * reporting the size used. The functions that take a font round both dimensions up to whole
 * points, while those that take attributes or an attributed string return the layout's size
 * unrounded. Empty text gives a zero size or rect throughout.
 */
#include <px/ui/StringDrawing.h>

#include <cmath>

#include <px/ui/TextLayout.h>

namespace px::ui {

namespace {

Size ceilSize(Size s) { return Size(ceilPoints(s.width), ceilPoints(s.height)); }

Dictionary fontAttributes(const FontRef& font) {
    Dictionary d;
    // A null font leaves the key out, so the font choice falls to the layout.
    if (font) d.setObjectForKey(Value(font), kFontAttributeName);
    return d;
}

Size measure(const String& text, const Dictionary& attrs, const TextLayoutOptions& o) {
    if (text.isEmpty()) return Size();
    auto s = AttributedString::create(text, attrs);
    return layoutText(*s, Range(0, s->length()), o).usedSize;
}

}  // namespace

// The small tolerance absorbs floating-point noise: 20.0000000001 stays 20 instead of becoming 21,
// while 20.1 still becomes 21.
double ceilPoints(double v) { return std::ceil(v - 1e-9); }

Size sizeWithFont(const String& text, const FontRef& font) {
    TextLayoutOptions o;
    o.singleLine = true;
    return ceilSize(measure(text, fontAttributes(font), o));
}

Size sizeWithFontForWidthLineBreakMode(const String& text, const FontRef& font, double width, LineBreakMode mode) {
    if (text.isEmpty()) return Size();
    auto s = AttributedString::create(text, fontAttributes(font));
    // One line holding the whole text, then cut to the width (wrapping modes clip).
    auto line = TextLine::createWithAttributedString(*s);
    double w = line->width();
    // A width of zero or less means no limit, so the full line width is reported.
    if (width > 0 && w > width) {
        switch (mode) {
        case LineBreakMode::TruncatingHead:
            // Measures the truncated line itself, since its width need not equal the limit.
            w = line->truncatedLine(width, TruncationType::Start)->width();
            break;
        case LineBreakMode::TruncatingMiddle:
            w = line->truncatedLine(width, TruncationType::Middle)->width();
            break;
        case LineBreakMode::TruncatingTail:
            w = line->truncatedLine(width, TruncationType::End)->width();
            break;
        default:
            w = width;
            break;
        }
    }
    // The height comes from the untruncated line, so it is the same whichever mode applies.
    return ceilSize(Size(w, line->ascent() + line->descent() + line->leading()));
}

Size sizeWithFontConstrainedToSize(const String& text, const FontRef& font, Size size) {
    return sizeWithFontConstrainedToSizeLineBreakMode(text, font, size, LineBreakMode::WordWrapping);
}

Size sizeWithFontConstrainedToSizeLineBreakMode(const String& text, const FontRef& font, Size size,
                                                LineBreakMode mode) {
    TextLayoutOptions o;
    o.width = size.width;
    o.height = size.height;
    o.lineBreakMode = mode;
    // Asks the layout to keep one line even when the given height is too small for it.
    o.atLeastOneLine = true;
    return ceilSize(measure(text, fontAttributes(font), o));
}

Size sizeWithAttributes(const String& text, const Dictionary& attributes) {
    return measure(text, attributes, TextLayoutOptions());
}

// The options decide whether size matters at all. With the line fragment flag the text is laid out
// within size; without it, size is ignored and the text is measured as a single line. The returned
// origin is zero in both cases.
Rect boundingRectWithSizeOptions(const AttributedString& text, Size size, unsigned options) {
    if (text.length() == 0) return Rect();
    TextLayoutOptions o;
    if (options & StringDrawingUsesLineFragmentOrigin) {
        o.width = size.width;
        o.height = size.height;
        o.atLeastOneLine = true;
        // The truncation flag counts only together with the line fragment flag, as it is tested
        // only in this branch.
        if (options & StringDrawingTruncatesLastVisibleLine) o.lineBreakMode = LineBreakMode::TruncatingTail;
    } else {
        o.singleLine = true;
    }
    Size s = layoutText(text, Range(0, text.length()), o).usedSize;
    return Rect(0, 0, s.width, s.height);
}

Rect boundingRectWithSizeOptionsAttributes(const String& text, Size size, unsigned options,
                                           const Dictionary& attributes) {
    if (text.isEmpty()) return Rect();
    return boundingRectWithSizeOptions(*AttributedString::create(text, attributes), size, options);
}

Size sizeOfAttributedString(const AttributedString& text) {
    if (text.length() == 0) return Size();
    // Default options are used, so no width or height limit is passed on from here.
    return layoutText(text, Range(0, text.length()), TextLayoutOptions()).usedSize;
}

}  // namespace px::ui
