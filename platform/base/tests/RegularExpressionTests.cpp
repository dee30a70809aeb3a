#include <gtest/gtest.h>

#include <px/base/Exception.h>
#include <px/base/RegularExpression.h>

using namespace px;

TEST(RegularExpression, WholeTextPredicates) {
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"^1[0-9]{10}$", "13800138000", true},
        {"^1[0-9]{10}$", "1380013800", false},
        {"^1[0-9]{10}$", "138001380001", false},
        {"^[A-Za-z0-9]+$", "11010519491231002X", true},
        {"^[A-Za-z0-9]+$", "1101 0519", false},
        {"^[A-Za-z0-9]+$", "", false},
        {"^\\d{15,19}$", "6222021234567890123", true},
        {"^\\d{15,19}$", "62220212345678", false},
        {"^\\d{15,19}$", "６２２２０２１２３４５６７８９０", true},  // ICU's \d is any decimal digit
        {"@[2-9]x", "@2x", true},
        {"@[2-9]x", "a@2x", false},  // the whole text must match
        {"[0-9]+", "12a", false},
        {"^1\\d{10}$", "13800138000\n", false},
        {"中.", "中文", true},
    };
    for (const auto& c : cases) EXPECT_EQ(matchesRegex(c.text, c.pattern), c.matches) << c.pattern << " / " << c.text;
    EXPECT_FALSE(matchesRegex(String(), ".*"));
    EXPECT_FALSE(matchesRegex("abc", "(unclosed"));
    EXPECT_FALSE(matchesRegex("abc", String()));
}

TEST(RegularExpression, InvalidPatternIsAnError) {
    ErrorRef error;
    EXPECT_FALSE(RegularExpression::create("a[b", 0, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), String(kCocoaErrorDomain));
    EXPECT_EQ(error->code(), 2048);
    EXPECT_EQ(error->userInfo()["NSInvalidValue"].string(), String("a[b"));
    EXPECT_FALSE(RegularExpression::create("*"));
    EXPECT_TRUE(RegularExpression::create("a[b", RegularExpression::IgnoreMetacharacters));
}

TEST(RegularExpression, MatchRangesAreUtf16WithCaptureGroups) {
    auto re = RegularExpression::create("(\\d+)(x)?");
    ASSERT_TRUE(re);
    EXPECT_EQ(re->numberOfCaptureGroups(), 2u);
    String text(
        "\xF0\x9F\x98\x80"
        "12x ab 345");  // an emoji (two units), then the digits
    auto all = re->matchesInString(text);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].range(), Range(2, 3));
    EXPECT_EQ(all[0].rangeAtIndex(1), Range(2, 2));
    EXPECT_EQ(all[0].rangeAtIndex(2), Range(4, 1));
    EXPECT_EQ(all[1].range(), Range(9, 3));
    EXPECT_FALSE(all[1].rangeAtIndex(2).found());  // the optional group took no part
    EXPECT_EQ(text.substringWithRange(all[1].rangeAtIndex(1)), String("345"));
    EXPECT_EQ(re->numberOfMatchesInString(text), 2u);
    EXPECT_EQ(re->rangeOfFirstMatchInString(text, Range(5, 7)), Range(9, 3));
    EXPECT_FALSE(re->firstMatchInString("none").has_value());
    EXPECT_EQ(re->matchesInString(String()).size(), 0u);
    EXPECT_THROW(re->matchesInString("abc", Range(2, 5)), Exception);
    // Anchors hold at the start of the searched range, as the platform's default bounds do.
    auto anchored = RegularExpression::create("^\\d");
    EXPECT_EQ(anchored->rangeOfFirstMatchInString("a1", Range(1, 1)), Range(1, 1));
}

TEST(RegularExpression, Options) {
    auto ci = RegularExpression::create("abc", RegularExpression::CaseInsensitive);
    EXPECT_EQ(ci->numberOfMatchesInString("ABC aBc"), 2u);
    auto lines = RegularExpression::create("^x$", RegularExpression::AnchorsMatchLines);
    EXPECT_EQ(lines->numberOfMatchesInString("x\ny\nx"), 2u);
    EXPECT_EQ(RegularExpression::create("^x$")->numberOfMatchesInString("x\ny\nx"), 0u);
    auto dot = RegularExpression::create("a.b", RegularExpression::DotMatchesLineSeparators);
    EXPECT_EQ(dot->numberOfMatchesInString("a\nb"), 1u);
    EXPECT_EQ(RegularExpression::create("a.b")->numberOfMatchesInString("a\nb"), 0u);
}

TEST(RegularExpression, TemplateReplacement) {
    auto re = RegularExpression::create("(\\w+)@(\\w+)");
    EXPECT_EQ(re->stringByReplacingMatchesInString("mail a@b and c@d", "$2 at $1"), String("mail b at a and d at c"));
    EXPECT_EQ(re->stringByReplacingMatchesInString("a@b", "\\$1=$1$"), String("$1=a$"));
    EXPECT_EQ(re->stringByReplacingMatchesInString("a@b", "$12"), String("a2"));  // only group 1 exists
    EXPECT_EQ(re->stringByReplacingMatchesInString("a@b", "[$0]"), String("[a@b]"));
    EXPECT_EQ(re->stringByReplacingMatchesInString("a@b c@d", Range(4, 3), "X"), String("a@b X"));
    auto empty = RegularExpression::create("x*");
    EXPECT_EQ(empty->stringByReplacingMatchesInString("ab", "-"), String("-a-b-"));
    EXPECT_EQ(re->stringByReplacingMatchesInString("none", "$1"), String("none"));
    auto literal = RegularExpression::create(RegularExpression::escapedPatternForString("a.b*"));
    EXPECT_EQ(literal->numberOfMatchesInString("a.b* axbb"), 1u);
    EXPECT_EQ(re->stringByReplacingMatchesInString("a@b", RegularExpression::escapedTemplateForString("$1\\")),
              String("$1\\"));
}
