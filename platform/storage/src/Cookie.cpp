/*
 * Turns URLs, property dictionaries and Set-Cookie text into cookie objects, decides which
 * requests a cookie belongs to, and writes the Cookie request header. A response passes through
 * cookiesWithResponseHeaderFields, which splits joined fields, then parseSetCookie, which checks
 * the attributes against the URL, then cookieWithProperties, which makes the last checks and
 * builds the object. A domain carries its scope in its first character: ".example.com" covers the
 * subdomains too, "example.com" that one host alone. Parsing and matching both depend on that dot.
 * The cookie also keeps a normalised property dictionary, from which cookieWithProperties can
 * build it again.
 */
#include <px/storage/Cookie.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include <libpsl.h>

#include <px/base/Format.h>

namespace px::storage {

namespace {

std::string lower(std::string_view s) {
    std::string r(s);
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for bytes above 0x7F.
    for (auto& c : r) c = char(std::tolower((unsigned char)c));
    return r;
}

// Returns a view into the caller's text, not a copy, so the result is valid only as long as that
// text lives.
std::string_view trimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// A rough test by characters, enough to keep subdomain rules away from addresses: a colon means
// IPv6, and digits and dots alone mean IPv4. No octet count or range is checked, so "1.2.3" also
// counts as an address.
bool isIPAddress(const std::string& host) {
    if (host.find(':') != std::string::npos) return true;  // IPv6
    if (host.empty()) return false;
    for (char c : host)
        if (!(std::isdigit((unsigned char)c) || c == '.')) return false;
    return true;
}

// Reads a flag given either as text or as another value. Text counts as set for "true", "yes" or
// "1" in any case, so "TRUE" is set and "FALSE" is not, although both are non-empty strings.
bool flagValue(const Value& v) {
    if (v.isNil()) return false;
    if (v.isString()) {
        std::string s = lower(v.string().utf8());
        return s == "true" || s == "yes" || s == "1";
    }
    return v.boolValue();
}

const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // The year is counted from March, which puts the leap day at its end; January and February
    // therefore belong to the year before. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy
    // 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 first to round down.
    // That keeps yoe within 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

// The separators between the tokens of a cookie date. The colon (0x3A) is left out on purpose of
// the ranges, so "10:18:14" stays one token, while "-" is in them, so "09-Jun-2021" splits into
// three.
bool isDelimiter(char c) {
    unsigned char u = (unsigned char)c;
    return u == 0x09 || (u >= 0x20 && u <= 0x2F) || (u >= 0x3B && u <= 0x40) || (u >= 0x5B && u <= 0x60) ||
           (u >= 0x7B && u <= 0x7E);
}

}  // namespace

// ---- URL parts --------------------------------------------------------------------------------

CookieURL CookieURL::fromString(const String& url) {
    // Text that is nil or has no "://" returns this default object; callers detect that by its
    // missing host.
    CookieURL r;
    if (url.isNil()) return r;
    std::string s = url.utf8();
    auto colon = s.find("://");
    if (colon == std::string::npos) return r;
    r.scheme = String(lower(s.substr(0, colon)));
    std::string rest = s.substr(colon + 3);
    auto end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    std::string tail = end == std::string::npos ? std::string() : rest.substr(end);
    // The last "@" ends the user information, so an earlier "@" inside it does not become part of
    // the host.
    auto at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    std::string host = authority;
    // An IPv6 host has colons of its own, so the brackets are handled before any port is cut:
    // "[::1]:8080" gives "::1", while "example.com:8080" takes the other branch and gives
    // "example.com".
    if (!host.empty() && host.front() == '[') {
        auto close = host.find(']');
        host = close == std::string::npos ? host.substr(1) : host.substr(1, close - 1);
    } else {
        auto port = host.rfind(':');
        if (port != std::string::npos) host = host.substr(0, port);
    }
    r.host = String(lower(host));
    auto q = tail.find_first_of("?#");
    std::string path = tail.substr(0, q);
    r.path = String(path.empty() ? std::string("/") : path);
    return r;
}

// ---- matching ---------------------------------------------------------------------------------

bool cookieDomainMatches(const String& hostText, const String& cookieDomain) {
    std::string host = lower(hostText.utf8());
    std::string domain = lower(cookieDomain.utf8());
    if (domain.empty() || host.empty()) return false;
    // Without a leading dot the cookie is host-only and needs an exact match.
    if (domain.front() != '.') return host == domain;
    std::string bare = domain.substr(1);
    if (host == bare) return true;
    if (isIPAddress(host)) return false;
    // The compared suffix includes the dot, so ".example.com" matches "a.example.com" but not
    // "badexample.com".
    return host.size() > domain.size() && host.compare(host.size() - domain.size(), domain.size(), domain) == 0;
}

// A prefix match that ends on a path segment. The cookie path "/docs" covers "/docs" and "/docs/a"
// but not "/docsearch"; "/docs/" covers "/docs/a" but not "/docs". An empty cookie path covers
// every request, and an empty request path is taken as "/".
bool cookiePathMatches(const String& requestPathText, const String& cookiePathText) {
    const std::string& req = requestPathText.utf8();
    const std::string& cp = cookiePathText.utf8();
    std::string request = req.empty() ? std::string("/") : req;
    if (cp.empty()) return true;
    if (request == cp) return true;
    if (request.size() > cp.size() && request.compare(0, cp.size(), cp) == 0) {
        if (cp.back() == '/') return true;
        // The index is in range because the request was just found to be longer than the cookie
        // path.
        if (request[cp.size()] == '/') return true;
    }
    return false;
}

// The request path up to, but without, its last slash: "/a/b" gives "/a", "/a/" gives "/a", and
// "/a" gives "/". Empty or relative paths also give "/".
String cookieDefaultPath(const String& requestPath) {
    const std::string& p = requestPath.utf8();
    if (p.empty() || p.front() != '/') return "/";
    auto last = p.rfind('/');
    if (last == 0) return "/";
    return String(p.substr(0, last));
}

// ---- dates ------------------------------------------------------------------------------------

std::optional<Date> Cookie::parseCookieDate(const String& text) {
    if (text.isNil()) return std::nullopt;
    const std::string& s = text.utf8();
    bool foundTime = false, foundDay = false, foundMonth = false, foundYear = false;
    int hour = 0, minute = 0, second = 0, day = 0, month = 0;
    long long year = 0;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && isDelimiter(s[i])) ++i;
        std::size_t start = i;
        while (i < s.size() && !isDelimiter(s[i])) ++i;
        std::string token = s.substr(start, i - start);
        if (token.empty()) continue;
        // time: 1*2DIGIT ":" 1*2DIGIT ":" 1*2DIGIT
        if (!foundTime) {
            int h, m, sec;
            char c1, c2;
            int n = 0;
            // The digit test on the first character is needed because %d would also accept a sign
            // there.
            if (std::sscanf(token.c_str(), "%2d%c%2d%c%2d%n", &h, &c1, &m, &c2, &sec, &n) == 5 && c1 == ':' &&
                c2 == ':' && std::isdigit((unsigned char)token[0])) {
                foundTime = true;
                hour = h, minute = m, second = sec;
                continue;
            }
        }
        std::size_t digits = 0;
        while (digits < token.size() && std::isdigit((unsigned char)token[digits])) ++digits;
        // The day is tried before the year, so in "06-Nov-94" the 06 becomes the day and 94 is
        // left for the year. Four digits fail this test, so a leading "2021" is not mistaken for a
        // day.
        if (!foundDay && digits >= 1 && digits <= 2) {
            foundDay = true;
            day = std::stoi(token.substr(0, digits));
            continue;
        }
        if (!foundMonth && token.size() >= 3) {
            std::string m = lower(token.substr(0, 3));
            bool matched = false;
            for (int k = 0; k < 12; ++k) {
                if (m == lower(kMonths[k])) {
                    month = k + 1;
                    matched = true;
                    break;
                }
            }
            if (matched) {
                foundMonth = true;
                continue;
            }
        }
        if (!foundYear && digits >= 2 && digits <= 4) {
            foundYear = true;
            year = std::stoll(token.substr(0, digits));
            continue;
        }
    }
    if (!(foundTime && foundDay && foundMonth && foundYear)) return std::nullopt;
    // Two-digit years are widened before the range check below, which would otherwise refuse them:
    // 94 becomes 1994 and 21 becomes 2021.
    if (year >= 70 && year <= 99) year += 1900;
    else if (year >= 0 && year <= 69) year += 2000;
    if (day < 1 || day > 31 || year < 1601 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    static const int mdays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // month is 1 to 12 here because it was set from the name table. February allows 29 in this
    // table; the leap-year test that follows settles that case.
    if (day > mdays[month - 1]) return std::nullopt;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month == 2 && day == 29 && !leap) return std::nullopt;
    double t =
        double(daysFromCivil(year, unsigned(month), unsigned(day))) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
    return Date::dateWithTimeIntervalSince1970(t);
}

