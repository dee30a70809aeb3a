/*
 * Breaks attributed text into positioned lines for drawing, measuring and hit testing.
 * TextLayoutBuilder cuts the text into clusters, nextLine() and lastLine() choose spans of them,
 * and buildLine() turns a span into a TextLine made of runs and glyphs. layoutText() drives this
 * line by line under the width, height and line limits, rebuilds the last line when text is
 * hidden, and aligns the result; Framesetter wraps it for frames and size questions. Spans count
 * clusters, whereas ranges and glyph indexes are UTF-16 positions in the source string.
 */
#include <px/ui/TextLayout.h>

#include <algorithm>
#include <cmath>

#include <unicode/uchar.h>

namespace px::ui {

namespace {

// Tolerance for rounding, so text laid out at exactly its own measured width still fits. It also
// serves as the smallest real width, because 0 means no limit.
constexpr double kEps = 1e-6;
constexpr char16_t kEllipsis = 0x2026;

// Zero, negative, NaN, infinite and huge values all count as "no limit".
bool isBounded(double v) { return v > 0 && v < FloatMax / 2 && std::isfinite(v); }

// Tells which spaces may run past the line's edge and allow a break after them. No-break spaces
// don't, nor does a space a full em wide.
bool isHangingSpace(char32_t c) {
    if (c == ' ' || c == '\t') return true;
    if (c == 0x00A0 || c == 0x2007 || c == 0x202F) return false;  // no-break spaces
    return u_charType(UChar32(c)) == U_SPACE_SEPARATOR && Font::characterAdvanceEm(c) < 1;
}

bool isHardBreak(char32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

// Covers non-spacing and enclosing marks and variation selectors; spacing combining marks keep a
// cluster of their own.
bool joinsPrevious(char32_t c) {
    int8_t t = u_charType(UChar32(c));
    return t == U_NON_SPACING_MARK || t == U_ENCLOSING_MARK ||
           u_hasBinaryProperty(UChar32(c), UCHAR_VARIATION_SELECTOR);
}

FontRef fontOf(const Dictionary& attrs) {
    if (auto f = attrs.objectForKey(kFontAttributeName).as<Font>()) return f;
    // Made once and shared by the text that has no font attribute.
    static FontRef fallback = Font::defaultTextFont();
    return fallback;
}

ParagraphStyleRef styleOf(const Dictionary& attrs) {
    if (auto p = attrs.objectForKey(kParagraphStyleAttributeName).as<ParagraphStyle>()) return p;
    static ParagraphStyleRef fallback = ParagraphStyle::create();
    return fallback;
}

// The smallest piece a line break or truncation works with: a base character with its marks, or a
// CR LF pair. `wide` marks a full-em character, before which a line may break without a space.
struct Cluster {
    Index index = 0;   // absolute UTF-16 index
    Index length = 0;  // UTF-16 units
    double advance = 0;
    bool space = false, wide = false, hardBreak = false;
    std::size_t run = 0;  // index of the attribute run
};

// Describes a line that starts at a cluster known to the caller. In a truncated line the clusters
// from tail up to end follow the ellipsis.
struct Span {
    std::size_t end = 0;  // cluster index after the line
    double used = 0;      // width without hanging spaces at a soft break
    // Truncation: clusters [head, tail) are left out and replaced by "…".
    bool truncated = false;
    std::size_t head = 0, tail = 0;
};

}  // namespace

// Measures its range once in the constructor; the line methods then work on the finished clusters,
// so a line can be computed again with other limits.
class TextLayoutBuilder {
public:
    TextLayoutBuilder(std::shared_ptr<const AttributedString> s, Range range) : s_(std::move(s)), range_(range) {
        const std::u16string& t = s_->utf16();
        const auto& runs = s_->runs();
        Index runStart = 0;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            Index runEnd = runStart + runs[r].length;
            // Only the part of the run inside the requested range is read. The scan stops at hi,
            // so a cluster doesn't cross a run boundary; a mark that begins a new run becomes its
            // own cluster.
            Index lo = std::max(runStart, range.location), hi = std::min(runEnd, range.max());
            if (lo < hi) {
                // Indexed by attribute run, so runs outside the range leave empty entries.
                // Clusters refer only to runs that were filled in.
                runFonts_.resize(r + 1);
                runFonts_[r] = fontOf(runs[r].attributes);
                double kern = runs[r].attributes.objectForKey(kKernAttributeName).doubleValue();
                Index i = lo;
                while (i < hi) {
                    Cluster c;
                    c.index = i;
                    c.run = r;
                    char32_t cp = t[i];
                    Index n = 1;
                    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < hi && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000) {
                        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 +
                        // 0xF400 + 0x200 = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (t[i + 1] - 0xDC00);
                        n = 2;
                    }
                    // CR LF is a single break; as two clusters it would add an empty line.
                    if (cp == '\r' && i + 1 < hi && t[i + 1] == '\n') n = 2;
                    c.length = n;
                    c.hardBreak = isHardBreak(cp);
                    c.space = isHangingSpace(cp);
                    double em = Font::characterAdvanceEm(cp);
                    c.wide = em >= 1;
                    // The advance is font size times em width plus kerning: 20 points at 0.5 em
                    // with a kern of 1 gives 11. Hard breaks get no kerning.
                    c.advance = runFonts_[r]->pointSize() * em + (c.hardBreak ? 0 : kern);
                    i += n;
                    // Marks and variation selectors join their base character.
                    while (i < hi && !c.hardBreak) {
                        char32_t m = t[i];
                        Index mn = 1;
                        if (m >= 0xD800 && m < 0xDC00 && i + 1 < hi) {
                            m = 0x10000 + ((m - 0xD800) << 10) + (t[i + 1] - 0xDC00);
                            mn = 2;
                        }
                        if (!joinsPrevious(m)) break;
                        // A mark lengthens the cluster's text but adds nothing to its advance.
                        c.length += mn;
                        i += mn;
                    }
                    clusters_.push_back(c);
                }
            }
            runStart = runEnd;
        }
    }

