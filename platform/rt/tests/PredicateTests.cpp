/*
 * Parses predicate formats and checks what they answer, from plain comparisons through format
 * arguments, parse errors, filtering and number reading to nesting limits. Expected answers go
 * through eval, which parses the format anew and then evaluates it against one object. Formats
 * that must not parse are given to both entry points, the one that throws and the one that fills
 * an ErrorRef, since the two report the same failure differently. The filtering test reads model
 * objects by key and so registers their classes first.
 */
#include <gtest/gtest.h>

#include <px/base/Exception.h>
#include <px/rt/Predicate.h>
#include <px/testing/ScopedLocale.h>

#include "TestClasses.h"

using namespace px;
using namespace px::rt;
using namespace rttest;

namespace {
// A format that does not parse throws out of here before the object is looked at, so a typing
// mistake in a test shows up as an exception, not as a false answer.
bool eval(const char* format, const Value& object, const Arguments& args = {}) {
    return Predicate::predicateWithFormat(format, args)->evaluateWithObject(object);
}
}  // namespace

TEST(Predicate, ComparisonsOnDictionaries) {
    // amount is an integer and rate a double, so the number rows cross types. The accented last
    // letter of value separates [c] from [d]. There is no entry called missing, so the rows on
    // that key read nil.
    Value field(Dictionary{{"key", "payType"},
                           {"value", "Café"},
                           {"amount", 12},
                           {"rate", 2.5},
                           {"tags", Array{"a", "b"}},
                           {"inner", Dictionary{{"code", "X1"}}},
                           {"when", Date::dateWithTimeIntervalSince1970(100)}});
    struct Case {
        const char* format;
        bool expected;
    };
    // NOT covers the whole comparison after it: 12 > 10 is true, so "NOT amount > 10" is false.
    // BETWEEN includes its ends, so 12 lies in {10, 12}. A nil left side equals nil, but answers
    // false to > and CONTAINS instead of raising. In the row with => and =<, 12 >= 13 fails and
    // 2.5 <= 2.5 holds.
    std::vector<Case> cases = {
        {"key == 'payType'", true},
        {"key = \"payType\"", true},
        {"key != 'payType'", false},
        {"key <> 'other'", true},
        {"amount == 12", true},
        {"amount == 12.0", true},
        {"amount == '12'", false},  // a number never equals a text
        {"amount > 10 AND amount < 13", true},
        {"amount >= 12 && amount <= 12", true},
        {"amount => 13 || rate =< 2.5", true},
        {"rate > 2", true},
        {"NOT amount > 10", false},
        {"!(amount > 10)", false},
        {"amount > 10 AND (rate > 3 OR key BEGINSWITH 'pay')", true},
        {"value CONTAINS 'af'", true},
        {"value CONTAINS 'AF'", false},
        {"value CONTAINS[c] 'AF'", true},
        {"value == 'cafe'", false},
        {"value ==[cd] 'CAFE'", true},
        {"value BEGINSWITH 'Ca'", true},
        {"value ENDSWITH 'é'", true},
        {"value ENDSWITH[d] 'e'", true},
        {"key LIKE 'pay*'", true},
        {"key LIKE 'p?yType'", true},
        {"key LIKE 'pay'", false},
        {"key MATCHES 'pay[A-Z].*'", true},
        {"key MATCHES 'pay'", false},  // the whole text must match
        {"key MATCHES[c] 'PAYTYPE'", true},
        {"key IN {'a', 'payType'}", true},
        {"key IN {'a', 'b'}", false},
        {"'yTy' IN key", true},
        {"tags CONTAINS 'b'", true},
        {"'b' IN tags", true},
        {"tags.@count == 2", true},
        {"inner.code == 'X1'", true},
        {"missing == nil", true},
        {"missing == NULL", true},
        {"missing != nil", false},
        {"missing > 1", false},
        {"missing CONTAINS 'a'", false},
        {"amount BETWEEN {10, 12}", true},
        {"amount BETWEEN {13, 20}", false},
        {"amount NOT IN {1, 2}", true},
        {"TRUEPREDICATE", true},
        {"FALSEPREDICATE OR key == 'payType'", true},
        {"SELF.key == 'payType'", true},
        {"key == 'payType' and amount == 12", true},  // keywords in any case
        {"ANY tags == 'a'", true},
        {"ALL tags == 'a'", false},
        {"NONE tags == 'z'", true},
        {"amount > -1", true},
        {"#key == 'payType'", true},
    };
    for (auto& c : cases) {
        // The rows share one EXPECT line, so the trace is what tells which format failed.
        SCOPED_TRACE(c.format);
        EXPECT_EQ(eval(c.format, field), c.expected);
    }
}

