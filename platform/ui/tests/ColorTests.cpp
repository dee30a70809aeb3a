/*
 * Pins down how colours are parsed from hex text, compared and printed. The tests call the colour
 * class directly and need no session or window. A text that can't be parsed gives an empty result,
 * and parsed components are held to n / 255.0, so "33" must come back as 51 / 255.0.
 */
#include <gtest/gtest.h>

#include <px/base/Value.h>
#include <px/ui/Color.h>

using namespace px::ui;

TEST(Color, HexTextsWithAndWithoutHash) {
    struct Case {
        const char* text;
        int r, g, b;
    };
    // Three digits are doubled one by one, so "#abc" reads as aa bb cc. A leading "#" or "0x" and
    // surrounding spaces are accepted.
    for (auto c : {Case{"#333333", 51, 51, 51}, Case{"ec6d6b", 236, 109, 107}, Case{"#EC6D6B", 236, 109, 107},
                   Case{"#abc", 0xaa, 0xbb, 0xcc}, Case{"0x0A55BC", 10, 85, 188}, Case{" #d9d9d9 ", 217, 217, 217}}) {
        auto col = Color::colorWithHexString(c.text);
        ASSERT_TRUE(col) << c.text;
        EXPECT_DOUBLE_EQ(col->red(), c.r / 255.0) << c.text;
        EXPECT_DOUBLE_EQ(col->green(), c.g / 255.0) << c.text;
        EXPECT_DOUBLE_EQ(col->blue(), c.b / 255.0) << c.text;
        EXPECT_EQ(col->alpha(), 1) << c.text;
    }
    // Five or seven digits fail, and "red" has an accepted length but r is no hex digit.
    for (const char* bad : {"", "#", "#12345", "1234567", "#GG0000", "red"}) {
        EXPECT_FALSE(Color::colorWithHexString(bad)) << bad;
    }
    EXPECT_FALSE(Color::colorWithHexString(px::String()));
}

TEST(Color, NamedColoursHaveThePlatformComponents) {
    // Starting at -1, outside 0 to 1, exposes a call that answers true but leaves w unwritten.
    double w = -1, a = -1;
    EXPECT_TRUE(Color::darkGrayColor()->getWhiteAlpha(&w, &a));
    EXPECT_DOUBLE_EQ(w, 1.0 / 3.0);
    EXPECT_TRUE(Color::lightGrayColor()->getWhiteAlpha(&w, &a));
    EXPECT_DOUBLE_EQ(w, 2.0 / 3.0);
    EXPECT_TRUE(Color::clearColor()->getWhiteAlpha(&w, &a));
    EXPECT_EQ(w, 0);
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(Color::redColor()->getWhiteAlpha(&w, &a));
    EXPECT_EQ(Color::grayColor()->red(), 0.5);
    EXPECT_EQ(Color::orangeColor()->green(), 0.5);
    EXPECT_EQ(Color::brownColor()->description(), "UIDeviceRGBColorSpace 0.6 0.4 0.2 1");
    EXPECT_EQ(Color::blackColor()->description(), "UIDeviceWhiteColorSpace 0 1");
    EXPECT_EQ(Color::lightTextColor()->alpha(), 0.6);
}

TEST(Color, EqualityAlphaAndHexDescription) {
    // Equal by components, whichever way the colour was made.
    EXPECT_TRUE(px::isEqual(Color::blackColor(), Color::colorWithRedGreenBlueAlpha(0, 0, 0, 1)));
    EXPECT_TRUE(px::isEqual(Color::colorWithRGBHex(0xE94643), Color::colorWithHexString("#e94643")));
    EXPECT_FALSE(px::isEqual(Color::redColor(), Color::redColor()->colorWithAlphaComponent(0.5)));
    EXPECT_EQ(px::Value(Color::whiteColor()), px::Value(Color::colorWithWhiteAlpha(1, 1)));

    // The new alpha replaces the 0.9; multiplying them would give 0.45.
    auto half = Color::colorWithRGBHex(0xF0F0F0, 0.9)->colorWithAlphaComponent(0.5);
    EXPECT_EQ(half->alpha(), 0.5);
    EXPECT_EQ(half->red(), 240 / 255.0);
    EXPECT_EQ(Color::colorWithRGBHex(0x0A55BC)->hexString(), "#0A55BC");
    // An opaque colour prints six digits. Here 0.5 x 255 = 127.5 rounds up to 128, hex 80, which
    // is added as two more.
    EXPECT_EQ(half->hexString(), "#F0F0F080");
    // Bits above the low 24 are ignored; components are clamped.
    EXPECT_TRUE(px::isEqual(Color::colorWithRGBHex(0x1FF0000), Color::redColor()));
    EXPECT_EQ(Color::colorWithRedGreenBlueAlpha(2, -1, 0.5, 7)->description(), "UIDeviceRGBColorSpace 1 0 0.5 1");
}
