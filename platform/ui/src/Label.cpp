/*
 * Displays plain or attributed text, measured and drawn through the shared text layout. Plain text
 * is turned into an attributed string built from the label's font, colour, alignment and line
 * breaking, and is rebuilt when one of those changes; text supplied with attributes is kept as
 * given. Highlighting is applied at drawing time and leaves the stored string alone. Drawing
 * measures the text first in order to centre it vertically.
 */
#include <px/ui/Label.h>

#include <algorithm>

#include <px/base/Format.h>
#include <px/ui/StringDrawing.h>
#include <px/ui/TextLayout.h>

namespace px::ui {

LabelRef Label::create() { return createWithFrame(Rect()); }

LabelRef Label::createWithFrame(const Rect& frame) {
    auto l = make<Label>();
    l->initWithFrame(frame);
    return l;
}

void Label::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    font_ = Font::systemFontOfSize(17);
    textColor_ = Color::blackColor();
    userInteractionEnabled_ = false;
    opaque_ = false;
    contentMode_ = ContentMode::Redraw;
}

// A nil text gives null, while an empty one still gives a string object; the measuring and drawing
// methods treat both as nothing to show.
AttributedStringRef Label::styled(const String& text) const {
    if (text.isNil()) return nullptr;
    auto ps = ParagraphStyle::create();
    ps->setAlignment(alignment_);
    ps->setLineBreakMode(lineBreakMode_);
    Dictionary attrs{{kFontAttributeName, Value(font_)},
                     {kForegroundColorAttributeName, Value(textColor_)},
                     {kParagraphStyleAttributeName, Value(ParagraphStyleRef(ps))}};
    return AttributedString::create(text, attrs);
}

void Label::setText(const String& text) {
    text_ = text;
    // Marks attributed_ as derived from text_, which is what lets the style setters rebuild it.
    plain_ = true;
    attributed_ = styled(text);
    setNeedsDisplay();
}

void Label::setAttributedText(const AttributedStringRef& text) {
    plain_ = false;
    attributed_ = text ? text->copy() : nullptr;
    text_ = text ? text->string() : String();
    // The label's looks follow the first character's attributes.
    if (text && text->length() > 0) {
        // Just index 0 is consulted. An attribute that is absent or of another type makes the cast
        // null, and the label keeps its present font or colour.
        auto attrs = text->attributesAtIndexEffectiveRange(0);
        if (auto f = std::dynamic_pointer_cast<Font>(attrs[kFontAttributeName].object())) font_ = f;
        if (auto c = std::dynamic_pointer_cast<Color>(attrs[kForegroundColorAttributeName].object())) textColor_ = c;
    }
    setNeedsDisplay();
}

// Null restores the 17 point system font. With attributed text the string is not restyled, but the
// font is remembered and used by the next setText.
void Label::setFont(const FontRef& f) {
    font_ = f ? f : Font::systemFontOfSize(17);
    if (plain_) attributed_ = styled(text_);
    setNeedsDisplay();
}

void Label::setTextColor(const ColorRef& c) {
    textColor_ = c ? c : Color::blackColor();
    if (plain_) attributed_ = styled(text_);
    setNeedsDisplay();
}

void Label::setTextAlignment(TextAlignment a) {
    alignment_ = a;
    if (plain_) attributed_ = styled(text_);
    setNeedsDisplay();
}

// The line limit is a layout option and not a text attribute, so no rebuild is needed.
void Label::setNumberOfLines(int n) {
    numberOfLines_ = n;
    setNeedsDisplay();
}

void Label::setLineBreakMode(LineBreakMode m) {
    lineBreakMode_ = m;
    if (plain_) attributed_ = styled(text_);
    setNeedsDisplay();
}

void Label::setHighlighted(bool h) {
    highlighted_ = h;
    setNeedsDisplay();
}
void Label::setHighlightedTextColor(const ColorRef& c) {
    highlightedTextColor_ = c;
    setNeedsDisplay();
}
void Label::setEnabled(bool e) {
    enabled_ = e;
    setNeedsDisplay();
}

AttributedStringRef Label::shown() const {
    if (!attributed_) return nullptr;
    if (!(highlighted_ && highlightedTextColor_)) return attributed_;
    // The colour goes onto a separate mutable string, so attributed_ keeps its own colours for
    // when the highlight ends.
    auto m = MutableAttributedString::createWithAttributedString(*attributed_);
    m->addAttributeValueRange(kForegroundColorAttributeName, Value(highlightedTextColor_), Range(0, m->length()));
    return m;
}

Size Label::sizeThatFits(Size size) const {
    if (!attributed_ || attributed_->length() == 0) return Size(0, 0);
    TextLayoutOptions o;
    // With a limit of one line the offered width is replaced by 0 and has no influence on the
    // result. The offered height is not used for any limit.
    o.width = numberOfLines_ == 1 ? 0 : size.width;
    o.maximumNumberOfLines = numberOfLines_;
    o.singleLine = numberOfLines_ == 1;
    auto r = layoutText(*attributed_, Range(0, attributed_->length()), o);
    Size s(ceilPoints(r.usedSize.width), ceilPoints(r.usedSize.height));
    return s;
}

// Measures against the preferred width when it is positive, otherwise with a width of 0.
Size Label::intrinsicContentSize() const {
    return sizeThatFits(Size(preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : 0, 0));
}

Rect Label::textRectForBoundsLimitedToNumberOfLines(const Rect& bounds, int n) const {
    if (!attributed_ || attributed_->length() == 0) return Rect(bounds.origin, Size(0, 0));
    TextLayoutOptions o;
    o.width = n == 1 ? 0 : bounds.size.width;
    o.height = bounds.size.height;
    o.maximumNumberOfLines = n;
    o.singleLine = n == 1;
    o.atLeastOneLine = true;
    auto r = layoutText(*attributed_, Range(0, attributed_->length()), o);
    // Clamped so the result fits the bounds, which also keeps the vertical offset below from going
    // negative.
    double w = std::min(ceilPoints(r.usedSize.width), bounds.size.width);
    double h = std::min(ceilPoints(r.usedSize.height), bounds.size.height);
    // Centred vertically but left at the bounds' x whatever the alignment: text 20 high in bounds
    // 100 high starts 40 down.
    return Rect(bounds.origin.x, bounds.origin.y + (bounds.size.height - h) / 2, w, h);
}

void Label::drawTextInRect(const Rect& rect) {
    auto text = shown();
    if (!text || text->length() == 0) return;
    // Measures attributed_ though shown() may be drawn; the two differ in colour alone, so the
    // layout is the same.
    Rect tr = textRectForBoundsLimitedToNumberOfLines(rect, numberOfLines_);
    // The text takes the whole width (alignment) and its own height, centred.
    Rect box(rect.origin.x, tr.origin.y, rect.size.width, tr.size.height);
    drawAttributedStringInRect(text, box);
}

void Label::drawRect(const Rect&) { drawTextInRect(bounds()); }

String Label::description() const {
    String base = View::description();
    // Drops the last character of the base description, taken to be its closing bracket, so the
    // text can be added inside it.
    String s = base.substringToIndex(base.length() - 1);
    s += px::format("; text = '%@'>", text_);
    return s;
}

}  // namespace px::ui