    const std::vector<Cluster>& clusters() const { return clusters_; }

    std::size_t paragraphEnd(std::size_t k) const {  // cluster after the hard break, or the end
        while (k < clusters_.size() && !clusters_[k].hardBreak) ++k;
        return k < clusters_.size() ? k + 1 : k;
    }
    std::size_t contentEnd(std::size_t k) const {  // the hard break itself, or the end
        while (k < clusters_.size() && !clusters_[k].hardBreak) ++k;
        return k;
    }

    // Greedy line breaking. x counts everything so far, `visible` stops at the last non-space, and
    // breakAt remembers the latest allowed break. With letters 10 wide, a space 5 wide and a width
    // of 50, "aaa bbb" overflows at the second b (35 + 10 + 10 = 55), so the line ends after the
    // space with a used width of 30.
    Span nextLine(std::size_t k, double width, bool charWrap, bool singleLine) const {
        bool bounded = isBounded(width);
        double x = 0, visible = 0;
        std::size_t breakAt = k;
        double breakVisible = 0;
        for (std::size_t j = k; j < clusters_.size(); ++j) {
            const Cluster& c = clusters_[j];
            // Spaces before a hard break or the end of the text count, as far
            // as the width goes (beyond it they hang).
            if (c.hardBreak && !singleLine) return {j + 1, bounded ? std::max(visible, std::min(x, width)) : x};
            // With no limit only a hard break ends the line, and with singleLine not even that:
            // hard breaks are then measured like other clusters.
            if (singleLine || !bounded) {
                x += c.advance;
                continue;
            }
            // Character wrapping allows a break before each cluster, word wrapping only before
            // wide ones. j > k rules out a break that would leave the line empty.
            if (j > k && (charWrap || c.wide)) {
                breakAt = j;
                breakVisible = visible;
            }
            // Spaces skip the overflow test, so they hang past the edge instead of starting the
            // next line, and a break is allowed right after them.
            if (c.space) {
                x += c.advance;
                breakAt = j + 1;
                breakVisible = visible;
                continue;
            }
            // The first cluster is accepted even if wider than the line. Each line thus takes at
            // least one cluster, which the loop in layoutText() needs to come to an end.
            if (j > k && x + c.advance > width + kEps) {
                if (breakAt > k) return {breakAt, breakVisible};
                // No earlier break exists, so the word is split before the cluster that doesn't
                // fit.
                return {j, visible};
            }
            x += c.advance;
            visible = x;
        }
        return {clusters_.size(), bounded && !singleLine ? std::max(visible, std::min(x, width)) : x};
    }