TEST(Predicate, FormatArguments) {
    Value field(Dictionary{{"key", "payType"}, {"amount", 12}});
    EXPECT_TRUE(eval("key == %@", field, {"payType"}));
    // Arguments are used up from left to right: %K takes "amount" as a key and %@ takes 12 as a
    // value, giving amount == 12. Through %@ the same word would be a text, as in the line above.
    EXPECT_TRUE(eval("%K == %@", field, {"amount", 12}));
    EXPECT_TRUE(eval("amount > %d", field, {11}));
    EXPECT_TRUE(eval("amount < %f", field, {12.5}));
    // A nil Value still counts as an argument and compares equal to the absent key; having no
    // argument at all is what raises below.
    EXPECT_TRUE(eval("missing == %@", field, {Value()}));
    EXPECT_THROW(Predicate::predicateWithFormat("key == %@"), Exception);  // argument missing
}

TEST(Predicate, MalformedFormatsRaiseOrAnswerAnError) {
    for (const char* bad : {"", "key ==", "== 'a'", "key === 'a'", "(key == 'a'", "key == 'a", "key ~ 'a'",
                            "key == 'a' AND", "key CONTAINS[x] 'a'", "key BETWEEN {1}", "AND == 1", "key.. == 1"}) {
        SCOPED_TRACE(bad);
        try {
            Predicate::predicateWithFormat(bad);
            // Reached only when the bad format was accepted. It records the failure without
            // leaving the test, so the second entry point is still checked.
            ADD_FAILURE() << "parsed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.name(), String(kInvalidArgumentException));
            EXPECT_EQ(e.reason(), String("Unable to parse the format string \"") + bad + "\"");
        }
        // Declared inside the loop so that an error from an earlier format cannot satisfy the
        // check for this one.
        ErrorRef error;
        EXPECT_FALSE(Predicate::create(bad, {}, &error));
        // ASSERT, because the next line dereferences error.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), kRuntimeErrorBadPredicate);
    }
}

TEST(Predicate, FilteringModelsAndOperatorsOnTheResult) {
    registerTestClasses();
    Array banners;
    for (const char* url : {"https://a/x.png", "http://b/y.png", "https://c/z.jpg"}) {
        auto b = Banner::create();
        b->imgUrl = url;
        banners.addObject(Value(b));
    }
    auto p = Predicate::predicateWithFormat("imgUrl BEGINSWITH 'https'");
    Array secure = filteredArray(Value(banners), *p);
    // The second URL starts with "http:" and drops out, leaving the first and third in their
    // order, so index 1 is the .jpg. The count is asserted first because the next line indexes the
    // result.
    ASSERT_EQ(secure.count(), 2u);
    EXPECT_EQ(secure[1].as<Banner>()->imgUrl, String("https://c/z.jpg"));
    EXPECT_TRUE(filteredArray(Value(MutableArray::create(banners)), *p).count() == 2);
    EXPECT_EQ(p->predicateFormat(), String("imgUrl BEGINSWITH 'https'"));
    // A key the objects do not have raises through key-value coding.
    auto unknown = Predicate::predicateWithFormat("noSuchKey == 1");
    // The format itself parses, since keys are not looked up until an object is evaluated. That is
    // why the predicate is built outside the EXPECT_THROW.
    EXPECT_THROW(filteredArray(Value(banners), *unknown), Exception);
    // A bad regular expression raises when evaluated.
    auto badRegex = Predicate::predicateWithFormat("imgUrl MATCHES '('");
    EXPECT_THROW(badRegex->evaluateWithObject(banners[0]), Exception);
}

// Numbers in a format read with a decimal point whatever the process locale.
TEST(Predicate, NumbersReadTheSameUnderADecimalCommaLocale) {
    // Must stay in scope to the end of the test, as each eval below parses its numbers while the
    // locale is set.
    px::testing::ScopedLocale locale(px::testing::kDecimalCommaLocale);
    if (!locale.ok())
        GTEST_SKIP() << "the locale " << px::testing::kDecimalCommaLocale
                     << " is not installed (scripts/bootstrap.sh makes it)";
    // Without a comma really in force the checks below would pass and prove nothing.
    ASSERT_EQ(px::testing::ScopedLocale::decimalPoint(), ',');
    Value order(Dictionary{{"rate", 2.5}, {"amount", 12}});
    EXPECT_TRUE(eval("rate == 2.5", order));
    EXPECT_TRUE(eval("rate BETWEEN {2.25, +2.75}", order));
    // The exponent forms read as 11.5 and 13, and 12 lies between them. A reader that followed the
    // locale would stop at the point and take 11.
    EXPECT_TRUE(eval("amount > 11.5e0 AND amount < 1.3E1", order));
    EXPECT_TRUE(eval("rate == %f", order, {2.5}));
}