String Cookie::formatCookieDate(const Date& date) {
    // Rounding down, not toward zero, keeps times before 1970 right: -1 second gives day -1 and
    // second 86399, which prints as 1969-12-31 23:59:59.
    double t = std::floor(date.timeIntervalSince1970());
    long long days = (long long)std::floor(t / 86400.0);
    long long secs = (long long)(t - double(days) * 86400.0);
    // civil from days
    long long z = days + 719468;
    // The reverse of daysFromCivil: the day number is split into 400-year eras of 146097 days,
    // then into a year and a day counted from 1 March.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long y = (long long)yoe + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March = 0, so 0 to 9 are March to December, and 10 and 11 are January
    // and February of the next calendar year, which is why y is raised below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2) ++y;
    // The remainder of a negative day count is -6 to 0, so adding 11 (4 for Thursday plus 7) keeps
    // the index valid. Day 0 gives 4, "Thu", and day -1 gives 3, "Wed".
    int weekday = int(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s, %02u-%s-%04lld %02lld:%02lld:%02lld GMT", kDays[weekday], d, kMonths[m - 1], y,
                  secs / 3600, (secs / 60) % 60, secs % 60);
    return String(buf);
}

// ---- cookie -----------------------------------------------------------------------------------

CookieRef Cookie::cookieWithProperties(const Dictionary& p) {
    String name = p.objectForKey(kCookieName).stringValue();
    String value = p.objectForKey(kCookieValue).stringValue();
    String path = p.objectForKey(kCookiePath).stringValue();
    String domain = p.objectForKey(kCookieDomain).stringValue();
    if (domain.isNil() || domain.isEmpty()) {
        String origin = p.objectForKey(kCookieOriginURL).stringValue();
        // A host taken from the origin URL has no leading dot, so the cookie becomes host-only.
        if (!origin.isNil()) domain = CookieURL::fromString(origin).host;
    }
    if (name.isNil() || name.isEmpty() || value.isNil() || path.isNil() || domain.isNil() || domain.isEmpty())
        return nullptr;
    // A name or value may not carry the separators of the header it goes into.
    if (name.utf8().find_first_of(";=\r\n") != std::string::npos) return nullptr;
    if (value.utf8().find_first_of(";\r\n") != std::string::npos) return nullptr;

    auto c = CookieRef(new Cookie());
    c->name_ = name;
    c->value_ = value;
    c->path_ = path;
    c->domain_ = String(lower(domain.utf8()));
    c->secure_ = flagValue(p.objectForKey(kCookieSecure));
    c->httpOnly_ = flagValue(p.objectForKey(kCookieHTTPOnly));
    c->version_ = p.objectForKey(kCookieVersion).intValue();
    c->comment_ = p.objectForKey(kCookieComment).stringValue();

    const Value& maxAge = p.objectForKey(kCookieMaximumAge);
    const Value& expires = p.objectForKey(kCookieExpires);
    bool maxAgeReadable = maxAge.isNumber();
    if (maxAge.isString()) {
        // Only a whole number of seconds counts; other texts are ignored.
        String text = maxAge.string();
        const std::string& t = text.utf8();
        // k skips a minus sign. "3600" and "-1" are readable; "", "-" and "1.5" are not, and then
        // Expires is used instead. The length limit keeps the number below 16 characters.
        std::size_t k = (!t.empty() && t[0] == '-') ? 1 : 0;
        maxAgeReadable = t.size() > k && t.size() < 16 && std::all_of(t.begin() + long(k), t.end(), [](char ch) {
                             return std::isdigit((unsigned char)ch);
                         });
    }
    // A readable maximum age wins over Expires. Zero or less becomes the distant past, which makes
    // the cookie expired at once, so that storing it removes its stored counterpart.
    if (maxAgeReadable) {
        double s = maxAge.doubleValue();
        c->expires_ = s <= 0 ? Date::distantPast() : Date::dateWithTimeIntervalSinceNow(s);
    } else if (auto d = expires.date()) {
        c->expires_ = *d;
    } else if (expires.isString()) {
        c->expires_ = parseCookieDate(expires.string());
    }
    // A cookie that is not session-only therefore has an expiry date; CookieStorage::writePending
    // dereferences the date on that ground.
    c->sessionOnly_ = !c->expires_ || flagValue(p.objectForKey(kCookieDiscard));

    Dictionary props = p;
    props.set(kCookieName, c->name_);
    props.set(kCookieValue, c->value_);
    props.set(kCookiePath, c->path_);
    props.set(kCookieDomain, c->domain_);
    // The relative age is replaced by the absolute date set below. Were it kept, building the
    // cookie again from its properties would restart the lifetime from that later moment.
    props.removeObjectForKey(kCookieMaximumAge);
    if (c->expires_) props.set(kCookieExpires, *c->expires_);
    else props.removeObjectForKey(kCookieExpires);
    // Flags are stored by presence: a given "FALSE" is removed instead of kept, so a reader of the
    // dictionary need only look for the key.
    if (c->secure_) props.set(kCookieSecure, "TRUE");
    else props.removeObjectForKey(kCookieSecure);
    if (c->httpOnly_) props.set(kCookieHTTPOnly, "TRUE");
    else props.removeObjectForKey(kCookieHTTPOnly);
    if (c->sessionOnly_ && c->expires_) props.set(kCookieDiscard, "TRUE");
    props.set(kCookieVersion, String(std::to_string(c->version_)));
    c->properties_ = std::move(props);
    return c;
}

