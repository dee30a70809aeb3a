#include <gtest/gtest.h>

#include <px/base/Exception.h>
#include <px/base/String.h>

using px::Range;
using px::String;

TEST(String, NilIsDistinctFromEmpty) {
    String nil;
    String empty("");
    EXPECT_TRUE(nil.isNil());
    EXPECT_FALSE(empty.isNil());
    EXPECT_FALSE(nil == empty);
    EXPECT_EQ(nil.length(), 0u);
    EXPECT_TRUE(String(static_cast<const char*>(nullptr)).isNil());
    EXPECT_FALSE(nil.isEqualToString(nil));
}

TEST(String, LengthsAndRangesAreUtf16) {
    String s("a\xF0\x9F\x98\x80" "b中");  // a, U+1F600 (surrogate pair), b, a CJK character
    EXPECT_EQ(s.length(), 5u);
    EXPECT_EQ(s.substringFromIndex(3), String("b中"));
    EXPECT_EQ(s.rangeOfString("b"), Range(3, 1));
    EXPECT_EQ(s.rangeOfComposedCharacterSequenceAtIndex(2), Range(1, 2));
    EXPECT_THROW(s.substringFromIndex(6), px::Exception);
    EXPECT_FALSE(s.rangeOfString("z").found());
}

TEST(String, NumberAndBooleanReading) {
    struct Case { const char* text; int i; long long ll; double d; bool b; };
    const Case cases[] = {
        {"  42abc", 42, 42, 42, true},
        {"-7", -7, -7, -7, true},
        {"abc", 0, 0, 0, false},
        {"", 0, 0, 0, false},
        {"99999999999", 2147483647, 99999999999LL, 99999999999.0, true},
        {"3.75", 3, 3, 3.75, true},
        {"YES", 0, 0, 0, true},
        {"true", 0, 0, 0, true},
        {"no", 0, 0, 0, false},
        {"0", 0, 0, 0, false},
        {"007", 7, 7, 7, true},
        {"1e3", 1, 1, 1000, true},
    };
    for (const auto& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.intValue(), c.i) << c.text;
        EXPECT_EQ(s.longLongValue(), c.ll) << c.text;
        EXPECT_DOUBLE_EQ(s.doubleValue(), c.d) << c.text;
        EXPECT_EQ(s.boolValue(), c.b) << c.text;
    }
}

TEST(String, TrimReplaceSplitAndCase) {
    EXPECT_EQ(String(" \t x y \n").trim(), String("x y"));
    EXPECT_EQ(String("a=b=c").stringByReplacingOccurrencesOfString("=", "-"), String("a-b-c"));
    auto parts = String("a&&b").componentsSeparatedByString("&");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1], String(""));
    EXPECT_EQ(String("ÄbC").lowercaseString(), String("äbc"));
    EXPECT_EQ(String("stra\xC3\x9F" "e").uppercaseString(), String("STRASSE"));
    EXPECT_EQ(String("e\xCC\x81").precomposedStringWithCanonicalMapping(), String("\xC3\xA9"));
    EXPECT_EQ(String("/a/b/c.txt").lastPathComponent(), String("c.txt"));
    EXPECT_EQ(String("/a/b").stringByAppendingPathComponent("c"), String("/a/b/c"));
}
