/*
 * Draws strings by laying them out into lines and passing the context the attributed text with a
 * record of each line's visible characters and baseline position. The free functions build the
 * attributes and run the layout, while TextLine and TextFrame draw lines that are already laid
 * out.
 */
#include <px/ui/GraphicsContext.h>
#include <px/ui/StringDrawing.h>
#include <px/ui/TextLayout.h>

namespace px::ui {

namespace {

// Covers newline, carriage return and the Unicode line and paragraph separators.
bool isBreak(char16_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

// Layout positions are relative to the box, so the origin is added: a line at x 0 with baseline 14
// in a box at (10, 20) is recorded at (10, 34).
std::vector<DrawOp::TextLineRecord> records(const TextLayoutResult& r, Point origin) {
    std::vector<DrawOp::TextLineRecord> out;
    for (auto& l : r.lines) out.push_back({l.line->displayString(), Point(origin.x + l.x, origin.y + l.baseline)});
    return out;
}

// Without a current context or a text it returns before doing any layout, as there is no size to
// report.
void drawLaidOut(const AttributedStringRef& s, const Rect& box, const TextLayoutOptions& o) {
    auto ctx = UIGraphicsGetCurrentContext();
    if (!ctx || !s) return;
    auto r = layoutText(*s, Range(0, s->length()), o);
    ctx->drawAttributedText(s, box, records(r, box.origin));
}

}  // namespace

// Rebuilds what the line shows from its glyphs. A truncation token becomes one ellipsis and line
// breaks are dropped. A glyph may stand for several UTF-16 units, so its whole range is copied.
String TextLine::displayString() const {
    std::u16string out;
    const std::u16string& t = source_->utf16();
    for (auto& r : runs_) {
        if (r->isTruncationToken()) {
            out.push_back(0x2026);
            continue;
        }
        for (auto& g : r->glyphs())
            for (Index i = g.index; i < g.index + g.length; ++i)
                if (!isBreak(t[i])) out.push_back(t[i]);
    }
    return String(out);
}

// The context's text position serves as the start of the baseline, so callers set it first.
void TextLine::draw(GraphicsContext& ctx) const {
    Point p = ctx.textPosition();
    ctx.drawAttributedText(source_->attributedSubstringFromRange(range_), Rect(p, Size(width_, 0)),
                           {{displayString(), p}});
}

// Line origins are relative to the path's corner and run parallel to lines_. The text passed along
// spans from the first line's start to the last line's end, so lines over 0 to 5 and 5 to 12 give
// 0 to 12. An empty frame passes an empty string.
void TextFrame::draw(GraphicsContext& ctx) const {
    std::vector<DrawOp::TextLineRecord> lines;
    auto origins = lineOrigins();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        lines.push_back({lines_[i]->displayString(), Point(path_.minX() + origins[i].x, path_.minY() + origins[i].y)});
    AttributedStringRef text;
    if (!lines_.empty()) {
        Index lo = lines_.front()->stringRange().location, hi = lines_.back()->stringRange().max();
        text = lines_.front()->source_->attributedSubstringFromRange(Range(lo, hi - lo));
    } else {
        text = AttributedString::create();
    }
    ctx.drawAttributedText(text, path_, std::move(lines));
}

// The layout runs even without a context, so the size is returned either way. A null font leaves
// the font attribute out.
Size drawAtPointWithFont(const String& text, Point point, const FontRef& font) {
    if (text.isEmpty()) return Size();
    Dictionary attrs;
    if (font) attrs.setObjectForKey(Value(font), kFontAttributeName);
    auto s = AttributedString::create(text, attrs);
    TextLayoutOptions o;
    o.singleLine = true;
    auto r = layoutText(*s, Range(0, s->length()), o);
    if (auto ctx = UIGraphicsGetCurrentContext()) ctx->drawAttributedText(s, Rect(point, Size()), records(r, point));
    return Size(ceilPoints(r.usedSize.width), ceilPoints(r.usedSize.height));
}

// Alignment and break mode reach the layout through a paragraph style, while the rectangle sets
// its width and height. The size returned is that of the text used, not of the rectangle.
Size drawInRectWithFontLineBreakModeAlignment(const String& text, const Rect& rect, const FontRef& font,
                                              LineBreakMode mode, TextAlignment alignment) {
    if (text.isEmpty()) return Size();
    auto style = ParagraphStyle::create();
    style->setAlignment(alignment);
    style->setLineBreakMode(mode);
    Dictionary attrs{{kParagraphStyleAttributeName, Value(style)}};
    if (font) attrs.setObjectForKey(Value(font), kFontAttributeName);
    auto s = AttributedString::create(text, attrs);
    TextLayoutOptions o;
    o.width = rect.width();
    o.height = rect.height();
    o.atLeastOneLine = true;
    auto r = layoutText(*s, Range(0, s->length()), o);
    if (auto ctx = UIGraphicsGetCurrentContext()) ctx->drawAttributedText(s, rect, records(r, rect.origin));
    return Size(ceilPoints(r.usedSize.width), ceilPoints(r.usedSize.height));
}

void drawAtPointWithAttributes(const String& text, Point point, const Dictionary& attributes) {
    if (text.isEmpty()) return;
    drawAttributedStringAtPoint(AttributedString::create(text, attributes), point);
}

void drawInRectWithAttributes(const String& text, const Rect& rect, const Dictionary& attributes) {
    if (text.isEmpty()) return;
    drawAttributedStringInRect(AttributedString::create(text, attributes), rect);
}

// Passes default options, so neither the single-line setting of drawAtPointWithFont nor a width is
// set here.
void drawAttributedStringAtPoint(const AttributedStringRef& text, Point point) {
    drawLaidOut(text, Rect(point, Size()), TextLayoutOptions());
}

void drawAttributedStringInRect(const AttributedStringRef& text, const Rect& rect) {
    TextLayoutOptions o;
    o.width = rect.width();
    o.height = rect.height();
    o.atLeastOneLine = true;
    drawLaidOut(text, rect, o);
}

}  // namespace px::ui