    double widthOf(std::size_t a, std::size_t b) const {
        double w = 0;
        for (std::size_t j = a; j < b; ++j) w += clusters_[j].advance;
        return w;
    }

    double ellipsisAdvance(std::size_t at) const {
        if (clusters_.empty()) return 0;
        // The ellipsis takes the font of the cluster at the cut; a cut at the very end uses the
        // last cluster.
        const Cluster& c = clusters_[std::min(at, clusters_.size() - 1)];
        return runFonts_[c.run]->pointSize() * Font::characterAdvanceEm(kEllipsis);
    }

    // The last shown line: the rest of the paragraph, clipped or truncated.
    Span lastLine(std::size_t k, double width, LineBreakMode mode, bool hiddenAfter) const {
        std::size_t ce = contentEnd(k), pe = paragraphEnd(k);
        double total = widthOf(k, ce);
        bool bounded = isBounded(width);
        // The span takes in the hard break, but the width is measured without it.
        Span s{pe, total};
        // Clipping keeps all the clusters in the line and only limits the reported width.
        if (mode == LineBreakMode::Clipping) {
            if (bounded) s.used = std::min(total, width);
            return s;
        }
        bool tail = mode == LineBreakMode::TruncatingTail, head = mode == LineBreakMode::TruncatingHead;
        // Tail mode also truncates a paragraph that fits when later text is hidden, so the
        // ellipsis shows that more follows. Head and middle modes look at the width alone.
        bool need = (bounded && total > width + kEps) || (tail && hiddenAfter);
        if (!need) return s;
        double limit = bounded ? width : FloatMax;
        std::size_t h = k, t = ce;
        double w = 0;
        double ell = ellipsisAdvance(k);
        // Room for the ellipsis is reserved with each step. At 10 per cluster, a 10-wide ellipsis
        // and a width of 50, "abcdefg" keeps four clusters in tail mode: "abcd…".
        auto fits = [&](std::size_t j) { return w + clusters_[j].advance + ell <= limit + kEps; };
        if (tail) {
            while (h < ce && fits(h)) w += clusters_[h++].advance;
            while (h > k && clusters_[h - 1].space) w -= clusters_[--h].advance;
        } else if (head) {
            while (t > k && fits(t - 1)) w += clusters_[--t].advance;
        } else {
            // Takes clusters in turn from the front and the back until one doesn't fit, so the
            // front has at most one more than the back. With the numbers above, "abcdefg" becomes
            // "ab…fg".
            while (true) {
                if (h < t && fits(h)) w += clusters_[h++].advance;
                else break;
                if (t > h && fits(t - 1)) w += clusters_[--t].advance;
                else break;
            }
        }
        // Measured again at the cut, since buildLine() uses the font there and the used width has
        // to match it.
        ell = ellipsisAdvance(h);
        s.truncated = true;
        s.head = h;
        // In tail mode this is still the paragraph's content end, so a hard break stays in the
        // line after the ellipsis.
        s.tail = t;
        s.used = w + ell;
        return s;
    }

