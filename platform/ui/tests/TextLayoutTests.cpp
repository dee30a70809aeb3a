#include <gtest/gtest.h>

#include <algorithm>

#include <px/ui/Color.h>
#include <px/ui/GraphicsContext.h>
#include <px/ui/TextLayout.h>

using namespace px::ui;
using px::Dictionary;
using px::Range;
using px::Value;

namespace {
Dictionary font(double size, bool bold = false) {
    return {{kFontAttributeName, Value(bold ? Font::boldSystemFontOfSize(size) : Font::systemFontOfSize(size))}};
}
Dictionary withStyle(Dictionary d, const ParagraphStyleRef& p) {
    d.setObjectForKey(Value(p), kParagraphStyleAttributeName);
    return d;
}
}  // namespace

TEST(TextLayout, FrameLinesAndOriginsFromTheBottom) {
    auto s = AttributedString::create("aaaa bbbb", font(10));
    auto fs = Framesetter::createWithAttributedString(s);
    auto frame = fs->createFrame(Range(0, 0), Rect(0, 0, 30, 100));
    ASSERT_EQ(frame->lines().size(), 2u);
    EXPECT_EQ(frame->lines()[0]->stringRange(), Range(0, 5));
    EXPECT_EQ(frame->lines()[1]->stringRange(), Range(5, 4));
    auto origins = frame->lineOrigins();
    EXPECT_EQ(origins[0], Point(0, 92));  // 100 - ascent 8
    EXPECT_EQ(origins[1], Point(0, 80));  // 100 - (12 + 8)
    double a, d, l;
    EXPECT_EQ(frame->lines()[0]->typographicBoundsAscentDescentLeading(&a, &d, &l), 25);  // with the trailing space
    EXPECT_EQ(a, 8);
    EXPECT_EQ(d, 2.5);
    EXPECT_DOUBLE_EQ(l, 1.5);
    EXPECT_EQ(frame->lines()[0]->trailingWhitespaceWidth(), 5);
    EXPECT_EQ(frame->visibleStringRange(), Range(0, 9));
    // Only lines that fit the height are kept.
    auto small = fs->createFrame(Range(0, 0), Rect(0, 0, 30, 20));
    EXPECT_EQ(small->lines().size(), 1u);
    EXPECT_EQ(small->visibleStringRange(), Range(0, 5));
    EXPECT_TRUE(fs->createFrame(Range(0, 0), Rect(0, 0, 30, 5))->lines().empty());
}

TEST(TextLayout, SuggestedSizesWithWidthZeroAreUnwrapped) {
    // Digits and the ellipsis are 8 points in a 16-point font.
    auto measure = [](const char* text, double width) {
        auto fs = Framesetter::createWithAttributedString(AttributedString::create(text, font(16)));
        return fs->suggestFrameSizeWithConstraints(Range(0, 0), Size(width, FloatMax));
    };
    EXPECT_DOUBLE_EQ(measure("123456", 0).width, 48);
    EXPECT_DOUBLE_EQ(measure("12\u2026", 0).width, 24);
    EXPECT_DOUBLE_EQ(measure("123\u2026", 0).width, 32);
    EXPECT_DOUBLE_EQ(measure("\n", 0).width, 0);
    EXPECT_DOUBLE_EQ(measure("\n", 0).height, 19.2);
    EXPECT_DOUBLE_EQ(measure("\n\nx", 0).height, 19.2 * 3);
    Size wrapped = measure("12 34 56", 40);
    EXPECT_DOUBLE_EQ(wrapped.width, 40);
    EXPECT_DOUBLE_EQ(wrapped.height, 38.4);
    Range fit;
    auto fs = Framesetter::createWithAttributedString(AttributedString::create("12 34 56", font(16)));
    fs->suggestFrameSizeWithConstraints(Range(0, 0), Size(40, 20), &fit);
    EXPECT_EQ(fit, Range(0, 6));
}

