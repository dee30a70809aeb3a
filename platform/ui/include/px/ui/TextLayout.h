#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <px/base/Object.h>
#include <px/ui/AttributedString.h>
#include <px/ui/Font.h>
#include <px/ui/Geometry.h>
#include <px/ui/ParagraphStyle.h>

namespace px::ui {

class GraphicsContext;
class TextRun;
class TextLine;
class TextFrame;
class Framesetter;
using TextRunRef = std::shared_ptr<TextRun>;
using TextLineRef = std::shared_ptr<TextLine>;
using TextFrameRef = std::shared_ptr<TextFrame>;
using FramesetterRef = std::shared_ptr<Framesetter>;

// One laid-out character cluster: its UTF-16 range and its advance, x from
// the line's origin.
struct Glyph {
    Index index = 0;
    Index length = 0;
    double x = 0;
    double advance = 0;
};

// Characters of one line with the same attributes. The truncation token
// ("…") is a run of its own, with an empty string range at the place where
// text was left out.
class TextRun : public Object {
public:
    Range stringRange() const { return range_; }
    const Dictionary& attributes() const { return attributes_; }
    FontRef font() const { return font_; }
    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    std::size_t glyphCount() const { return glyphs_.size(); }
    bool isTruncationToken() const { return token_; }
    // Width of the glyphs in the range (Range(0, 0): the whole run; the range
    // counts glyphs, as the platform's does) and the run's vertical metrics.
    double typographicBoundsRangeAscentDescentLeading(Range glyphRange, double* ascent, double* descent,
                                                      double* leading) const;
    double width() const;
    double ascent() const;   // font ascender plus a positive baseline offset
    double descent() const;  // minus the descender, plus a negative baseline offset's size
    double baselineOffset() const { return baselineOffset_; }
    String className() const override { return "CTRun"; }

private:
    friend class TextLayoutBuilder;
    Range range_;
    Dictionary attributes_;
    FontRef font_;
    std::vector<Glyph> glyphs_;
    double baselineOffset_ = 0;
    bool token_ = false;
};

enum class TruncationType { Start = 0, End = 1, Middle = 2 };

class TextLine : public Object {
public:
    // One line of the whole text, never broken (line breaks advance nothing).
    static TextLineRef createWithAttributedString(const AttributedString& s);

    Range stringRange() const { return range_; }
    const std::vector<TextRunRef>& runs() const { return runs_; }
    std::size_t glyphCount() const;
    // Width including trailing whitespace; ascent, descent and leading are the
    // largest of its runs'.
    double typographicBoundsAscentDescentLeading(double* ascent, double* descent, double* leading) const;
    double width() const { return width_; }
    double ascent() const { return ascent_; }
    double descent() const { return descent_; }
    double leading() const { return leading_; }
    double trailingWhitespaceWidth() const;
    // The x of the caret before index i, from the line's origin: 0 before
    // the line, the line's width after it; an index in a left-out part gives
    // the truncation token's x.
    double offsetForStringIndex(Index i, double* secondaryOffset = nullptr) const;
    // The index of the caret nearest to x (a glyph's left half gives its
    // index, its right half the next one).
    Index stringIndexForPosition(Point p) const;
    // A copy truncated to width with "…" (in the attributes at the cut) when
    // the line is wider; the line itself when it fits.
    TextLineRef truncatedLine(double width, TruncationType type) const;
    // The text shown: the characters of the line without its line break,
    // with "…" in place of a truncated part.
    String displayString() const;
    // Records the line's text at the context's text position.
    void draw(GraphicsContext& ctx) const;

    String className() const override { return "CTLine"; }

private:
    friend class TextLayoutBuilder;
    friend class TextFrame;
    Range range_;
    std::vector<TextRunRef> runs_;
    double width_ = 0, ascent_ = 0, descent_ = 0, leading_ = 0;
    Range hidden_{NotFound, 0};  // characters left out by truncation
    std::shared_ptr<const AttributedString> source_;
};

// How to lay out text (all lengths in points).
struct TextLayoutOptions {
    double width = 0;                            // 0 or less, or FloatMax: unbounded (no soft breaks)
    double height = 0;                           // 0 or less, or FloatMax: unbounded
    int maximumNumberOfLines = 0;                // 0: no limit
    std::optional<LineBreakMode> lineBreakMode;  // overrides the paragraph styles'
    bool atLeastOneLine = false;                 // keep the first line even when it is taller than height
    bool singleLine = false;                     // hard line breaks do not break
};

struct LaidOutLine {
    TextLineRef line;
    double x = 0;          // line origin x within the container (alignment, indents)
    double top = 0;        // top of the line box, downwards from the container's top
    double height = 0;     // line box height
    double baseline = 0;   // baseline, downwards from the container's top
    double usedWidth = 0;  // width without whitespace hanging at a soft break
};

struct TextLayoutResult {
    std::vector<LaidOutLine> lines;
    Size usedSize;       // widest used line (plus indent) by the bottom of the last line
    Range visibleRange;  // characters on the laid-out lines
};

// The layout every text facility uses: lines broken at spaces and before
// wide characters (char wrapping: anywhere between characters), a word longer
// than the width broken between characters; clipping and truncating modes
// wrap like word wrapping and act on the last line that is shown, which then
// holds the rest of its paragraph (tail truncation also marks text hidden in
// later paragraphs). A trailing line break opens no extra line.
TextLayoutResult layoutText(const AttributedString& s, Range range, const TextLayoutOptions& options);

// A laid-out rectangle of text; line origins use the text engine's
// convention: x from the rectangle's left, y upwards from its bottom.
class TextFrame : public Object {
public:
    Range stringRange() const { return range_; }
    Range visibleStringRange() const { return layout_.visibleRange; }
    Rect path() const { return path_; }
    const std::vector<TextLineRef>& lines() const { return lines_; }
    std::vector<Point> lineOrigins(Range lineRange = Range(0, 0)) const;
    const TextLayoutResult& layout() const { return layout_; }
    // Records each line at its origin.
    void draw(GraphicsContext& ctx) const;
    String className() const override { return "CTFrame"; }

private:
    friend class Framesetter;
    Range range_;
    Rect path_;
    TextLayoutResult layout_;
    std::vector<TextLineRef> lines_;
};

class Framesetter : public Object {
public:
    static FramesetterRef createWithAttributedString(std::shared_ptr<const AttributedString> s);
    // Range(0, 0) means the whole text. Only lines that fit the height are kept.
    TextFrameRef createFrame(Range range, const Rect& path) const;
    // The size the text needs within the constraints (a width of 0 or less
    // means unbounded, so 0 gives the unwrapped width); fitRange receives
    // the characters that fit.
    Size suggestFrameSizeWithConstraints(Range range, Size constraints, Range* fitRange = nullptr) const;
    std::shared_ptr<const AttributedString> attributedString() const { return string_; }
    String className() const override { return "CTFramesetter"; }

private:
    std::shared_ptr<const AttributedString> string_;
};

}  // namespace px::ui