    TextLineRef buildLine(std::size_t k, const Span& span) const {
        auto line = std::make_shared<TextLine>();
        line->source_ = s_;
        // A start past the last cluster gives an empty range at the end of the text.
        Index lo = k < clusters_.size() ? clusters_[k].index : range_.max();
        Index hi = span.end > k ? clusters_[span.end - 1].index + clusters_[span.end - 1].length : lo;
        // Reaches up to span.end, so the range of a truncated line includes the characters it
        // hides.
        line->range_ = Range(lo, hi - lo);
        double x = 0;
        TextRunRef run;
        std::size_t runIndex = SIZE_MAX;
        auto startRun = [&](std::size_t r, bool token, Index at) {
            run = std::make_shared<TextRun>();
            const auto& attrs = s_->runs()[r].attributes;
            run->attributes_ = attrs;
            run->font_ = runFonts_[r];
            run->baselineOffset_ = attrs.objectForKey(kBaselineOffsetAttributeName).doubleValue();
            run->token_ = token;
            run->range_ = Range(at, 0);
            line->runs_.push_back(run);
            // After the ellipsis no real run index matches, so following text opens a new run even
            // if its attributes are the same.
            runIndex = token ? SIZE_MAX : r;
        };
        auto add = [&](const Cluster& c) {
            if (!run || run->token_ || runIndex != c.run) startRun(c.run, false, c.index);
            // x is measured from the start of the line, not of the run.
            run->glyphs_.push_back({c.index, c.length, x, c.advance});
            run->range_.length = c.index + c.length - run->range_.location;
            x += c.advance;
        };
        if (!span.truncated) {
            for (std::size_t j = k; j < span.end; ++j) add(clusters_[j]);
        } else {
            for (std::size_t j = k; j < span.head; ++j) add(clusters_[j]);
            // The head may lie past the last cluster; the ellipsis then borrows the attributes of
            // the last one.
            std::size_t cut = std::min(span.head, clusters_.size() - 1);
            Index at = span.head < clusters_.size() ? clusters_[span.head].index : range_.max();
            startRun(clusters_[cut].run, true, at);
            double ell = ellipsisAdvance(span.head);
            Index hiddenEnd = span.tail < clusters_.size() ? clusters_[span.tail].index : range_.max();
            // The ellipsis glyph has length 0 and sits at the first hidden character, so it stands
            // for no text itself.
            run->glyphs_.push_back({at, 0, x, ell});
            run->range_ = Range(at, 0);
            // With one unit per cluster, head 4 and tail 7 give the hidden range (4, 3).
            hidden_ = Range(at, hiddenEnd - at);
            x += ell;
            for (std::size_t j = span.tail; j < span.end; ++j) add(clusters_[j]);
        }
        line->width_ = x;
        line->hidden_ = span.truncated ? hidden_ : Range(NotFound, 0);
        // The line is as tall as its tallest parts, the ellipsis included, with each measure taken
        // separately.
        for (auto& r : line->runs_) {
            line->ascent_ = std::max(line->ascent_, r->ascent());
            line->descent_ = std::max(line->descent_, r->descent());
            line->leading_ = std::max(line->leading_, r->font_->leading());
        }
        // A line without glyphs takes the default font's measures, so empty text still has a
        // height.
        if (line->runs_.empty()) {
            FontRef f = Font::defaultTextFont();
            line->ascent_ = f->ascender();
            line->descent_ = -f->descender();
            line->leading_ = f->leading();
        }
        return line;
    }

    // Wrapped lines of a paragraph share one style, even if a later run inside it carries another.
    ParagraphStyleRef styleAt(std::size_t k) const {
        // The style of the paragraph's first character.
        while (k > 0 && !clusters_[k - 1].hardBreak) --k;
        if (k >= clusters_.size()) return styleOf({});
        return styleOf(s_->runs()[clusters_[k].run].attributes);
    }

private:
    std::shared_ptr<const AttributedString> s_;
    Range range_;
    std::vector<Cluster> clusters_;
    std::vector<FontRef> runFonts_;
    // Mutable because the const buildLine() writes it; its value is used only for the truncated
    // line being built.
    mutable Range hidden_;
};

// ---- runs and lines

double TextRun::width() const {
    double w = 0;
    for (auto& g : glyphs_) w += g.advance;
    return w;
}
// A raised baseline adds to the ascent, a lowered one to the descent. With an ascender of 15 and a
// descender of -5, an offset of 3 gives 18 and 5, and -3 gives 15 and 8.
double TextRun::ascent() const { return font_->ascender() + std::max(0.0, baselineOffset_); }
double TextRun::descent() const { return -font_->descender() + std::max(0.0, -baselineOffset_); }