TEST(TextLayout, RunsOffsetsAndPositions) {
    auto s = MutableAttributedString::create("ab\u4e2dcd", font(10));
    s->addAttributesRange(font(20, true), Range(3, 1));
    s->addAttributeValueRange(kBaselineOffsetAttributeName, Value(3.0), Range(3, 1));
    auto line = TextLine::createWithAttributedString(*s);
    ASSERT_EQ(line->runs().size(), 3u);
    EXPECT_EQ(line->runs()[0]->stringRange(), Range(0, 3));
    EXPECT_EQ(line->runs()[1]->stringRange(), Range(3, 1));
    EXPECT_EQ(line->runs()[2]->stringRange(), Range(4, 1));
    EXPECT_EQ(line->runs()[1]->width(), 10);
    double a, d;
    EXPECT_EQ(line->runs()[1]->typographicBoundsRangeAscentDescentLeading(Range(0, 0), &a, &d, nullptr), 10);
    EXPECT_EQ(a, 19);  // 16 + the raised baseline
    EXPECT_EQ(d, 5);
    EXPECT_EQ(line->ascent(), 19);
    EXPECT_EQ(line->width(), 35);
    struct Case {
        px::Index index;
        double x;
    };
    for (auto c : {Case{0, 0}, Case{1, 5}, Case{2, 10}, Case{3, 20}, Case{4, 30}, Case{5, 35}, Case{99, 35}})
        EXPECT_EQ(line->offsetForStringIndex(c.index), c.x) << c.index;
    EXPECT_EQ(line->stringIndexForPosition(Point(-3, 0)), 0u);
    EXPECT_EQ(line->stringIndexForPosition(Point(12, 0)), 2u);  // left half of the wide character
    EXPECT_EQ(line->stringIndexForPosition(Point(16, 0)), 3u);
    EXPECT_EQ(line->stringIndexForPosition(Point(100, 0)), 5u);
    // Kerning adds after each character.
    auto kerned = AttributedString::create("abc", [] {
        Dictionary d = font(10);
        d.setObjectForKey(Value(1.5), kKernAttributeName);
        return d;
    }());
    EXPECT_EQ(TextLine::createWithAttributedString(*kerned)->width(), 19.5);
}

TEST(TextLayout, TruncatedLinesKeepTheirIndexes) {
    auto s = AttributedString::create("abcdefgh", font(10));
    auto line = TextLine::createWithAttributedString(*s);
    auto tail = line->truncatedLine(22, TruncationType::End);
    EXPECT_EQ(tail->width(), 20);  // "abc…"
    ASSERT_EQ(tail->runs().size(), 2u);
    EXPECT_EQ(tail->runs()[0]->stringRange(), Range(0, 3));
    EXPECT_TRUE(tail->runs()[1]->isTruncationToken());
    EXPECT_EQ(tail->offsetForStringIndex(5), 15);  // a hidden index sits at the "…"
    auto head = line->truncatedLine(22, TruncationType::Start);
    EXPECT_EQ(head->width(), 20);  // "…fgh"
    EXPECT_EQ(head->runs().back()->stringRange(), Range(5, 3));
    auto middle = line->truncatedLine(27, TruncationType::Middle);
    EXPECT_EQ(middle->width(), 25);  // "ab…gh"
    EXPECT_EQ(middle->runs().front()->stringRange(), Range(0, 2));
    EXPECT_EQ(middle->runs().back()->stringRange(), Range(6, 2));
    EXPECT_EQ(line->truncatedLine(40, TruncationType::End), line);

    // The last shown line of a limited layout is truncated; later paragraphs
    // hidden behind it still get the "…".
    TextLayoutOptions o;
    o.width = 100;
    o.maximumNumberOfLines = 1;
    o.lineBreakMode = LineBreakMode::TruncatingTail;
    auto two = AttributedString::create("ab\ncd", font(10));
    auto r = layoutText(*two, Range(0, 0), o);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].usedWidth, 15);
    ASSERT_GE(r.lines[0].line->runs().size(), 2u);
    EXPECT_TRUE(r.lines[0].line->runs()[1]->isTruncationToken());  // before the line break
}

TEST(TextLayout, ParagraphStylesSpaceAlignAndIndent) {
    auto style = ParagraphStyle::create();
    style->setLineSpacing(4);
    style->setAlignment(TextAlignment::Center);
    auto s = AttributedString::create("aaaa bbbb", withStyle(font(10), style));
    TextLayoutOptions o;
    o.width = 30;
    auto r = layoutText(*s, Range(0, 0), o);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.usedSize, Size(20, 28));
    EXPECT_EQ(r.lines[1].top, 16);
    EXPECT_EQ(r.lines[0].x, 5);  // (30 - 20) / 2

    auto tall = ParagraphStyle::create();
    tall->setMinimumLineHeight(20);
    tall->setFirstLineHeadIndent(10);
    tall->setAlignment(TextAlignment::Right);
    auto t = AttributedString::create("aa bb", withStyle(font(10), tall));
    o.width = 25;
    r = layoutText(*t, Range(0, 0), o);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].height, 20);
    EXPECT_EQ(r.lines[0].baseline, 16);  // the extra height goes above the ascent
    EXPECT_EQ(r.lines[0].x, 15);         // right-aligned within 25 after the indent
    EXPECT_EQ(r.lines[1].x, 15);
    EXPECT_EQ(r.usedSize.height, 40);

    auto spaced = ParagraphStyle::create();
    spaced->setMinimumLineSpacing(6);
    spaced->setMaximumLineSpacing(5);
    EXPECT_EQ(spaced->effectiveLineSpacing(), 5);
    EXPECT_EQ(textAlignmentFromCT(CTTextAlignment::Right), TextAlignment::Right);
    EXPECT_EQ(textAlignmentFromCT(CTTextAlignment::Center), TextAlignment::Center);
}