Dictionary Cookie::properties() const { return properties_; }

bool Cookie::matchesURL(const CookieURL& url) const {
    if (url.host.isNil() || url.host.isEmpty()) return false;
    if (secure_ && !url.isSecure()) return false;
    return cookieDomainMatches(url.host, domain_) && cookiePathMatches(url.path, path_);
}

// Identity is name, path and domain, without the value; the storage uses it to find the cookie to
// replace or delete. The leading dot counts, so "example.com" and ".example.com" are two different
// cookies.
bool Cookie::isSameCookie(const Cookie& o) const {
    return name_ == o.name_ && path_ == o.path_ && lower(domain_.utf8()) == lower(o.domain_.utf8());
}

String Cookie::className() const { return "NSHTTPCookie"; }

String Cookie::description() const {
    // The value may be a session secret: it is not part of the description.
    return format("<NSHTTPCookie name:%@ domain:%@ path:%@ expires:%@ secure:%d httpOnly:%d>", name_, domain_, path_,
                  expires_ ? expires_->description() : String("(session)"), int(secure_), int(httpOnly_));
}

bool Cookie::isEqual(const Object& other) const {
    auto* o = dynamic_cast<const Cookie*>(&other);
    return o && isSameCookie(*o) && value_ == o->value_ && expires_ == o->expires_ && secure_ == o->secure_ &&
           httpOnly_ == o->httpOnly_;
}