double TextRun::typographicBoundsRangeAscentDescentLeading(Range r, double* ascent, double* descent,
                                                           double* leading) const {
    if (ascent) *ascent = this->ascent();
    if (descent) *descent = this->descent();
    if (leading) *leading = font_->leading();
    // The range counts glyphs of this run, not characters. Length 0 means the whole run, and a
    // range that goes too far stops at the last glyph.
    if (r.length == 0) return width();
    double w = 0;
    for (Index i = r.location; i < r.max() && i < glyphs_.size(); ++i) w += glyphs_[i].advance;
    return w;
}

std::size_t TextLine::glyphCount() const {
    std::size_t n = 0;
    for (auto& r : runs_) n += r->glyphCount();
    return n;
}

double TextLine::typographicBoundsAscentDescentLeading(double* ascent, double* descent, double* leading) const {
    if (ascent) *ascent = ascent_;
    if (descent) *descent = descent_;
    if (leading) *leading = leading_;
    return width_;
}

double TextLine::trailingWhitespaceWidth() const {
    double w = 0;
    const std::u16string& t = source_->utf16();
    // Walks backwards from the end of the line. Hard breaks are passed over without adding width,
    // and an ellipsis or visible character stops the walk: "ab" plus two 5-wide spaces and a
    // newline gives 10.
    for (auto r = runs_.rbegin(); r != runs_.rend(); ++r) {
        for (auto g = (*r)->glyphs().rbegin(); g != (*r)->glyphs().rend(); ++g) {
            if ((*r)->isTruncationToken()) return w;
            char16_t c = t[g->index];
            if (isHardBreak(c)) continue;
            if (!isHangingSpace(c)) return w;
            w += g->advance;
        }
    }
    return w;
}

double TextLine::offsetForStringIndex(Index i, double* secondaryOffset) const {
    // The default covers an index past the line's text. An index before the line gives 0, one in
    // the hidden range gives the ellipsis, and one inside a cluster gives that cluster's left
    // edge.
    double x = width_;
    if (i <= range_.location) x = 0;
    else if (hidden_.found() && i >= hidden_.location && i < hidden_.max()) {
        for (auto& r : runs_)
            if (r->isTruncationToken()) x = r->glyphs().front().x;
    } else {
        for (auto& r : runs_) {
            if (r->isTruncationToken()) continue;
            for (auto& g : r->glyphs()) {
                if (i >= g.index && i < g.index + std::max<Index>(g.length, 1)) {
                    x = g.x;
                    goto done;
                }
            }
        }
    }
done:
    // The secondary offset equals the primary one, as this layout has no split caret.
    if (secondaryOffset) *secondaryOffset = x;
    return x;
}

Index TextLine::stringIndexForPosition(Point p) const {
    const std::u16string& t = source_->utf16();
    Index end = range_.location;
    for (auto& r : runs_) {
        for (auto& g : r->glyphs()) {
            // A point to the right of the text stays before the hard break, so the caret doesn't
            // slip to the next line.
            if (!r->isTruncationToken() && g.length > 0 && isHardBreak(t[g.index])) return g.index;
            // The left half of a glyph gives its own index, the right half passes on to the next.
            // With glyphs 10 wide, x = 14 gives the second glyph and x = 16 the third.
            if (p.x < g.x + g.advance / 2) return g.index;
            // Behind the ellipsis the position continues after the hidden text.
            end = r->isTruncationToken() ? hidden_.max() : g.index + g.length;
        }
    }
    return end;
}

TextLineRef TextLine::truncatedLine(double width, TruncationType type) const {
    // A line that already fits is returned as it is, without building a new one.
    if (width_ <= width + kEps) return std::const_pointer_cast<TextLine>(self<TextLine>());
    TextLayoutBuilder b(source_, range_);
    LineBreakMode mode = type == TruncationType::Start    ? LineBreakMode::TruncatingHead
                         : type == TruncationType::Middle ? LineBreakMode::TruncatingMiddle
                                                          : LineBreakMode::TruncatingTail;
    Span s = b.lastLine(0, width, mode, false);
    s.end = b.clusters().size();
    return b.buildLine(0, s);
}

