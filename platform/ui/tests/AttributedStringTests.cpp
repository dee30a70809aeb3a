#include <gtest/gtest.h>

#include <px/base/Exception.h>
#include <px/ui/AttributedString.h>
#include <px/ui/Color.h>
#include <px/ui/Font.h>
#include <px/ui/ParagraphStyle.h>

using namespace px::ui;
using px::Dictionary;
using px::Range;
using px::Value;

namespace {
Value red() { return Value(Color::redColor()); }
Value font14() { return Value(Font::systemFontOfSize(14)); }

// The runs as "text:attribute-count" pieces, to compare in one go.
std::vector<std::pair<Range, Dictionary>> runsOf(const AttributedString& s) {
    std::vector<std::pair<Range, Dictionary>> out;
    s.enumerateAttributesInRangeOptionsUsingBlock(Range(0, s.length()), 0, [&](const Dictionary& a, Range r, bool&) {
        out.push_back({r, a});
    });
    return out;
}
}  // namespace

TEST(AttributedString, AttributesOverUtf16Ranges) {
    auto s = MutableAttributedString::create("a\U0001F600bcd", {{kFontAttributeName, font14()}});
    EXPECT_EQ(s->length(), 6u);  // the emoji is two UTF-16 units
    s->addAttributeValueRange(kForegroundColorAttributeName, red(), Range(1, 2));
    Range eff;
    Dictionary at1 = s->attributesAtIndexEffectiveRange(2, &eff);
    EXPECT_EQ(eff, Range(1, 2));
    EXPECT_TRUE(at1.contains(kForegroundColorAttributeName));
    EXPECT_TRUE(at1.contains(kFontAttributeName));
    // One attribute's effective range spans runs that share its value.
    EXPECT_EQ(s->attributeAtIndexEffectiveRange(kFontAttributeName, 4, &eff), font14());
    EXPECT_EQ(eff, Range(0, 6));
    EXPECT_TRUE(s->attributeAtIndexEffectiveRange(kForegroundColorAttributeName, 0, &eff).isNil());
    EXPECT_EQ(eff, Range(0, 1));
    EXPECT_EQ(runsOf(*s).size(), 3u);
    // Removing the colour again merges the runs.
    s->removeAttributeRange(kForegroundColorAttributeName, Range(0, 6));
    EXPECT_EQ(runsOf(*s).size(), 1u);
    EXPECT_EQ(s->string(), "a\U0001F600bcd");
}

TEST(AttributedString, EditingKeepsAttributesInPlace) {
    auto s = MutableAttributedString::create("hello", {{"k", Value(1)}});
    s->appendAttributedString(*AttributedString::create(" world", {{"k", Value(2)}}));
    EXPECT_EQ(s->string(), "hello world");
    // New text takes the attributes of the first replaced character...
    s->replaceCharactersInRangeWithString(Range(6, 5), "there");
    EXPECT_EQ(s->attributesAtIndexEffectiveRange(8)["k"], Value(2));
    // ... or, replacing nothing, of the character before.
    s->replaceCharactersInRangeWithString(Range(5, 0), "!");
    EXPECT_EQ(s->string(), "hello! there");
    EXPECT_EQ(s->attributesAtIndexEffectiveRange(5)["k"], Value(1));
    s->replaceCharactersInRangeWithString(Range(0, 0), ">");
    EXPECT_EQ(s->attributesAtIndexEffectiveRange(0)["k"], Value(1));
    s->insertAttributedStringAtIndex(*AttributedString::create("*", {{"k", Value(3)}}), 1);
    EXPECT_EQ(s->string(), ">*hello! there");
    s->deleteCharactersInRange(Range(0, 2));
    EXPECT_EQ(s->string(), "hello! there");
    auto runs = runsOf(*s);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, Range(0, 6));
    EXPECT_EQ(runs[1].first, Range(6, 6));
    // Appending a string to itself.
    auto t = MutableAttributedString::create("ab", {{"k", Value(1)}});
    t->appendAttributedString(*t);
    EXPECT_EQ(t->string(), "abab");
    EXPECT_EQ(runsOf(*t).size(), 1u);
    t->setAttributesRange({{"z", Value(true)}}, Range(1, 2));
    EXPECT_EQ(runsOf(*t).size(), 3u);
    EXPECT_FALSE(t->attributesAtIndexEffectiveRange(1).contains("k"));
    t->addAttributesRange({{"k", Value(9)}, {"y", Value("v")}}, Range(0, 4));
    EXPECT_EQ(t->attributesAtIndexEffectiveRange(2)["k"], Value(9));
    EXPECT_EQ(t->attributesAtIndexEffectiveRange(2)["z"], Value(true));
}

