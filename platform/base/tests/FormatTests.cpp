#include <gtest/gtest.h>

#include <px/base/Format.h>

using px::format;
using px::String;

TEST(Format, ConversionsAsThePlatformPrintsThem) {
    EXPECT_EQ(format("%@", String()), String("(null)"));
    EXPECT_EQ(format("%@|%d|%ld|%lld", String("x"), 5, 6L, 7LL), String("x|5|6|7"));
    EXPECT_EQ(format("%.2f %0.2f %.0f", 1.005, 12.5, 2.5), String("1.00 12.50 2"));
    EXPECT_EQ(format("%02x%02x", 10, 255), String("0aff"));
    EXPECT_EQ(format("%u %lu", 3u, 4UL), String("3 4"));
    EXPECT_EQ(format("%c%s", 'A', "bc"), String("Abc"));
    EXPECT_EQ(format("%5d|%-4s|", 42, "ab"), String("   42|ab  |"));
    EXPECT_EQ(format("100%%"), String("100%"));
    EXPECT_EQ(format("statecode={%d};order_no={%@};notify={%@};", 0, String("A1"), String()),
              String("statecode={0};order_no={A1};notify={(null)};"));
}

TEST(Format, MissingArgumentsDoNotCrash) {
    EXPECT_EQ(format("%@ %d"), String("(null) 0"));
}
