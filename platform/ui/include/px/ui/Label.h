#pragma once
#include <memory>

#include <px/ui/AttributedString.h>
#include <px/ui/Font.h>
#include <px/ui/ParagraphStyle.h>
#include <px/ui/View.h>

namespace px::ui {

class Label;
using LabelRef = std::shared_ptr<Label>;

// A label. text and attributedText are two faces of one content: setting
// the text (nil stays nil, "" stays "") makes an attributed text from it
// with the label's font, colour, alignment and line-break mode; setting an
// attributed text makes the text its string (nil for a nil one). Changing
// font, colour or alignment re-applies them to a text set as plain text.
// Sizes come from the text metrics (layoutText): sizeThatFits lays the text
// out in the given width (0: unbounded) with numberOfLines (0: any), rounded
// up to whole points. Drawing records the text centred vertically in the
// bounds, in highlightedTextColor while highlighted (when one is set).
// User interaction is off by default.
class Label : public View {
public:
    static LabelRef create();
    static LabelRef createWithFrame(const Rect& frame);
    void initWithFrame(const Rect& frame) override;

    const String& text() const { return text_; }
    virtual void setText(const String& text);
    AttributedStringRef attributedText() const { return attributed_; }
    virtual void setAttributedText(const AttributedStringRef& text);
    FontRef font() const { return font_; }  // system 17 by default
    virtual void setFont(const FontRef& f);
    ColorRef textColor() const { return textColor_; }  // black by default
    virtual void setTextColor(const ColorRef& c);
    TextAlignment textAlignment() const { return alignment_; }  // Left by default
    virtual void setTextAlignment(TextAlignment a);
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int n);
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }  // TruncatingTail by default
    void setLineBreakMode(LineBreakMode m);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool h);
    ColorRef highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(const ColorRef& c);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool e);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }  // recorded
    void setAdjustsFontSizeToFitWidth(bool a) { adjustsFontSize_ = a; }
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double f) { minimumScaleFactor_ = f; }
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double s) { minimumFontSize_ = s; }
    ColorRef shadowColor() const { return shadowColor_; }
    void setShadowColor(const ColorRef& c) { shadowColor_ = c; }
    Size shadowOffset() const { return shadowOffset_; }  // (0, -1)
    void setShadowOffset(Size s) { shadowOffset_ = s; }
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double w) { preferredMaxLayoutWidth_ = w; }

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    // The text's rectangle within the bounds (vertically centred, as drawn).
    virtual Rect textRectForBoundsLimitedToNumberOfLines(const Rect& bounds, int numberOfLines) const;
    virtual void drawTextInRect(const Rect& rect);
    void drawRect(const Rect& rect) override;
    String className() const override { return "UILabel"; }
    String description() const override;

protected:
    Label() = default;
    friend struct UiAccess;
    AttributedStringRef styled(const String& text) const;
    // The attributed text with the colour the label shows now.
    AttributedStringRef shown() const;
    String text_;
    AttributedStringRef attributed_;
    bool plain_ = true;  // the content came from setText
    FontRef font_;
    ColorRef textColor_, highlightedTextColor_, shadowColor_;
    TextAlignment alignment_ = TextAlignment::Left;
    int numberOfLines_ = 1;
    LineBreakMode lineBreakMode_ = LineBreakMode::TruncatingTail;
    bool highlighted_ = false, enabled_ = true, adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0, minimumFontSize_ = 0, preferredMaxLayoutWidth_ = 0;
    Size shadowOffset_{0, -1};
};

using UILabel = Label;

}  // namespace px::ui
