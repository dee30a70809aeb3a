/*
 * Checks the text that format produces, comparing literal results for printf-style specs, for the
 * object spec %@ and for specs that are missing an argument or are malformed. The first test runs
 * a table of results through one loop. The other two cover output size and input that must still
 * yield text.
 */
#include <gtest/gtest.h>

#include <px/base/Format.h>

using px::format;
using px::String;
using px::Value;

TEST(Format, ConversionsAsThePlatformPrintsThem) {
    struct Case {
        String got;
        const char* expected;
    };
    // The calls run while the table is built, so the loop only compares. Rounding follows the
    // stored double: 1.005 lies just below its decimal text and gives 1.00, and the tie 2.5 goes
    // to the even 2. Narrow sizes wrap: 65537 is 65536 + 1, so %hd prints 1.
    const Case cases[] = {
        {format("%@", String()), "(null)"},
        {format("%@|%d|%ld|%lld", String("x"), 5, 6L, 7LL), "x|5|6|7"},
        {format("%.2f %0.2f %.0f", 1.005, 12.5, 2.5), "1.00 12.50 2"},
        {format("%02x%02x", 10, 255), "0aff"},
        {format("%02X", 0xAB), "AB"},
        {format("%u %lu", 3u, 4UL), "3 4"},
        {format("%c%s", 'A', "bc"), "Abc"},
        {format("%5d|%-4s|", 42, "ab"), "   42|ab  |"},
        {format("%-4@|%4@", String("中"), String("ab")), "中   |  ab"},  // widths count characters
        {format("100%%"), "100%"},
        {format("%s", static_cast<const char*>(nullptr)), "(null)"},
        {format("%@", nullptr), "(null)"},
        {format("%@ %@", Value::null(), Value(2.5)), "<null> 2.5"},
        {format("%d", 1LL << 33), "0"},  // %d takes 32 bits
        {format("%ld", 1LL << 33), "8589934592"},
        {format("%hd %hhd %hu", 65537, 257, 65537), "1 1 1"},
        {format("%x", -1), "ffffffff"},
        {format("%lx", -1L), "ffffffffffffffff"},
        {format("%*d|%-*d|", 4, 7, 3, 8), "   7|8  |"},
        {format("%.3s", "abcdef"), "abc"},
        {format("%.4s", "a中b"), "a中"},
        {format("%.2s", "a中b"), "a"},  // a cut inside a character falls back to its start
        {format("%+d % d", 5, 5), "+5  5"},
        {format("%e", 12345.678), "1.234568e+04"},
        {format("%g", 0.0001), "0.0001"},
        {format("%2$@-%1$@", String("a"), String("b")), "b-a"},
        {format("%1$@ %1$@", String("x")), "x x"},
        {format("%@ %@ %@", 3, true, 1.5), "3 1 1.5"},  // numbers passed to %@ print their value
        {format("%C", 0x4E2D), "中"},
        {format("%@", px::Date::dateWithTimeIntervalSince1970(px::kTimeIntervalSince1970ToReference)),
         "2001-01-01 00:00:00 +0000"},
        {format("statecode={%d};order_no={%@};notify={%@};", 0, String("A1"), String()),
         "statecode={0};order_no={A1};notify={(null)};"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, String(c.expected));
}

TEST(Format, CLocaleAndLargeOutput) {
    // 1234567.25 is exact in binary, so this is a true tie and rounds to the even digit 2.
    EXPECT_EQ(format("%.1f", 1234567.25), String("1234567.2"));  // no grouping
    std::string big(2000, 'x');
    EXPECT_EQ(format("%@!", String(big)).length(), 2001u);
    // One digit, the point and 600 decimals make 602.
    EXPECT_EQ(format("%.600f", 1.0).length(), 602u);
}

TEST(Format, MissingOrBrokenSpecsDoNotCrash) {
    // A spec without an argument prints as nil or zero, and an unknown or unfinished one is copied
    // as it stands.
    EXPECT_EQ(format("%@ %d"), String("(null) 0"));
    EXPECT_EQ(format("%3$@", String("a")), String("(null)"));
    EXPECT_EQ(format("50%"), String("50%"));
    EXPECT_EQ(format("%l"), String("%l"));
    EXPECT_EQ(format("%k", 1), String("%k"));
}
