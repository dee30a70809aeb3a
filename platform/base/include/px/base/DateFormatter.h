#pragma once
#include <memory>
#include <mutex>
#include <optional>

#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/base/String.h>

namespace px {

// A time zone: a named region ("Asia/Shanghai", "GMT") or a fixed offset.
class TimeZone {
public:
    // Nil (isValid() false) for an unknown name.
    static TimeZone named(const String& name);
    static TimeZone forSecondsFromGMT(int seconds);  // 0 is "GMT"
    static TimeZone gmt() { return forSecondsFromGMT(0); }
    // The device's time zone: the one set with setDefault, else the host's.
    static TimeZone local();
    static void setDefault(const TimeZone& zone);
    static void resetDefault();

    TimeZone() = default;
    bool isValid() const { return bool(zone_); }
    String name() const;
    int secondsFromGMTForDate(const Date& date) const;

    struct Zone;
    const std::shared_ptr<const Zone>& zone() const { return zone_; }

private:
    friend struct TimeZoneAccess;
    explicit TimeZone(std::shared_ptr<const Zone> z) : zone_(std::move(z)) {}
    std::shared_ptr<const Zone> zone_;
};

// Dates to texts and back with a pattern ("yyyy-MM-dd HH:mm:ss",
// "EEE, dd-MMM-yyyy HH:mm:ss 'GMT'", "yyyy年MM月dd日" ...), a locale and a
// time zone, over ICU. Defaults: locale "en_US_POSIX", the device's time zone,
// the empty pattern. Parsing is strict: the whole text must fit the pattern.
// Safe to share between threads.
class DateFormatter : public Object {
public:
    static std::shared_ptr<DateFormatter> create();
    static std::shared_ptr<DateFormatter> create(const String& format, const String& locale = "en_US_POSIX",
                                                 const TimeZone& zone = TimeZone());

    String dateFormat() const;
    void setDateFormat(const String& format);
    String localeIdentifier() const;
    void setLocaleIdentifier(const String& identifier);  // "en_US", "zh_CN" ...
    TimeZone timeZone() const;
    void setTimeZone(const TimeZone& zone);  // an invalid zone restores the device's

    String stringFromDate(const Date& date) const;
    std::optional<Date> dateFromString(const String& text) const;  // nothing on mismatch

    String className() const override { return "NSDateFormatter"; }

protected:
    DateFormatter() = default;

private:
    // The pattern, locale and zone in effect (the device zone when none is set).
    void settings(String& pattern, String& locale, TimeZone& zone) const;
    mutable std::mutex mu_;
    String format_ = String::empty();
    String locale_ = "en_US_POSIX";
    TimeZone zone_;
    bool zoneSet_ = false;
};

using DateFormatterRef = std::shared_ptr<DateFormatter>;

}  // namespace px
