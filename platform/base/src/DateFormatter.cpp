// Date formatting over ICU's SimpleDateFormat with the platform's defaults.
#include <px/base/DateFormatter.h>

#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cstdio>

namespace px {

// Holds the ICU zone behind a shared pointer to const, so copies of a TimeZone can share one ICU
// object.
struct TimeZone::Zone {
    std::unique_ptr<icu::TimeZone> tz;
};

namespace {

icu::UnicodeString toIcu(const String& s) { return icu::UnicodeString::fromUTF8(s.utf8()); }
String fromIcu(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return String(std::move(out));
}

TimeZone wrap(icu::TimeZone* tz);

std::mutex& defaultMu() {
    static std::mutex m;
    return m;
}
TimeZone& defaultZone() {
    static TimeZone z;
    return z;
}

}  // namespace

// Gives the file-local wrap() a way to build a TimeZone from a Zone; wrap() itself has to be
// declared earlier and defined after this struct.
struct TimeZoneAccess {
    static TimeZone make(std::shared_ptr<const TimeZone::Zone> z) { return TimeZone(std::move(z)); }
};

namespace {
TimeZone wrap(icu::TimeZone* tz) {
    auto z = std::make_shared<TimeZone::Zone>();
    // Takes ownership of the raw pointer; callers must pass a zone they own and not delete it
    // afterwards.
    z->tz.reset(tz);
    return TimeZoneAccess::make(std::move(z));
}
}  // namespace

TimeZone TimeZone::named(const String& name) {
    if (name.isEmpty()) return TimeZone();
    std::unique_ptr<icu::TimeZone> tz(icu::TimeZone::createTimeZone(toIcu(name)));
    icu::UnicodeString id;
    tz->getID(id);
    // ICU answers an unrecognised name with a placeholder zone instead of null, so the failure
    // shows only in the ID. Without this test a misspelt name would quietly act as GMT.
    if (id == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID)) return TimeZone();
    return wrap(tz.release());
}

TimeZone TimeZone::forSecondsFromGMT(int seconds) {
    if (seconds == 0) return wrap(new icu::SimpleTimeZone(0, "GMT"));
    int a = seconds < 0 ? -seconds : seconds;
    char id[32];
    // The name carries hours and minutes only, while the offset below keeps the seconds too: 19800
    // becomes "GMT+0530" and -12600 becomes "GMT-0330".
    std::snprintf(id, sizeof id, "GMT%c%02d%02d", seconds < 0 ? '-' : '+', a / 3600, (a / 60) % 60);
    return wrap(new icu::SimpleTimeZone(seconds * 1000, icu::UnicodeString(id)));
}

TimeZone TimeZone::local() {
    {
        std::lock_guard<std::mutex> lock(defaultMu());
        // An invalid stored zone means that no default is set; resetDefault() relies on this. The
        // host's zone is then detected anew on each call.
        if (defaultZone().isValid()) return defaultZone();
    }
    return wrap(icu::TimeZone::detectHostTimeZone());
}

void TimeZone::setDefault(const TimeZone& zone) {
    std::lock_guard<std::mutex> lock(defaultMu());
    defaultZone() = zone;
}

void TimeZone::resetDefault() { setDefault(TimeZone()); }

String TimeZone::name() const {
    if (!zone_) return String();
    icu::UnicodeString id;
    zone_->tz->getID(id);
    return fromIcu(id);
}

int TimeZone::secondsFromGMTForDate(const Date& date) const {
    if (!zone_) return 0;
    int32_t raw = 0, dst = 0;
    UErrorCode err = U_ZERO_ERROR;
    // ICU counts in milliseconds. The false says that the time is UTC, not local wall time; raw
    // plus dst is the full offset on that date, daylight saving included.
    zone_->tz->getOffset(date.timeIntervalSince1970() * 1000.0, false, raw, dst, err);
    return U_FAILURE(err) ? 0 : (raw + dst) / 1000;
}