TEST(TextLayout, FrameRunsGiveDecorationPositions) {
    // A decoration line under a run: x = origin x + the line's offset of the
    // run's first character, width = the run's width, y = origin y - descent.
    auto s = MutableAttributedString::create("ab", font(10));
    s->appendAttributedString(*AttributedString::create("cd", [] {
        Dictionary d = font(10);
        d.setObjectForKey(Value(Color::blackColor()), "decoration");
        return d;
    }()));
    auto frame = Framesetter::createWithAttributedString(s)->createFrame(Range(0, 0), Rect(0, 0, 100, 50));
    ASSERT_EQ(frame->lines().size(), 1u);
    auto line = frame->lines()[0];
    Point origin = frame->lineOrigins()[0];
    EXPECT_EQ(origin, Point(0, 42));
    ASSERT_EQ(line->runs().size(), 2u);
    auto run = line->runs()[1];
    ASSERT_TRUE(run->attributes().contains("decoration"));
    double a, d;
    double w = run->typographicBoundsRangeAscentDescentLeading(Range(0, 0), &a, &d, nullptr);
    EXPECT_EQ(origin.x + line->offsetForStringIndex(run->stringRange().location), 10);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(origin.y - d, 39.5);
    EXPECT_EQ(origin.y - d + (a + d) / 2, 44.75);
    // Drawing the frame records its lines at their origins.
    auto ctx = GraphicsContext::createRecording(Size(100, 50));
    frame->draw(*ctx);
    ASSERT_EQ(ctx->operations().size(), 1u);
    EXPECT_EQ(ctx->operations()[0].lines[0].text, "abcd");
    EXPECT_EQ(ctx->operations()[0].lines[0].origin, Point(0, 42));
}

TEST(TextLayout, LinesCoverTheTextInOrderForAnyWidthAndMode) {
    // Mixed texts through every mode and a spread of widths: the lines must
    // tile the visible range without gaps, offsets must not run backwards,
    // and only the last line may exceed the width (by its one first cluster
    // or its "…").
    const char* pieces[] = {"a", " ", "\u4e2d", "\n", "e\u0301", "\U0001F600", "bb", "  ", "\uff0c", "\r\n", "\t"};
    unsigned seed = 1;
    for (int round = 0; round < 200; ++round) {
        std::string text;
        int n = 1 + round % 23;
        for (int i = 0; i < n; ++i) {
            seed = seed * 1103515245 + 12345;
            text += pieces[(seed >> 16) % (sizeof pieces / sizeof *pieces)];
        }
        auto s = AttributedString::create(text, font(10));
        for (int m = 0; m <= 5; ++m) {
            for (double width : {0.0, 3.0, 5.0, 12.0, 27.5, 60.0}) {
                TextLayoutOptions o;
                o.width = width;
                o.lineBreakMode = LineBreakMode(m);
                o.maximumNumberOfLines = round % 4;
                auto r = layoutText(*s, Range(0, 0), o);
                px::Index next = 0;
                for (std::size_t i = 0; i < r.lines.size(); ++i) {
                    auto& l = r.lines[i];
                    ASSERT_EQ(l.line->stringRange().location, next) << text << " mode " << m << " width " << width;
                    next = l.line->stringRange().max();
                    double prev = -1;
                    for (px::Index k = l.line->stringRange().location; k <= next; ++k) {
                        double x = l.line->offsetForStringIndex(k);
                        ASSERT_GE(x, prev) << text;
                        prev = x;
                    }
                    ASSERT_LE(l.line->stringIndexForPosition(Point(1e9, 0)), next);
                    if (width > 0 && !l.line->runs().empty()) {
                        double first = l.line->runs()[0]->glyphs()[0].advance;
                        ASSERT_LE(l.usedWidth, std::max({width, first, 5.0}) + 1e-9) << text << " mode " << m;
                    }
                }
                if (o.maximumNumberOfLines > 0) {
                    ASSERT_LE(int(r.lines.size()), o.maximumNumberOfLines);
                }
                ASSERT_EQ(r.visibleRange, Range(0, next));
            }
        }
    }
}