TextLineRef TextLine::createWithAttributedString(const AttributedString& s) {
    // The line keeps this copy as its source, so it doesn't depend on how long the argument lives.
    auto copy = s.copy();
    TextLayoutBuilder b(copy, Range(0, copy->length()));
    // Width 0 means no limit, and singleLine treats hard breaks as ordinary clusters, so the span
    // covers the whole string.
    Span span = b.nextLine(0, 0, false, true);
    return b.buildLine(0, span);
}

// ---- layout

TextLayoutResult layoutText(const AttributedString& src, Range range, const TextLayoutOptions& o) {
    std::shared_ptr<const AttributedString> s;
    // The lines hold on to their source string. One already owned by a shared pointer is reused;
    // another, such as a local object, has to be copied.
    if (auto self = std::dynamic_pointer_cast<const AttributedString>(src.weak_from_this().lock())) s = self;
    else s = src.copy();
    // (0, 0) stands for the whole string. An empty range elsewhere yields no lines and an empty
    // visible range at its location.
    if (range.length == 0 && range.location == 0) range = Range(0, s->length());
    TextLayoutResult out;
    out.visibleRange = Range(range.location, 0);
    TextLayoutBuilder b(s, range);
    const auto& cl = b.clusters();
    bool boundedW = isBounded(o.width), boundedH = isBounded(o.height);

    // Kept parallel to out.lines, entry for entry, for rebuilding the last line and for alignment.
    struct Pending {
        std::size_t start;
        double indent;
        double avail;
        LineBreakMode mode;
        ParagraphStyleRef style;
    };
    std::vector<Pending> info;
    double y = 0;
    std::size_t k = 0;
    bool hidden = false;
    while (k < cl.size()) {
        ParagraphStyleRef style = b.styleAt(k);
        LineBreakMode mode = o.lineBreakMode.value_or(style->lineBreakMode());
        bool firstInPara = k == 0 || cl[k - 1].hardBreak;
        double indent = firstInPara ? style->firstLineHeadIndent() : style->headIndent();
        double avail = boundedW ? std::max(o.width - indent, 0.0) : 0;
        // An indent as large as the width leaves 0, which nextLine() would read as unlimited. With
        // kEps instead, it still moves on by at least one cluster.
        Span span =
            b.nextLine(k, boundedW ? std::max(avail, kEps) : 0, mode == LineBreakMode::CharWrapping, o.singleLine);
        TextLineRef line = b.buildLine(k, span);
        double natural = line->ascent() + line->descent() + line->leading();
        double h = style->adjustedLineHeight(natural);
        double gap = 0;
        // The first line gets no gap above it. A new paragraph adds both paragraph spacings to the
        // line spacing: 2 + 6 + 4 gives 12.
        if (!out.lines.empty()) {
            const Pending& prev = info.back();
            gap = prev.style->effectiveLineSpacing();
            if (firstInPara) gap += prev.style->paragraphSpacing() + style->paragraphSpacingBefore();
        }
        double top = y + gap;
        // The gap counts towards the height limit. With atLeastOneLine the first line is kept even
        // when it is too tall.
        bool fits = !boundedH || top + h <= o.height + kEps || (out.lines.empty() && o.atLeastOneLine);
        if (!fits) {
            hidden = true;
            break;
        }
        LaidOutLine l;
        l.line = line;
        l.top = top;
        l.height = h;
        // Extra line height goes above the text: natural height 20, adjusted height 24 and ascent
        // 15 put the baseline at top + 19.
        l.baseline = top + (h - natural) + line->ascent();
        l.usedWidth = span.used;
        out.lines.push_back(l);
        info.push_back({k, indent, avail, mode, style});
        y = top + h;
        k = span.end;
        // Reaching the line limit hides something only if clusters remain. A limit of 0 or less
        // means none.
        if (o.maximumNumberOfLines > 0 && int(out.lines.size()) == o.maximumNumberOfLines && k < cl.size()) {
            hidden = true;
            break;
        }
    }
    if (hidden && !out.lines.empty()) {
        const Pending& p = info.back();
        // The wrapping modes leave the last line as it was broken. The others rebuild it from the
        // same start over the rest of its paragraph, clipped or with an ellipsis, while its top
        // and height stay unchanged.
        if (p.mode != LineBreakMode::WordWrapping && p.mode != LineBreakMode::CharWrapping) {
            std::size_t pe = b.paragraphEnd(p.start);
            Span span = b.lastLine(p.start, boundedW ? std::max(p.avail, kEps) : 0, p.mode, pe < cl.size());
            LaidOutLine& l = out.lines.back();
            l.line = b.buildLine(p.start, span);
            l.usedWidth = span.used;
        }
    }
    // Alignment within the container (or within the widest line when unbounded).
    double widest = 0;
    for (std::size_t i = 0; i < out.lines.size(); ++i)
        widest = std::max(widest, info[i].indent + out.lines[i].usedWidth);
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        LaidOutLine& l = out.lines[i];
        // Without a width limit, lines are aligned against the widest one.
        double container = boundedW ? o.width : widest;
        double free = container - info[i].indent - l.usedWidth;
        double f = 0;
        switch (info[i].style->alignment()) {
        case TextAlignment::Center:
            f = 0.5;
            break;
        case TextAlignment::Right:
            f = 1;
            break;
        default:
            break;
        }
        // Centring a line of 60 in a width of 200 without indent gives x = 70, and right alignment
        // gives 140. A line wider than the container starts at its indent, as negative free space
        // counts as 0.
        l.x = info[i].indent + std::max(free, 0.0) * f;
    }
    // y is the bottom of the last line, so no spacing after it is included.
    out.usedSize = Size(widest, out.lines.empty() ? 0 : y);
    if (!out.lines.empty()) {
        // Ends where the last line's string range ends, which for a truncated line includes the
        // text behind its ellipsis.
        Range last = out.lines.back().line->stringRange();
        out.visibleRange = Range(range.location, last.max() - range.location);
    }
    return out;
}

