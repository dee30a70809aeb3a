/*
 * Composes styled text and draws it into a layer, with its own strike-through and underline
 * strokes. Each append works on a mutable copy of the current text, turns the style entries into
 * attributes on the new piece and stores the result through setString, which asks for a redraw.
 * The decorations travel as custom attributes that drawInContext looks up run by run after the
 * text is drawn. In fitting mode an append measures the joined text and, when it is too wide,
 * starts over with a shorter piece.
 */
#include "commonui/UI/Views/QXRichLayer/QXRichLayer.h"

#include <algorithm>

#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/Screen.h>
#include <px/ui/TextLayout.h>

namespace qxw {

using namespace px::ui;

std::shared_ptr<QXRichLayer> QXRichLayer::create() {
    auto layer = make<QXRichLayer>();
    layer->init();
    return layer;
}

// The layer is drawn at the screen's pixel density; at a scale of 1 the text would look blurred on
// a denser screen.
void QXRichLayer::init() { setContentsScale(Screen::mainScreen()->scale()); }

// Replaces the whole text. The stored paragraph style is left alone, as it belongs to the last
// append.
void QXRichLayer::setString(const AttributedStringRef& s) {
    string_ = s;
    setNeedsDisplay();
}

Size QXRichLayer::boundingSizeOfAtrributedStringWithWidth(const AttributedString& text, double width) {
    auto setter = Framesetter::createWithAttributedString(text.copy());
    // A range of length 0 stands for the text up to its end.
    return setter->suggestFrameSizeWithConstraints(px::Range(0, 0), Size(width, FloatMax));
}

Size QXRichLayer::boundingSizeOfAtrributedString(const AttributedString& text) const {
    return boundingSizeOfAtrributedStringWithWidth(text, bounds().size.width);
}

// Nothing is stored in string_ until the end, so the fitting step can drop its result and call
// this method again on the same starting text.
std::shared_ptr<QXRichLayer> QXRichLayer::appendStringWithStyle(const px::String& text, const px::Dictionary& style) {
    auto self = std::static_pointer_cast<QXRichLayer>(shared_from_this());
    if (text.isEmpty()) return self;

    auto result = string_ ? string_->mutableCopy() : MutableAttributedString::create();
    auto piece = MutableAttributedString::create(text);
    const px::Range whole(0, piece->length());
    double previousWidth = 0;
    // Measured before the new piece joins, because the fitting limit further down is built on the
    // width of the earlier text.
    if (breakMode_ == kBreakModeFitting) previousWidth = boundingSizeOfAtrributedStringWithWidth(*result, 0).width;

    // Font: the integer part of "font-size", else the system size cut to an integer.
    const px::Value& sizeValue = style.objectForKey("font-size");
    const int fontSize =
        sizeValue.isNil() ? static_cast<int>(Font::systemFontSize()) : sizeValue.stringValue().intValue();
    const bool bold = style.objectForKey("font-weight").stringValue().isEqualToString("bold");
    FontRef font = bold ? Font::boldSystemFontOfSize(fontSize) : Font::systemFontOfSize(fontSize);
    piece->addAttributeValueRange(kFontAttributeName, Font::fontWithNameSize(font->fontName(), font->pointSize()),
                                  whole);

    const px::Value& colorValue = style.objectForKey("color");
    // An entry that holds no Color gives null here: the piece then gets no foreground colour and
    // its decoration line is black.
    auto color = colorValue.as<Color>();
    if (color) piece->addAttributeValueRange(kForegroundColorAttributeName, color, whole);

    auto paragraph = ParagraphStyle::create();
    const px::Value& alignValue = style.objectForKey("text-align");
    if (!alignValue.isNil()) {
        const px::String align = alignValue.stringValue();
        // Values other than "right" and "center" mean left, "justify" included. Without the entry
        // the paragraph style keeps its own default.
        CTTextAlignment a = CTTextAlignment::Left;
        if (align.isEqualToString("right")) a = CTTextAlignment::Right;
        else if (align.isEqualToString("center")) a = CTTextAlignment::Center;
        paragraph->setAlignment(textAlignmentFromCT(a));
    }

    const px::Value& lineHeightValue = style.objectForKey("line-height");
    if (!lineHeightValue.isNil()) {
        const double lineHeight = lineHeightValue.stringValue().doubleValue();
        // The sample is the first character that is not a line break, looking
        // no further than the last one.
        const std::u16string& chars = piece->utf16();
        // For "\n\nAb" the sample is the A at index 2; for "\n\n" the search stops at index 1, so
        // there is always one character to measure.
        px::Index sample = 0;
        while (sample + 1 < chars.size() && (chars[sample] == u'\n' || chars[sample] == u'\r')) ++sample;
        auto one = piece->attributedSubstringFromRange(px::Range(sample, 1));
        // The font has to be on the piece by now, as it sets the measured height. With a line
        // height of 24 and a character 18 high, 6 points of spacing are added; a line height at or
        // below the character's height adds nothing and leaves the break mode unset too.
        const double spacing = lineHeight - boundingSizeOfAtrributedStringWithWidth(*one, FloatMax).height;
        if (spacing > 0) {
            if (breakMode_ == 0 || breakMode_ == 1) paragraph->setLineBreakMode(static_cast<LineBreakMode>(breakMode_));
            paragraph->setMinimumLineSpacing(spacing);
        }
    }

    const px::Value& topValue = style.objectForKey("top");
    if (!topValue.isNil()) {
        piece->addAttributeValueRange(kBaselineOffsetAttributeName, topValue.stringValue().doubleValue(), whole);
    }

    // The last append's paragraph settings hold for the whole text.
    paragraphStyle_ = paragraph;

    const px::String decoration = style.objectForKey("text-decoration").stringValue();
    const px::Value decorationColor = color ? px::Value(color) : px::Value(Color::blackColor());
    if (decoration.isEqualToString("line-through")) {
        piece->addAttributeValueRange(kQXRichThroughLine, decorationColor, whole);
    } else if (decoration.isEqualToString("underline")) {
        piece->addAttributeValueRange(kQXRichUnderLine, decorationColor, whole);
    }

    result->appendAttributedString(*piece);

    if (breakMode_ == kBreakModeFitting) {
        auto lineBreak = AttributedString::create("\n", piece->attributesAtIndexEffectiveRange(0));
        // The limit is the layer's width or, if larger, the earlier text plus the width of a line
        // break. With 150 points of earlier text in a 200-point layer it is 200, unless the break
        // is wider than 50.
        const double limit =
            std::max(previousWidth + boundingSizeOfAtrributedStringWithWidth(*lineBreak, 0).width, frame().size.width);
        if (boundingSizeOfAtrributedStringWithWidth(*result, 0).width > limit && text.length() > 2) {
            // Each round takes off two characters and adds the ellipsis, so the piece gets one
            // shorter: "abcdef", "abcd…", "abc…", "ab…", "a…". At length 2 it is appended even if
            // it is still too wide, which ends the recursion.
            return appendStringWithStyle(text.substringToIndex(text.length() - 2) + "…", style);
        }
    }

    if (paragraphStyle_) {
        result->addAttributeValueRange(kParagraphStyleAttributeName, paragraphStyle_, px::Range(0, result->length()));
    }
    setString(result);
    return self;
}

void QXRichLayer::drawInContext(GraphicsContext& ctx) {
    if (!string_) return;
    const Rect box = bounds();
    ctx.saveGState();
    // The text is laid out with y growing upwards, so the context is flipped about the layer's
    // height: in a 40-point layer a baseline at y 10 lands 30 points from the top. The line
    // origins below use the same flipped space, so the strokes must be drawn before the state is
    // restored.
    ctx.translateCTM(0, box.size.height);
    ctx.scaleCTM(1, -1);
    auto setter = Framesetter::createWithAttributedString(string_);
    auto textFrame = setter->createFrame(px::Range(0, 0), Rect(0, 0, box.size.width, box.size.height));
    textFrame->draw(ctx);

    const auto& lines = textFrame->lines();
    const auto origins = textFrame->lineOrigins();
    for (std::size_t i = 0; i < lines.size() && i < origins.size(); ++i) {
        const Point origin = origins[i];
        for (const auto& run : lines[i]->runs()) {
            const px::Value& through = run->attributes().objectForKey(kQXRichThroughLine);
            const px::Value& under = run->attributes().objectForKey(kQXRichUnderLine);
            if (through.isNil() && under.isNil()) continue;
            double ascent = 0, descent = 0;
            const double width =
                run->typographicBoundsRangeAscentDescentLeading(px::Range(0, 0), &ascent, &descent, nullptr);
            const double x = origin.x + lines[i]->offsetForStringIndex(run->stringRange().location);
            // An underline runs at the bottom of the descent, a strike-through halfway up the run.
            // With the baseline at 20, ascent 12 and descent 4 they lie at 16 and 24. A run
            // carrying both attributes gets only the strike-through.
            double y = origin.y - descent;
            if (!through.isNil()) y += (ascent + descent) / 2;
            const px::Value& colorValue = through.isNil() ? under : through;
            ctx.setStrokeColorWithColor(colorValue.as<Color>() ? colorValue.as<Color>() : Color::blackColor());
            ctx.setLineWidth(1);
            ctx.beginPath();
            ctx.moveToPoint(x, y);
            ctx.addLineToPoint(x + width, y);
            ctx.strokePath();
        }
    }
    ctx.restoreGState();
}

}  // namespace qxw