std::shared_ptr<DateFormatter> DateFormatter::create() {
    // make_shared constructs this derived local type, so it need not call DateFormatter's own
    // constructor directly.
    struct Maker : DateFormatter {};
    return std::make_shared<Maker>();
}

std::shared_ptr<DateFormatter> DateFormatter::create(const String& format, const String& locale, const TimeZone& zone) {
    auto f = create();
    f->setDateFormat(format);
    f->setLocaleIdentifier(locale);
    f->setTimeZone(zone);
    return f;
}

String DateFormatter::dateFormat() const {
    std::lock_guard<std::mutex> l(mu_);
    return format_;
}
void DateFormatter::setDateFormat(const String& format) {
    std::lock_guard<std::mutex> l(mu_);
    format_ = format.isNil() ? String::empty() : format;
}
String DateFormatter::localeIdentifier() const {
    std::lock_guard<std::mutex> l(mu_);
    return locale_;
}
void DateFormatter::setLocaleIdentifier(const String& identifier) {
    std::lock_guard<std::mutex> l(mu_);
    // An empty identifier selects the POSIX locale, whose month names and digits don't depend on
    // the user's region.
    locale_ = identifier.isEmpty() ? String("en_US_POSIX") : identifier;
}
TimeZone DateFormatter::timeZone() const {
    std::lock_guard<std::mutex> l(mu_);
    // local() takes the lock of the default zone while mu_ is held, so code holding that lock must
    // never call into a formatter.
    return zoneSet_ ? zone_ : TimeZone::local();
}
void DateFormatter::setTimeZone(const TimeZone& zone) {
    std::lock_guard<std::mutex> l(mu_);
    zone_ = zone;
    zoneSet_ = zone.isValid();
}

namespace {
// Builds a new ICU formatter for each conversion, since a SimpleDateFormat must not be shared
// between threads without locking. Returns null when ICU refuses the pattern or locale.
std::unique_ptr<icu::SimpleDateFormat> makeFormat(const String& pattern, const String& locale, const TimeZone& zone) {
    UErrorCode err = U_ZERO_ERROR;
    auto f = std::make_unique<icu::SimpleDateFormat>(toIcu(pattern), icu::Locale::createFromName(locale.c_str()), err);
    if (U_FAILURE(err)) return nullptr;
    // Strict calendar fields: February 30 is refused instead of rolling over into March.
    f->setLenient(false);
    if (zone.isValid()) f->setTimeZone(*zone.zone()->tz);
    return f;
}
}  // namespace

void DateFormatter::settings(String& pattern, String& locale, TimeZone& zone) const {
    {
        // Copies all settings under one lock, so a conversion never mixes old and new values. The
        // lock is released before the local zone is looked up and before ICU does its work.
        std::lock_guard<std::mutex> l(mu_);
        pattern = format_;
        locale = locale_;
        zone = zoneSet_ ? zone_ : TimeZone();
    }
    if (!zone.isValid()) zone = TimeZone::local();
}

String DateFormatter::stringFromDate(const Date& date) const {
    String pattern, locale;
    TimeZone zone;
    settings(pattern, locale, zone);
    auto f = makeFormat(pattern, locale, zone);
    if (!f) return String();
    icu::UnicodeString out;
    f->format(date.timeIntervalSince1970() * 1000.0, out);
    return fromIcu(out);
}

std::optional<Date> DateFormatter::dateFromString(const String& text) const {
    if (text.isNil()) return std::nullopt;
    String pattern, locale;
    TimeZone zone;
    settings(pattern, locale, zone);
    auto f = makeFormat(pattern, locale, zone);
    if (!f) return std::nullopt;
    icu::UnicodeString u = toIcu(text);
    icu::ParsePosition pos(0);
    UDate d = f->parse(u, pos);
    // The whole text must be used up: with "yyyy-MM-dd", "2024-01-01x" stops at index 10 of 11 and
    // is refused.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != u.length() || u.length() == 0) return std::nullopt;
    return Date::dateWithTimeIntervalSince1970(d / 1000.0);
}

}  // namespace px
