/*
 * Pins the font model to exact numbers, so a change to any factor or name table shows up here.
 * Vertical metrics are fixed multiples of the point size, and widths come from the kind of
 * character. Lookup by font name or family name gives a null result for a name it does not know,
 * and two fonts compare equal by name and size rather than by object.
 */
#include <gtest/gtest.h>

#include <px/ui/Font.h>

using namespace px::ui;

TEST(Font, FixedMetricsScaleWithTheSize) {
    auto f = Font::systemFontOfSize(16);
    EXPECT_EQ(f->pointSize(), 16);
    // At size 16 the factors are 1.2 for line height, 0.8 for ascender, -0.25 for descender and
    // 0.7 for cap height; the leading is the remainder, 2.4.
    EXPECT_DOUBLE_EQ(f->lineHeight(), 19.2);
    EXPECT_DOUBLE_EQ(f->ascender(), 12.8);
    EXPECT_EQ(f->descender(), -4);
    EXPECT_DOUBLE_EQ(f->leading(), 19.2 - 12.8 - 4);
    EXPECT_DOUBLE_EQ(f->capHeight(), 11.2);
    EXPECT_EQ(Font::systemFontOfSize(15)->lineHeight(), 18);
}

TEST(Font, AdvancesByEastAsianWidth) {
    auto f = Font::systemFontOfSize(16);
    struct Case {
        const char* text;
        double width;
    };
    // A narrow character advances half the size and a wide one the full size, so two ideographs at
    // 16 give 32.
    for (auto c : {Case{"1", 8}, Case{"\u2026", 8}, Case{"abc", 24}, Case{" ", 8}, Case{"\t", 8},
                   Case{"\u4e2d\u6587", 32},           // wide ideographs
                   Case{"\uff21\uff0c", 32},           // fullwidth letter and comma
                   Case{"\u3000", 16},                 // ideographic space is fullwidth
                   Case{"\U0001F600", 16},             // emoji presentation is wide
                   Case{"\uff71", 8},                  // halfwidth katakana
                   Case{"e\u0301", 8},                 // combining acute adds nothing
                   Case{"a\u200bb", 16},               // zero-width space
                   Case{"a\nb", 16},                   // a line break advances nothing
                   Case{"\u00e9\u00df\u03a9", 24}}) {  // narrow non-ASCII letters
        EXPECT_DOUBLE_EQ(f->widthOfString(c.text), c.width) << c.text;
    }
}

TEST(Font, NamesFamiliesAndUnknownNames) {
    auto sys = Font::systemFontOfSize(14);
    auto bold = Font::boldSystemFontOfSize(14);
    EXPECT_EQ(sys->fontName(), ".SFUIText-Regular");
    EXPECT_EQ(sys->familyName(), ".SF UI Text");
    EXPECT_FALSE(sys->isBold());
    EXPECT_TRUE(bold->isBold());
    EXPECT_FALSE(px::isEqual(sys, bold));
    // A font made again from a font's name and size is the same font.
    EXPECT_TRUE(px::isEqual(Font::fontWithNameSize(bold->fontName(), 14), bold));
    EXPECT_TRUE(px::isEqual(sys->fontWithSize(14), sys));
    EXPECT_FALSE(px::isEqual(sys->fontWithSize(15), sys));

    auto light = Font::fontWithNameSize("HelveticaNeue-Light", 30);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->familyName(), "Helvetica Neue");
    EXPECT_EQ(light->pointSize(), 30);
    auto byFamily = Font::fontWithNameSize("Helvetica Neue", 12);
    ASSERT_TRUE(byFamily);
    EXPECT_EQ(byFamily->fontName(), "HelveticaNeue");
    EXPECT_FALSE(Font::fontWithNameSize("NoSuchFont-Regular", 12));
    // A string without a value is refused like an unknown name, with no fallback font, so callers
    // must check the result.
    EXPECT_FALSE(Font::fontWithNameSize(px::String(), 12));
    EXPECT_EQ(Font::defaultTextFont()->fontName(), "Helvetica");
    EXPECT_EQ(Font::defaultTextFont()->pointSize(), 12);
    auto pingfang = Font::fontNamesForFamilyName("PingFang SC");
    EXPECT_FALSE(pingfang.empty());
    EXPECT_EQ(Font::systemFontSize(), 14);
}