// Joins the pairs in the order given, as in "a=1; b=2", so the caller decides the order. Null
// entries are skipped, and with nothing to send the dictionary has no "Cookie" key at all.
Dictionary Cookie::requestHeaderFieldsWithCookies(const std::vector<CookieRef>& cookies) {
    std::string text;
    for (const auto& c : cookies) {
        if (!c) continue;
        if (!text.empty()) text += "; ";
        text += c->name_.utf8() + "=" + c->value_.utf8();
    }
    Dictionary d;
    if (!text.empty()) d.set("Cookie", String(text));
    return d;
}

// ---- Set-Cookie -------------------------------------------------------------------------------

namespace {

// A domain of the public-suffix list (the system's newest copy, else the library's own), where
// nobody may set cookies for all the sites below it.
bool isPublicSuffix(const std::string& domain) {
    // Loaded once, on first use, and kept for the life of the process; initialisation of a
    // function's static is thread-safe. If neither list is available the function answers false.
    static const psl_ctx_t* const list = [] {
        const psl_ctx_t* latest = psl_latest(nullptr);
        return latest ? latest : psl_builtin();
    }();
    return list && psl_is_public_suffix(list, domain.c_str()) == 1;
}

}  // namespace

// Parses one cookie line and returns null if it is malformed or claims a domain the host may not
// set. Unknown attributes are ignored, and an unreadable Expires or Max-Age leaves an earlier good
// one in place. The caller's now fixes the start of Max-Age.
CookieRef Cookie::parseSetCookie(const String& lineText, const CookieURL& url, const Date& now) {
    if (lineText.isNil() || url.host.isNil() || url.host.isEmpty()) return nullptr;
    std::string_view line(lineText.utf8());
    if (line.find_first_of("\r\n", 0) != std::string_view::npos) return nullptr;
    if (line.find('\0') != std::string_view::npos) return nullptr;
    auto semi = line.find(';');
    std::string_view pair = line.substr(0, semi);
    std::string_view attrs = semi == std::string_view::npos ? std::string_view() : line.substr(semi + 1);
    auto eq = pair.find('=');
    if (eq == std::string_view::npos) return nullptr;
    std::string_view name = trimView(pair.substr(0, eq));
    std::string_view value = trimView(pair.substr(eq + 1));
    if (name.empty()) return nullptr;
    // Double quotes are part of the value: a client sends back what it received.

    std::optional<double> maxAge;
    std::optional<Date> expires;
    std::optional<std::string> domainAttr;
    std::optional<std::string> pathAttr;
    bool secure = false, httpOnly = false;
    std::string sameSite;
    while (!attrs.empty()) {
        auto next = attrs.find(';');
        std::string_view av = attrs.substr(0, next);
        attrs = next == std::string_view::npos ? std::string_view() : attrs.substr(next + 1);
        auto aeq = av.find('=');
        // Without "=", substr takes the whole piece, so a bare "Secure" becomes a key with an
        // empty value.
        std::string key = lower(trimView(av.substr(0, aeq)));
        std::string_view aval = aeq == std::string_view::npos ? std::string_view() : trimView(av.substr(aeq + 1));
        if (key == "expires") {
            if (auto d = parseCookieDate(String(std::string(aval)))) expires = d;
        } else if (key == "max-age") {
            if (aval.empty()) continue;
            std::size_t k = aval.front() == '-' ? 1 : 0;
            if (k == aval.size()) continue;
            bool ok = true;
            for (std::size_t j = k; j < aval.size(); ++j)
                if (!std::isdigit((unsigned char)aval[j])) ok = false;
            if (!ok) continue;
            long long whole = 0;
            // Up to 15 characters fit a long long with room to spare. Longer digit strings are
            // replaced by plus or minus 1e15, so they cannot overflow: they still mean very far
            // ahead or already expired. "-5" gives k = 1, whole = 5 and secs = -5.
            if (aval.size() <= 15) std::from_chars(aval.data() + k, aval.data() + aval.size(), whole);
            double secs = aval.size() > 15 ? (k ? -1e15 : 1e15) : double(k ? -whole : whole);
            maxAge = secs;
        } else if (key == "domain") {
            std::string d = lower(aval);
            // "Domain=.example.com" and "Domain=example.com" mean the same; the dot that marks
            // subdomain scope is put back later, after the checks.
            if (!d.empty() && d.front() == '.') d.erase(0, 1);
            if (d.empty()) continue;  // an empty domain attribute is ignored
            domainAttr = d;
        } else if (key == "path") {
            // The last Path counts; an empty or relative one stands for the default path.
            if (aval.empty() || aval.front() != '/') pathAttr.reset();
            else pathAttr = std::string(aval);
        } else if (key == "secure") {
            secure = true;
        } else if (key == "httponly") {
            httpOnly = true;
        } else if (key == "samesite") {
            sameSite = std::string(aval);
        }
    }

    // A host written with a leading dot (".example.com") stands for the domain itself.
    std::string host = lower(url.host.utf8());
    while (!host.empty() && host.front() == '.') host.erase(0, 1);
    if (host.empty()) return nullptr;
    std::string domain;
    // With a Domain attribute the cookie normally gets the dotted form that covers subdomains;
    // without one it stays with the exact host.
    if (domainAttr) {
        const std::string& d = *domainAttr;
        if (d == host) {
            // A single label, an address or a public suffix given as the host itself stays
            // host-only.
            domain = (d.find('.') == std::string::npos || isIPAddress(host) || isPublicSuffix(d)) ? host : "." + d;
        } else {
            if (d.find('.') == std::string::npos) return nullptr;  // "com", "localhost": refused
            if (isPublicSuffix(d)) return nullptr;                 // "co.uk", "github.io": refused
            if (isIPAddress(host)) return nullptr;
            if (!cookieDomainMatches(String(host), String("." + d))) return nullptr;
            domain = "." + d;
        }
    } else {
        domain = host;
    }
    std::string path = pathAttr ? *pathAttr : cookieDefaultPath(url.path).utf8();

    Dictionary props;
    props.set(kCookieName, String(std::string(name)));
    props.set(kCookieValue, String(std::string(value)));
    props.set(kCookieDomain, String(domain));
    props.set(kCookiePath, String(path));
    if (maxAge) {
        // Max-Age is turned into a date here, not passed on, because cookieWithProperties would
        // count from its own clock instead of now. It takes precedence over Expires.
        props.set(kCookieExpires, *maxAge <= 0 ? Date::distantPast() : now.dateByAddingTimeInterval(*maxAge));
    } else if (expires) {
        props.set(kCookieExpires, *expires);
    }
    if (secure) props.set(kCookieSecure, "TRUE");
    if (httpOnly) props.set(kCookieHTTPOnly, "TRUE");
    if (!sameSite.empty()) props.set(kCookieSameSitePolicy, String(sameSite));
    return cookieWithProperties(props);
}

