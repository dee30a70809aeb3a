#include <gtest/gtest.h>

#include <px/base/Exception.h>
#include <px/base/String.h>

#include <clocale>
#include <cmath>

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
    String s(
        "a\xF0\x9F\x98\x80"
        "b中");  // a, U+1F600 (surrogate pair), b, a CJK character
    EXPECT_EQ(s.length(), 5u);
    EXPECT_EQ(s.substringFromIndex(3), String("b中"));
    EXPECT_EQ(s.rangeOfString("b"), Range(3, 1));
    EXPECT_EQ(s.rangeOfComposedCharacterSequenceAtIndex(2), Range(1, 2));
    EXPECT_THROW(s.substringFromIndex(6), px::Exception);
    EXPECT_FALSE(s.rangeOfString("z").found());
}

TEST(String, NumberAndBooleanReading) {
    struct Case {
        const char* text;
        int i;
        long long ll;
        double d;
        bool b;
    };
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
    EXPECT_EQ(String("stra\xC3\x9F"
                     "e")
                  .uppercaseString(),
              String("STRASSE"));
    EXPECT_EQ(String("e\xCC\x81").precomposedStringWithCanonicalMapping(), String("\xC3\xA9"));
    EXPECT_EQ(String("/a/b/c.txt").lastPathComponent(), String("c.txt"));
    EXPECT_EQ(String("/a/b").stringByAppendingPathComponent("c"), String("/a/b/c"));
}

TEST(String, NilReceiverAnswersNilAsAMessageToNil) {
    String nil;
    EXPECT_TRUE(nil.stringByAppendingString("x").isNil());
    EXPECT_TRUE(nil.substringFromIndex(0).isNil());
    EXPECT_TRUE(nil.substringWithRange(Range(3, 4)).isNil());  // no range check on nil
    EXPECT_TRUE(nil.stringByReplacingOccurrencesOfString("a", "b").isNil());
    EXPECT_TRUE(nil.stringByAppendingPathComponent("a").isNil());
    EXPECT_TRUE(nil.lastPathComponent().isNil());
    EXPECT_TRUE(nil.trim().isNil());
    EXPECT_TRUE(nil.lowercaseString().isNil());
    auto parts = nil.componentsSeparatedByString(",");
    ASSERT_EQ(parts.size(), 1u);  // callers may take the first or last part
    EXPECT_TRUE(parts.back().isNil());
    EXPECT_EQ(nil.characterAtIndex(5), 0);
    EXPECT_FALSE(nil.rangeOfString("a").found());
    EXPECT_FALSE(nil.hasPrefix("a"));
    EXPECT_EQ(nil.intValue(), 0);
    EXPECT_FALSE(nil.boolValue());
    // Concatenation with + is a C++ operation and always gives a text.
    EXPECT_EQ(nil + String("x"), String("x"));
    // An empty receiver is not nil.
    EXPECT_EQ(String("").stringByAppendingString("x"), String("x"));
}

TEST(String, SearchOptionsAndRanges) {
    String s("Hello hello HELLO");
    EXPECT_EQ(s.rangeOfString("hello"), Range(6, 5));
    EXPECT_EQ(s.rangeOfString("hello", px::CaseInsensitiveSearch), Range(0, 5));
    EXPECT_EQ(s.rangeOfString("hello", px::CaseInsensitiveSearch | px::BackwardsSearch), Range(12, 5));
    EXPECT_FALSE(s.rangeOfString("hello", px::AnchoredSearch).found());
    EXPECT_EQ(s.rangeOfString("HELLO", px::AnchoredSearch | px::BackwardsSearch), Range(12, 5));
    EXPECT_EQ(s.rangeOfString("l", 0, Range(4, 6)), Range(8, 1));
    EXPECT_THROW(s.rangeOfString("l", 0, Range(10, 8)), px::Exception);
    EXPECT_FALSE(s.rangeOfString("").found());
    EXPECT_FALSE(s.hasPrefix(""));
    EXPECT_FALSE(s.containsString(""));
    EXPECT_THROW(s.containsString(String()), px::Exception);
    EXPECT_EQ(String("a1b22").rangeOfCharacterFromSet(px::CharacterSet::decimalDigits()), Range(1, 1));
    EXPECT_EQ(String("a1b22").rangeOfCharacterFromSet(px::CharacterSet::decimalDigits(), px::BackwardsSearch),
              Range(4, 1));
    EXPECT_EQ(String("x\xF0\x9F\x98\x80").rangeOfCharacterFromSet(px::CharacterSet::fromString("\xF0\x9F\x98\x80")),
              Range(1, 2));
    EXPECT_EQ(String("a2").compare("a10", px::NumericSearch), px::ComparisonResult::Ascending);
    EXPECT_EQ(String("a2").compare("a10"), px::ComparisonResult::Descending);
    EXPECT_EQ(String("abc").caseInsensitiveCompare("ABC"), px::ComparisonResult::Same);
}

