#pragma once
#include <memory>

#include <px/base/Object.h>
#include <px/base/String.h>

namespace px::ui {

// The platform's text alignment numbering (left 0, centre 1, right 2).
enum class TextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };
// The text engine's numbering of the same (left 0, right 1, centre 2).
enum class CTTextAlignment { Left = 0, Right = 1, Center = 2, Justified = 3, Natural = 4 };
TextAlignment textAlignmentFromCT(CTTextAlignment a);
CTTextAlignment ctTextAlignmentFrom(TextAlignment a);

enum class LineBreakMode {
    WordWrapping = 0,
    CharWrapping = 1,
    Clipping = 2,
    TruncatingHead = 3,
    TruncatingTail = 4,
    TruncatingMiddle = 5,
};

class ParagraphStyle;
using ParagraphStyleRef = std::shared_ptr<ParagraphStyle>;

// Paragraph settings of attributed text. Mutable like the platform's mutable
// paragraph style; copy() before changing a style that is already in use.
// Lines are spaced by max(lineSpacing, minimumLineSpacing), capped by
// maximumLineSpacing when that is above 0; each line's height is its natural
// height times lineHeightMultiple (when above 0), then held within
// minimumLineHeight and maximumLineHeight (when above 0).
class ParagraphStyle : public Object {
public:
    static ParagraphStyleRef create();
    static ParagraphStyleRef defaultParagraphStyle() { return create(); }
    ParagraphStyleRef copy() const;

    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment a) { alignment_ = a; }
    LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(LineBreakMode m) { lineBreakMode_ = m; }
    double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double v) { lineSpacing_ = v; }
    double minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(double v) { minimumLineSpacing_ = v; }
    double maximumLineSpacing() const { return maximumLineSpacing_; }
    void setMaximumLineSpacing(double v) { maximumLineSpacing_ = v; }
    double paragraphSpacing() const { return paragraphSpacing_; }
    void setParagraphSpacing(double v) { paragraphSpacing_ = v; }
    double paragraphSpacingBefore() const { return paragraphSpacingBefore_; }
    void setParagraphSpacingBefore(double v) { paragraphSpacingBefore_ = v; }
    double firstLineHeadIndent() const { return firstLineHeadIndent_; }
    void setFirstLineHeadIndent(double v) { firstLineHeadIndent_ = v; }
    double headIndent() const { return headIndent_; }
    void setHeadIndent(double v) { headIndent_ = v; }
    double minimumLineHeight() const { return minimumLineHeight_; }
    void setMinimumLineHeight(double v) { minimumLineHeight_ = v; }
    double maximumLineHeight() const { return maximumLineHeight_; }
    void setMaximumLineHeight(double v) { maximumLineHeight_ = v; }
    double lineHeightMultiple() const { return lineHeightMultiple_; }
    void setLineHeightMultiple(double v) { lineHeightMultiple_ = v; }

    // The gap after a line that another line follows.
    double effectiveLineSpacing() const;
    double adjustedLineHeight(double natural) const;

    String className() const override { return "NSMutableParagraphStyle"; }
    String description() const override;
    bool isEqual(const Object& other) const override;

protected:
    ParagraphStyle() = default;
    TextAlignment alignment_ = TextAlignment::Natural;
    LineBreakMode lineBreakMode_ = LineBreakMode::WordWrapping;
    double lineSpacing_ = 0, minimumLineSpacing_ = 0, maximumLineSpacing_ = 0;
    double paragraphSpacing_ = 0, paragraphSpacingBefore_ = 0;
    double firstLineHeadIndent_ = 0, headIndent_ = 0;
    double minimumLineHeight_ = 0, maximumLineHeight_ = 0, lineHeightMultiple_ = 0;
};

}  // namespace px::ui