namespace {
// Reserves the full size first, as the longest chains here reach about a million characters. A
// count of 0 gives an empty text.
std::string repeat(const std::string& s, std::size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (std::size_t i = 0; i < n; ++i) out += s;
    return out;
}
}  // namespace

// A format from outside (a rule file) cannot run the stack out: nesting beyond 100 levels of
// parentheses, NOT or {} lists is a parse error that says so; long flat chains still work.
TEST(Predicate, DeepNestingIsAParseErrorAndLongChainsStayFlat) {
    struct Case {
        const char* what;
        std::string format;
    };
    // The row with 101 parentheses is one past the limit and pairs with the 100 accepted further
    // down; the others are far beyond it. The bare run of opening parentheses must report its
    // depth, not its missing end.
    const std::vector<Case> tooDeep = {
        // What the predicates fuzz target found: about 2,800 opening parentheses.
        {"2,800 opening parentheses", repeat("(", 2800)},
        {"2,800 parentheses around a comparison", repeat("(", 2800) + "a == 1" + repeat(")", 2800)},
        {"101 parentheses", repeat("(", 101) + "a == 1" + repeat(")", 101)},
        {"100,000 NOTs", repeat("NOT ", 100000) + "a == 1"},
        {"100,000 !s", repeat("!", 100000) + "a == 1"},
        {"5,000 nested lists", "a IN " + repeat("{", 5000) + "1" + repeat("}", 5000)},
    };
    for (const Case& c : tooDeep) {
        SCOPED_TRACE(c.what);
        try {
            Predicate::predicateWithFormat(String(c.format));
            ADD_FAILURE() << "parsed";
        } catch (const Exception& e) {
            EXPECT_EQ(e.name(), String(kInvalidArgumentException));
            // Checks only the two ends of the reason, leaving out how the long format between them
            // is shown.
            EXPECT_TRUE(e.reason().hasPrefix("Unable to parse the format string"));
            EXPECT_TRUE(e.reason().hasSuffix("(it nests more than 100 levels deep)"));
        }
        ErrorRef error;
        EXPECT_FALSE(Predicate::create(String(c.format), {}, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), kRuntimeErrorBadPredicate);
    }

    // name holds 3000 letters "a" and no "b", which decides the LIKE checks below.
    Value object(Dictionary{{"a", 1}, {"name", String(repeat("a", 3000))}});
    // 100 levels are fine.
    EXPECT_TRUE(eval((repeat("(", 100) + "a == 1" + repeat(")", 100)).c_str(), object));
    EXPECT_TRUE(eval((repeat("NOT ", 100) + "a == 1").c_str(), object));  // an even count
    // A long chain is one flat node, evaluated left to right.
    EXPECT_TRUE(eval((repeat("a == 2 OR ", 100000) + "a == 1").c_str(), object));
    // Only the last term is false, so a true answer would mean the chain was cut short.
    EXPECT_FALSE(eval((repeat("a == 1 AND ", 100000) + "a == 2").c_str(), object));
    // AND binds first: 50,000 true terms joined to one a == 2 make a false group, the other a == 2
    // terms are false too, and the final a == 1 makes the whole true.
    EXPECT_TRUE(eval((repeat("a == 1 && ", 50000) + repeat("a == 2 || ", 50000) + "a == 1").c_str(), object));
    // NOT repeated before an operator is one negation.
    EXPECT_TRUE(eval(("a " + repeat("NOT ", 100000) + "== 2").c_str(), object));
    // LIKE with many stars over a long text answers at once (no backtracking recursion).
    EXPECT_FALSE(eval(("name LIKE '" + repeat("*a", 2000) + "*b'").c_str(), object));
    // The pattern needs at least 2000 letters "a" and the stars take up the other 1000. The one
    // before fails only on its closing "b".
    EXPECT_TRUE(eval(("name LIKE '" + repeat("*a", 2000) + "*'").c_str(), object));
    // Four of the 3000 characters are matched singly, so the star has to take exactly 2996.
    EXPECT_TRUE(eval("name LIKE 'a*a?a'", object));
    EXPECT_TRUE(eval("name LIKE[c] 'A*'", object));
    EXPECT_FALSE(eval("name LIKE 'a*b*'", object));
    // Four backslashes in the source are two in the format and one in the pattern, where it makes
    // the star literal. So "a*b" matches, and "axb" on the next line does not.
    EXPECT_TRUE(eval("'a*b' LIKE 'a\\\\*b'", object));
    EXPECT_FALSE(eval("'axb' LIKE 'a\\\\*b'", object));
}