namespace {

// Splits a field that may join several cookies with ",": a comma starts a new
// cookie only when a "name=" follows it (so the comma of an Expires date does not).
std::vector<std::string> splitJoinedSetCookie(const std::string& field) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != ',') continue;
        std::size_t j = i + 1;
        while (j < field.size() && (field[j] == ' ' || field[j] == '\t')) ++j;
        std::size_t k = j;
        while (k < field.size() && field[k] != '=' && field[k] != ';' && field[k] != ',' && field[k] != ' ') ++k;
        if (k < field.size() && k > j && field[k] == '=') {
            parts.push_back(field.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(field.substr(start));
    return parts;
}

}  // namespace

std::vector<CookieRef> Cookie::cookiesWithResponseHeaderFields(const Dictionary& headerFields, const CookieURL& url) {
    std::vector<CookieRef> result;
    // Read once, so all cookies of one response count their Max-Age from the same moment.
    Date now = Date::now();
    auto take = [&](const String& field) {
        if (field.isNil()) return;
        for (const auto& part : splitJoinedSetCookie(field.utf8())) {
            if (auto c = parseSetCookie(String(part), url, now)) result.push_back(c);
        }
    };
    for (const auto& [key, v] : headerFields) {
        // Header names are case-insensitive. A string value may hold several joined cookies and is
        // split; the strings of an array are taken as one cookie each and are not split.
        if (lower(key.utf8()) != "set-cookie") continue;
        if (v.isString()) take(v.string());
        else if (v.isArray())
            for (const auto& line : v.array()) {
                if (line.isString())
                    if (auto c = parseSetCookie(line.string(), url, now)) result.push_back(c);
            }
    }
    return result;
}

std::vector<CookieRef> Cookie::cookiesWithResponseHeaderFields(const Dictionary& headerFields, const String& url) {
    return cookiesWithResponseHeaderFields(headerFields, CookieURL::fromString(url));
}

}  // namespace px::storage

namespace px::storage {

// A null URL gives the same default parts as text without "://".
CookieURL CookieURL::fromURL(const URLRef& url) { return url ? fromString(url->absoluteString()) : CookieURL(); }

std::vector<CookieRef> Cookie::cookiesWithResponseHeaderFields(const Dictionary& headerFields, const URLRef& url) {
    return cookiesWithResponseHeaderFields(headerFields, CookieURL::fromURL(url));
}

}  // namespace px::storage
