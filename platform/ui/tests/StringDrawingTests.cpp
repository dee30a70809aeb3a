#include <gtest/gtest.h>

#include <cfloat>

#include <px/ui/StringDrawing.h>

using namespace px::ui;
using px::Dictionary;
using px::Value;

namespace {
FontRef f10() { return Font::systemFontOfSize(10); }  // 5 points a narrow character, 10 a wide one, lines 12
}  // namespace

TEST(StringDrawing, OneLineSizesRoundUp) {
    EXPECT_EQ(sizeWithFont("123", Font::systemFontOfSize(16)), Size(24, 20));  // 19.2 rounded up
    EXPECT_EQ(sizeWithFont("abc", Font::systemFontOfSize(15)), Size(23, 18));  // 22.5 rounded up
    EXPECT_EQ(sizeWithFont("a\nb", f10()), Size(10, 12));                      // one line whatever the text holds
    EXPECT_EQ(sizeWithFont("", f10()), Size(0, 0));
    EXPECT_EQ(sizeWithFont(px::String(), f10()), Size(0, 0));
    // The attribute-based measure is fractional.
    Dictionary attrs{{kFontAttributeName, Value(Font::systemFontOfSize(15))}};
    Size s = sizeWithAttributes("abc", attrs);
    EXPECT_DOUBLE_EQ(s.width, 22.5);
    EXPECT_DOUBLE_EQ(s.height, 18);
    // Without a font: Helvetica 12.
    EXPECT_EQ(sizeWithAttributes("ab", {}), Size(12, 14.4));
}

TEST(StringDrawing, WrapsAtSpacesBeforeWideCharactersAndInsideLongWords) {
    struct Case {
        const char* text;
        double width;
        LineBreakMode mode;
        Size expected;
    };
    const Case cases[] = {
        {"aaa bbb", 20, LineBreakMode::WordWrapping, {15, 24}},  // the space hangs at the break
        {"aaa bbb", 0, LineBreakMode::WordWrapping, {35, 12}},   // width 0: unwrapped
        {"aaa bbb", FLT_MAX, LineBreakMode::WordWrapping, {35, 12}},
        {"abcdefgh", 20, LineBreakMode::WordWrapping, {20, 24}},  // a word wider than the width breaks inside
        {"\u4e2d\u6587\u4e2d\u6587", 25, LineBreakMode::WordWrapping, {20, 24}},  // before a wide character
        {"ab\u4e2d", 12, LineBreakMode::WordWrapping, {10, 24}},
        {"abc de", 12, LineBreakMode::CharWrapping, {10, 36}},  // between any characters: "ab", "c ", "de"
        {"a\n\nb", 100, LineBreakMode::WordWrapping, {5, 36}},  // an empty paragraph is a line
        {"ab\n", 100, LineBreakMode::WordWrapping, {10, 12}},   // a trailing break opens no line
        {"a ", 0, LineBreakMode::WordWrapping, {10, 12}},       // trailing spaces at the end count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sizeWithFontConstrainedToSizeLineBreakMode(c.text, f10(), Size(c.width, 1000), c.mode), c.expected)
            << c.text << " in " << c.width;
    }
}

TEST(StringDrawing, HeightLimitsAndTruncation) {
    // Three lines of 12 in 30: two are shown.
    EXPECT_EQ(sizeWithFontConstrainedToSize("aa bb cc", f10(), Size(12, 30)), Size(10, 24));
    // The first line is kept even when the height is smaller.
    EXPECT_EQ(sizeWithFontConstrainedToSize("aa bb", f10(), Size(12, 5)), Size(10, 12));
    // Tail truncation of one line: "abc…" is 20 of 22.
    EXPECT_EQ(
        sizeWithFontConstrainedToSizeLineBreakMode("abcdefgh", f10(), Size(22, 12), LineBreakMode::TruncatingTail),
        Size(20, 12));
    EXPECT_EQ(sizeWithFontForWidthLineBreakMode("abcdefgh", f10(), 22, LineBreakMode::TruncatingTail), Size(20, 12));
    EXPECT_EQ(sizeWithFontForWidthLineBreakMode("abcdefgh", f10(), 22, LineBreakMode::Clipping), Size(22, 12));
    EXPECT_EQ(sizeWithFontForWidthLineBreakMode("abc", f10(), 22, LineBreakMode::TruncatingTail), Size(15, 12));
    // Title-like measure: bold 16 within width 100 and height 42 gives at most two lines.
    auto bold16 = Font::boldSystemFontOfSize(16);
    EXPECT_EQ(sizeWithFontConstrainedToSize("aaaa bbbb cccc dddd eeee ffff", bold16, Size(100, 42)), Size(72, 39));
}

TEST(StringDrawing, BoundingRects) {
    Dictionary attrs{{kFontAttributeName, Value(Font::systemFontOfSize(16))}};
    Rect r = boundingRectWithSizeOptionsAttributes("123", Size(FLT_MAX, FLT_MAX), 3, attrs);
    EXPECT_EQ(r.origin, Point(0, 0));
    EXPECT_DOUBLE_EQ(r.size.width, 24);
    EXPECT_DOUBLE_EQ(r.size.height, 19.2);
    // A lone line break measures one line.
    EXPECT_DOUBLE_EQ(boundingRectWithSizeOptionsAttributes("\n", Size(FLT_MAX, FLT_MAX), 1, attrs).size.height, 19.2);
    // Lines need the line-fragment option; without it the text is one line.
    EXPECT_DOUBLE_EQ(boundingRectWithSizeOptionsAttributes("12 34", Size(20, FLT_MAX), 1, attrs).size.height, 38.4);
    EXPECT_DOUBLE_EQ(boundingRectWithSizeOptionsAttributes("12 34", Size(20, FLT_MAX), 0, attrs).size.height, 19.2);
    EXPECT_EQ(boundingRectWithSizeOptionsAttributes("", Size(20, 20), 1, attrs), Rect());
}