// ---- frames

std::vector<Point> TextFrame::lineOrigins(Range r) const {
    std::vector<Point> out;
    // Length 0 means all lines from r.location on. The y values count up from the bottom of the
    // path: height 100 and baseline 15 give 85.
    Index lo = r.location, hi = r.length == 0 ? layout_.lines.size() : std::min<Index>(r.max(), layout_.lines.size());
    for (Index i = lo; i < hi; ++i)
        out.push_back(Point(layout_.lines[i].x, path_.height() - layout_.lines[i].baseline));
    return out;
}

FramesetterRef Framesetter::createWithAttributedString(std::shared_ptr<const AttributedString> s) {
    auto f = std::make_shared<Framesetter>();
    // A null string is treated as an empty one.
    f->string_ = s ? s->copy() : AttributedString::create();
    return f;
}

TextFrameRef Framesetter::createFrame(Range range, const Rect& path) const {
    auto f = std::make_shared<TextFrame>();
    // Length 0 means from the location to the end; min() keeps the subtraction from underflowing
    // when the location lies past the end.
    f->range_ = range.length == 0
                    ? Range(range.location, string_->length() - std::min(range.location, string_->length()))
                    : range;
    f->path_ = path.standardized();
    TextLayoutOptions o;
    // An empty path must not turn into an unlimited one, which a plain 0 would mean to
    // layoutText().
    o.width = std::max(f->path_.width(), kEps);
    o.height = std::max(f->path_.height(), kEps);
    f->layout_ = layoutText(*string_, f->range_, o);
    for (auto& l : f->layout_.lines) f->lines_.push_back(l.line);
    return f;
}

Size Framesetter::suggestFrameSizeWithConstraints(Range range, Size constraints, Range* fitRange) const {
    if (range.length == 0)
        range = Range(range.location, string_->length() - std::min(range.location, string_->length()));
    TextLayoutOptions o;
    // Here a constraint of 0 is passed on as it is and so means no limit in that direction.
    o.width = constraints.width;
    o.height = constraints.height;
    TextLayoutResult r = layoutText(*string_, range, o);
    if (fitRange) *fitRange = r.visibleRange;
    return r.usedSize;
}

}  // namespace px::ui