TEST(String, CharacterSetsFollowUnicodeCategories) {
    using px::CharacterSet;
    EXPECT_TRUE(CharacterSet::letters().contains(U'\u0301'));  // combining mark counts as a letter
    EXPECT_TRUE(CharacterSet::letters().contains(U'中'));
    EXPECT_FALSE(CharacterSet::letters().contains(U'1'));
    EXPECT_TRUE(CharacterSet::alphanumerics().contains(U'\u2163'));  // Roman numeral four (Nl)
    EXPECT_TRUE(CharacterSet::alphanumerics().contains(U'\u00B2'));  // superscript two (No)
    EXPECT_FALSE(CharacterSet::alphanumerics().contains(U'_'));
    EXPECT_TRUE(CharacterSet::whitespace().contains(U'\u3000'));  // ideographic space
    EXPECT_FALSE(CharacterSet::whitespace().contains(U'\n'));
    EXPECT_TRUE(CharacterSet::whitespaceAndNewline().contains(U'\u2028'));
    EXPECT_TRUE(CharacterSet::decimalDigits().contains(U'\uFF11'));  // fullwidth one
    EXPECT_EQ(String("\u3000 x\u3000").trim(), String("x"));
    auto parts = String("a,b;c").componentsSeparatedByCharactersInSet(CharacterSet::fromString(",;"));
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2], String("c"));
}

TEST(String, DoubleReadingIgnoresTheProcessLocale) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = old ? old : "C";
    // A locale with a decimal comma, when the machine has one.
    bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    EXPECT_DOUBLE_EQ(String("3.25").doubleValue(), 3.25);
    EXPECT_DOUBLE_EQ(String(" -1.5e2x").doubleValue(), -150);
    EXPECT_DOUBLE_EQ(String(".5").doubleValue(), 0.5);
    EXPECT_DOUBLE_EQ(String("0x10").doubleValue(), 0);
    EXPECT_DOUBLE_EQ(String("inf").doubleValue(), 0);
    EXPECT_TRUE(std::isinf(String("1e999").doubleValue()));
    std::setlocale(LC_NUMERIC, saved.c_str());
    (void)switched;
}

TEST(String, PathsAndPadding) {
    struct Case {
        const char* path;
        const char* last;
        const char* ext;
        const char* deletedLast;
        const char* deletedExt;
    };
    const Case cases[] = {
        {"/a/b/c.txt", "c.txt", "txt", "/a/b", "/a/b/c"},
        {"/a/b/", "b", "", "/a", "/a/b"},
        {"/", "/", "", "/", "/"},
        {"a", "a", "", "", "a"},
        {"a/.hidden", ".hidden", "", "a", "a/.hidden"},
        {"x.tar.gz", "x.tar.gz", "gz", "", "x.tar"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        String p(c.path);
        EXPECT_EQ(p.lastPathComponent(), String(c.last)) << c.path;
        EXPECT_EQ(p.pathExtension(), String(c.ext)) << c.path;
        EXPECT_EQ(p.stringByDeletingLastPathComponent(), String(c.deletedLast)) << c.path;
        EXPECT_EQ(p.stringByDeletingPathExtension(), String(c.deletedExt)) << c.path;
    }
    EXPECT_EQ(String("/").stringByAppendingPathComponent("c"), String("/c"));
    EXPECT_EQ(String("a/").stringByAppendingPathComponent("/c"), String("a/c"));
    EXPECT_EQ(String("").stringByAppendingPathComponent("c"), String("c"));
    EXPECT_EQ(String("a").stringByAppendingPathExtension("png"), String("a.png"));
    auto comps = String("/a/b/").pathComponents();
    ASSERT_EQ(comps.size(), 4u);
    EXPECT_EQ(comps[0], String("/"));
    EXPECT_EQ(comps[3], String("/"));
    EXPECT_EQ(String("ab").stringByPaddingToLength(5, "xy", 1), String("abyxy"));
    EXPECT_EQ(String("abcdef").stringByPaddingToLength(3, "x", 0), String("abc"));
    EXPECT_EQ(String("abc").stringByReplacingCharactersInRange(Range(1, 1), "中"), String("a中c"));
    EXPECT_EQ(String("AbAb").stringByReplacingOccurrencesOfString("ab", "x", px::CaseInsensitiveSearch), String("xx"));
    EXPECT_EQ(String("hello wORLD").capitalizedString(), String("Hello World"));
}

TEST(String, InvalidUtf8BytesAreRefused) {
    EXPECT_TRUE(String::fromUtf8Bytes("\xC3\x28", 2).isNil());
    EXPECT_EQ(String::fromUtf8Bytes("ok", 2), String("ok"));
    EXPECT_FALSE(String::fromUtf8Bytes("", 0).isNil());
    // A lone surrogate in UTF-16 becomes U+FFFD rather than broken UTF-8.
    std::u16string lone{u'a', char16_t(0xD800)};
    EXPECT_EQ(String(lone), String("a\xEF\xBF\xBD"));
}
