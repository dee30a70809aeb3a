#include <px/ui/ParagraphStyle.h>

#include <algorithm>

#include <px/base/Format.h>

namespace px::ui {

namespace {
struct MadeStyle : ParagraphStyle {};
}  // namespace

TextAlignment textAlignmentFromCT(CTTextAlignment a) {
    switch (a) {
    case CTTextAlignment::Left:
        return TextAlignment::Left;
    case CTTextAlignment::Right:
        return TextAlignment::Right;
    case CTTextAlignment::Center:
        return TextAlignment::Center;
    case CTTextAlignment::Justified:
        return TextAlignment::Justified;
    case CTTextAlignment::Natural:
        return TextAlignment::Natural;
    }
    return TextAlignment::Natural;
}

CTTextAlignment ctTextAlignmentFrom(TextAlignment a) {
    switch (a) {
    case TextAlignment::Left:
        return CTTextAlignment::Left;
    case TextAlignment::Right:
        return CTTextAlignment::Right;
    case TextAlignment::Center:
        return CTTextAlignment::Center;
    case TextAlignment::Justified:
        return CTTextAlignment::Justified;
    case TextAlignment::Natural:
        return CTTextAlignment::Natural;
    }
    return CTTextAlignment::Natural;
}

ParagraphStyleRef ParagraphStyle::create() { return std::make_shared<MadeStyle>(); }

ParagraphStyleRef ParagraphStyle::copy() const {
    auto s = create();
    static_cast<ParagraphStyle&>(*s) = *this;
    return s;
}

double ParagraphStyle::effectiveLineSpacing() const {
    double s = std::max(lineSpacing_, minimumLineSpacing_);
    if (maximumLineSpacing_ > 0) s = std::min(s, maximumLineSpacing_);
    return std::max(s, 0.0);
}

double ParagraphStyle::adjustedLineHeight(double natural) const {
    double h = lineHeightMultiple_ > 0 ? natural * lineHeightMultiple_ : natural;
    if (minimumLineHeight_ > 0) h = std::max(h, minimumLineHeight_);
    if (maximumLineHeight_ > 0) h = std::min(h, maximumLineHeight_);
    return h;
}

String ParagraphStyle::description() const {
    return format(
        "Alignment %d, LineSpacing %g, MinimumLineSpacing %g, MaximumLineSpacing %g, ParagraphSpacing %g, "
        "ParagraphSpacingBefore %g, HeadIndent %g, FirstLineHeadIndent %g, MinimumLineHeight %g, "
        "MaximumLineHeight %g, LineHeightMultiple %g, LineBreakMode %d",
        int(alignment_), lineSpacing_, minimumLineSpacing_, maximumLineSpacing_, paragraphSpacing_,
        paragraphSpacingBefore_, headIndent_, firstLineHeadIndent_, minimumLineHeight_, maximumLineHeight_,
        lineHeightMultiple_, int(lineBreakMode_));
}

bool ParagraphStyle::isEqual(const Object& other) const {
    auto* o = dynamic_cast<const ParagraphStyle*>(&other);
    return o && o->alignment_ == alignment_ && o->lineBreakMode_ == lineBreakMode_ && o->lineSpacing_ == lineSpacing_ &&
           o->minimumLineSpacing_ == minimumLineSpacing_ && o->maximumLineSpacing_ == maximumLineSpacing_ &&
           o->paragraphSpacing_ == paragraphSpacing_ && o->paragraphSpacingBefore_ == paragraphSpacingBefore_ &&
           o->firstLineHeadIndent_ == firstLineHeadIndent_ && o->headIndent_ == headIndent_ &&
           o->minimumLineHeight_ == minimumLineHeight_ && o->maximumLineHeight_ == maximumLineHeight_ &&
           o->lineHeightMultiple_ == lineHeightMultiple_;
}

}  // namespace px::ui
