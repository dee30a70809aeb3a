/*
 * Checks DateFormatter and TimeZone: formatting, strict parsing, zone offsets, locales and use
 * from several threads. Most tests compare against one fixed instant, kDate, so an expected text
 * differs from 07:28 only by the zone's offset. The default time zone is state shared by the
 * tests, and the fixture restores it after each one.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <px/base/DateFormatter.h>

using namespace px;

namespace {
const Date kDate = Date::dateWithTimeIntervalSince1970(1445412480);  // 2015-10-21 07:28:00 UTC

class DateFormatterTest : public ::testing::Test {
protected:
    // Runs even after a failed assertion, so a default zone set by one test does not reach the
    // next.
    void TearDown() override { TimeZone::resetDefault(); }
};
}  // namespace

TEST_F(DateFormatterTest, PatternsAsTheyAreUsed) {
    struct Case {
        const char* format;
        const char* locale;
        TimeZone zone;
        Date date;
        const char* text;
    };
    const TimeZone shanghai = TimeZone::named("Asia/Shanghai");
    // The text must give back the very same instant, so a case may only use a date its pattern can
    // hold. The date-only pattern works because 1445356800 is midnight in Shanghai. In
    // "2015-10-2115:28:00" the day and hour touch and must split as 21 and 15. Half a second
    // before 1970 must count down to 59.500 of the previous day, not up from zero.
    const Case cases[] = {
        {"EEE, dd-MMM-yyyy HH:mm:ss 'GMT'", "en_US", TimeZone::gmt(), Date(), "Thu, 01-Jan-1970 00:00:00 GMT"},
        {"EEE, dd-MMM-yyyy HH:mm:ss 'GMT'", "en_US", TimeZone::gmt(), kDate, "Wed, 21-Oct-2015 07:28:00 GMT"},
        {"EEE, dd MMM yyyy HH:mm:ss zzz", "en_US_POSIX", TimeZone::forSecondsFromGMT(0), kDate,
         "Wed, 21 Oct 2015 07:28:00 GMT"},
        {"yyyy-MM-dd HH:mm:ss", "en_US_POSIX", shanghai, kDate, "2015-10-21 15:28:00"},
        {"yyyyMMddHHmmss", "en_US_POSIX", shanghai, kDate, "20151021152800"},
        {"yyyy-MM-ddHH:mm:ss", "en_US_POSIX", TimeZone::forSecondsFromGMT(8 * 3600), kDate, "2015-10-2115:28:00"},
        {"yyyy年MM月dd日", "zh_CN", shanghai, Date::dateWithTimeIntervalSince1970(1445356800),
         "2015年10月21日"},  // midnight
        {"yyyy-MM-dd HH:mm:ss.SSS", "en_US_POSIX", TimeZone::gmt(), Date::dateWithTimeIntervalSince1970(-0.5),
         "1969-12-31 23:59:59.500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        auto f = DateFormatter::create(c.format, c.locale, c.zone);
        EXPECT_EQ(f->stringFromDate(c.date), String(c.text));
        auto back = f->dateFromString(c.text);
        // Stops the test here, because the next line dereferences back.
        ASSERT_TRUE(back.has_value());
        EXPECT_DOUBLE_EQ(back->timeIntervalSince1970(), c.date.timeIntervalSince1970());
    }
}

TEST_F(DateFormatterTest, ParsingIsStrict) {
    auto f = DateFormatter::create("yyyy-MM-dd HH:mm:ss", "en_US_POSIX", TimeZone::gmt());
    // Missing fields, trailing characters, month 13 and February 30 must all fail rather than be
    // rolled over into a valid date.
    for (const char* bad :
         {"2015-10-21", "2015-10-21 15:28:00x", "2015-13-01 00:00:00", "2015-02-30 00:00:00", "", "tomorrow"})
        EXPECT_FALSE(f->dateFromString(bad).has_value()) << bad;
    EXPECT_FALSE(f->dateFromString(String()).has_value());
    auto http = DateFormatter::create("EEE, dd MMM yyyy HH:mm:ss zzz", "en_US_POSIX", TimeZone::gmt());
    EXPECT_FALSE(http->dateFromString("Mon, 32 Oct 2015 07:28:00 GMT").has_value());
}

TEST_F(DateFormatterTest, TimeZonesAndTheDeviceDefault) {
    EXPECT_EQ(TimeZone::gmt().name(), String("GMT"));
    EXPECT_EQ(TimeZone::forSecondsFromGMT(8 * 3600).name(), String("GMT+0800"));
    // Three and a half hours west is -12600 seconds; the half hour must keep the sign of the
    // hours.
    EXPECT_EQ(TimeZone::forSecondsFromGMT(-(3 * 3600 + 1800)).secondsFromGMTForDate(kDate), -(3 * 3600 + 1800));
    EXPECT_EQ(TimeZone::named("Asia/Shanghai").secondsFromGMTForDate(kDate), 8 * 3600);
    EXPECT_FALSE(TimeZone::named("Mars/Olympus").isValid());
    EXPECT_FALSE(TimeZone::named("").isValid());
    // Summer time follows the date.
    auto berlin = TimeZone::named("Europe/Berlin");
    // The first instant lies in July 2015 and the second in January 2016, hence two hours and one
    // hour.
    EXPECT_EQ(berlin.secondsFromGMTForDate(Date::dateWithTimeIntervalSince1970(1436000000)), 7200);
    EXPECT_EQ(berlin.secondsFromGMTForDate(Date::dateWithTimeIntervalSince1970(1452000000)), 3600);

    auto f = DateFormatter::create();
    f->setDateFormat("HH:mm");
    // The formatter exists before the default changes, yet must follow it: without a zone of its
    // own it looks up the default when used. 07:28 UTC is 16:28 in Tokyo.
    TimeZone::setDefault(TimeZone::named("Asia/Tokyo"));
    EXPECT_EQ(f->stringFromDate(kDate), String("16:28"));
    EXPECT_EQ(f->timeZone().name(), String("Asia/Tokyo"));
    f->setTimeZone(TimeZone::gmt());
    EXPECT_EQ(f->stringFromDate(kDate), String("07:28"));
    f->setTimeZone(TimeZone());  // back to the device's
    EXPECT_EQ(f->stringFromDate(kDate), String("16:28"));
}

TEST_F(DateFormatterTest, DefaultsAndLocales) {
    auto f = DateFormatter::create();
    EXPECT_EQ(f->localeIdentifier(), String("en_US_POSIX"));
    EXPECT_EQ(f->dateFormat(), String(""));
    f->setTimeZone(TimeZone::gmt());
    f->setDateFormat("EEE MMM");
    EXPECT_EQ(f->stringFromDate(kDate), String("Wed Oct"));
    // Changing the locale on a formatter already used must replace the month and weekday names
    // too.
    f->setLocaleIdentifier("zh_CN");
    EXPECT_EQ(f->stringFromDate(kDate), String("周三 10月"));
}

TEST_F(DateFormatterTest, SharedBetweenThreads) {
    auto f = DateFormatter::create("yyyy-MM-dd HH:mm:ss", "en_US_POSIX", TimeZone::gmt());
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // Each thread has its own days: thread 0 uses 0 to 49, thread 1 uses 100 to 149. A
                // result mixed up between threads would therefore differ from d. Midnight dates
                // lose nothing in a pattern of whole seconds.
                Date d = Date::dateWithTimeIntervalSince1970(86400.0 * (t * 100 + i));
                auto back = f->dateFromString(f->stringFromDate(d));
                if (!back || *back != d) ++wrong;
            }
        });
    // All threads must finish before wrong is read and before f goes out of scope, as they hold
    // references to both.
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}