TEST(AttributedString, RangesOutsideTheTextThrow) {
    auto s = MutableAttributedString::create("abc");
    auto isRange = [](const px::Exception& e) { return e.name() == px::kRangeException; };
    try {
        s->attributesAtIndexEffectiveRange(3);
        FAIL();
    } catch (const px::Exception& e) {
        EXPECT_TRUE(isRange(e));
    }
    EXPECT_THROW(s->addAttributeValueRange("k", Value(1), Range(2, 2)), px::Exception);
    EXPECT_THROW(s->replaceCharactersInRangeWithString(Range(4, 0), "x"), px::Exception);
    EXPECT_THROW(s->attributedSubstringFromRange(Range(px::NotFound, 1)), px::Exception);
    EXPECT_THROW(s->addAttributeValueRange("k", Value(), Range(0, 1)), px::Exception);
    EXPECT_NO_THROW(s->addAttributeValueRange("k", Value(1), Range(3, 0)));
}

TEST(AttributedString, EnumerationSubstringsAndEquality) {
    auto s = MutableAttributedString::create("abcdef");
    s->addAttributeValueRange(kUnderlineStyleAttributeName, Value(int(UnderlineStyleSingle)), Range(1, 2));
    s->addAttributeValueRange(kForegroundColorAttributeName, red(), Range(2, 3));
    std::vector<Range> seen;
    s->enumerateAttributeInRangeOptionsUsingBlock(kUnderlineStyleAttributeName, Range(0, 6),
                                                  AttributedStringEnumerationReverse,
                                                  [&](const Value&, Range r, bool&) { seen.push_back(r); });
    EXPECT_EQ(seen, (std::vector<Range>{Range(3, 3), Range(1, 2), Range(0, 1)}));
    seen.clear();
    s->enumerateAttributesInRangeOptionsUsingBlock(Range(1, 4), 0, [&](const Dictionary&, Range r, bool& stop) {
        seen.push_back(r);
        stop = seen.size() == 2;
    });
    EXPECT_EQ(seen, (std::vector<Range>{Range(1, 1), Range(2, 1)}));

    auto sub = s->attributedSubstringFromRange(Range(2, 2));
    EXPECT_EQ(sub->string(), "cd");
    EXPECT_EQ(sub->attributesAtIndexEffectiveRange(0).count(), 2u);
    auto copy = s->copy();
    EXPECT_TRUE(px::isEqual(copy, s));
    s->addAttributeValueRange("custom", Value("x"), Range(0, 1));
    EXPECT_FALSE(px::isEqual(copy, s));
    // Attribute values compare by value: equal fonts and colours made apart.
    auto a = AttributedString::create("x", {{kFontAttributeName, font14()}, {kForegroundColorAttributeName, red()}});
    auto b = AttributedString::create("x", {{kForegroundColorAttributeName, Value(Color::colorWithRGBHex(0xFF0000))},
                                            {kFontAttributeName, Value(Font::systemFontOfSize(14))}});
    EXPECT_TRUE(px::isEqual(a, b));
    auto style = ParagraphStyle::create();
    style->setAlignment(TextAlignment::Center);
    auto c = AttributedString::create("x", {{kParagraphStyleAttributeName, Value(style)}});
    auto style2 = style->copy();
    EXPECT_TRUE(px::isEqual(c, AttributedString::create("x", {{kParagraphStyleAttributeName, Value(style2)}})));
    style2->setLineSpacing(2);
    EXPECT_FALSE(px::isEqual(c, AttributedString::create("x", {{kParagraphStyleAttributeName, Value(style2)}})));
    EXPECT_EQ(AttributedString::create("")->length(), 0u);
    EXPECT_EQ(AttributedString::create("ab", {{"k", Value(1)}})->description(), "ab{\n    k = 1;\n}");
}
