// Regular expressions over ICU: matching in UTF-16 units as the platform does.
#include <px/base/RegularExpression.h>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <px/base/Exception.h>
#include <px/base/Format.h>

namespace px {

// Holds the compiled pattern that the matching methods reach through impl_ without a null test.
// create fills it in before it hands out an object.
struct RegularExpression::Impl {
    std::unique_ptr<icu::RegexPattern> pattern;
};

RegularExpression::RegularExpression() = default;
RegularExpression::~RegularExpression() = default;

namespace {

// The shared_ptr is built from a Maker pointer and remembers that type, so it deletes the object
// as a Maker although callers hold a RegularExpression.
struct Maker : RegularExpression {
    static std::shared_ptr<RegularExpression> make() { return std::shared_ptr<RegularExpression>(new Maker()); }
};

// Maps the options bit by bit and combines them with OR; a bit with no line here is dropped
// without an error.
uint32_t icuFlags(unsigned o) {
    uint32_t f = 0;
    if (o & RegularExpression::CaseInsensitive) f |= UREGEX_CASE_INSENSITIVE;
    if (o & RegularExpression::AllowCommentsAndWhitespace) f |= UREGEX_COMMENTS;
    if (o & RegularExpression::IgnoreMetacharacters) f |= UREGEX_LITERAL;
    if (o & RegularExpression::DotMatchesLineSeparators) f |= UREGEX_DOTALL;
    if (o & RegularExpression::AnchorsMatchLines) f |= UREGEX_MULTILINE;
    if (o & RegularExpression::UseUnixLineSeparators) f |= UREGEX_UNIX_LINES;
    if (o & RegularExpression::UseUnicodeWordBoundaries) f |= UREGEX_UWORD;
    return f;
}

// ICU positions in the result count UTF-16 units, so they can go straight into a Range with no
// conversion.
icu::UnicodeString toIcu(const String& s) { return icu::UnicodeString::fromUTF8(s.utf8()); }

// Returns null both for a nil pattern and for one ICU rejects, so callers have a single failure to
// test. The parse position left in pe is not passed on.
std::unique_ptr<icu::RegexPattern> compile(const String& pattern, unsigned options) {
    if (pattern.isNil()) return nullptr;
    UParseError pe;
    UErrorCode err = U_ZERO_ERROR;
    // The unique_ptr takes the result before err is tested, so nothing leaks on the failure path.
    std::unique_ptr<icu::RegexPattern> p(icu::RegexPattern::compile(toIcu(pattern), icuFlags(options), pe, err));
    if (U_FAILURE(err)) return nullptr;
    return p;
}

void checkRange(const icu::UnicodeString& u, Range r, const char* what) {
    auto n = Index(u.length());
    // Comparing with n - r.location avoids the sum location + length, which could wrap; the first
    // test keeps that subtraction from going below zero. With n = 5, {5, 0} passes and {3, 3}
    // fails because 3 > 2.
    if (r.location > n || r.length > n - r.location)
        throw Exception(kRangeException,
                        String(std::string(what) + ": Range {" + std::to_string(r.location) + ", " +
                               std::to_string(r.length) + "} out of bounds; string length " + std::to_string(n)));
}

// Runs fn(matcher) for each match in the range until it answers false.
template <class Fn>
void eachMatch(const icu::RegexPattern& p, const icu::UnicodeString& u, Range r, Fn fn) {
    UErrorCode err = U_ZERO_ERROR;
    // The matcher refers to u and doesn't copy it, so the caller's string must stay alive and
    // unchanged until the loop ends.
    std::unique_ptr<icu::RegexMatcher> m(p.matcher(u, err));
    if (U_FAILURE(err)) return;
    // By ICU's defaults, ^ and $ also match at the edges of the region, and lookaround can't see
    // text outside it.
    m->region(int64_t(r.location), int64_t(r.max()), err);
    if (U_FAILURE(err)) return;
    // An ICU error in mid-search ends the loop quietly; matches already passed to fn stand.
    while (m->find(err) && U_SUCCESS(err)) {
        if (!fn(*m)) break;
    }
}

// Entry 0 is the whole match and entry g is capture group g. A group that took no part keeps its
// place as {NotFound, 0}: (a)|(b) on "b" gives {0, 1}, {NotFound, 0}, {0, 1}.
TextCheckingResult resultOf(icu::RegexMatcher& m) {
    std::vector<Range> ranges;
    UErrorCode err = U_ZERO_ERROR;
    int32_t groups = m.groupCount();
    for (int32_t g = 0; g <= groups; ++g) {
        int32_t s = m.start(g, err), e = m.end(g, err);
        if (U_FAILURE(err) || s < 0) ranges.emplace_back(NotFound, 0);
        else ranges.emplace_back(Index(s), Index(e - s));
        // ICU calls do nothing once err holds a failure, so without this reset one bad group would
        // spoil those after it.
        err = U_ZERO_ERROR;
    }
    return TextCheckingResult(std::move(ranges));
}

}  // namespace

std::shared_ptr<RegularExpression> RegularExpression::create(const String& pattern, unsigned options, ErrorRef* error) {
    auto compiled = compile(pattern, options);
    if (!compiled) {
        if (error) {
            Dictionary info;
            // A nil pattern is recorded as an empty Value, which keeps it apart from a pattern
            // that has text but doesn't compile.
            info.set("NSInvalidValue", pattern.isNil() ? Value() : Value(pattern));
            *error = Error::create(kCocoaErrorDomain, 2048, info);
        }
        return nullptr;
    }
    auto re = Maker::make();
    re->pattern_ = pattern;
    re->options_ = options;
    re->impl_ = std::make_shared<Impl>();
    re->impl_->pattern = std::move(compiled);
    return re;
}

// ICU gives the group count through a matcher, so one without input is made just to ask. Group 0
// isn't counted: (a)(b) gives 2.
std::size_t RegularExpression::numberOfCaptureGroups() const {
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(impl_->pattern->matcher(err));
    return U_FAILURE(err) ? 0 : std::size_t(m->groupCount());
}

std::vector<TextCheckingResult> RegularExpression::matchesInString(const String& text) const {
    return matchesInString(text, Range(0, text.length()));
}

std::vector<TextCheckingResult> RegularExpression::matchesInString(const String& text, Range range) const {
    std::vector<TextCheckingResult> out;
    if (text.isNil()) return out;
    icu::UnicodeString u = toIcu(text);
    // Must come before eachMatch, which would treat a bad region as "no matches" instead of
    // raising an error.
    checkRange(u, range, "-[NSRegularExpression matchesInString:options:range:]");
    eachMatch(*impl_->pattern, u, range, [&](icu::RegexMatcher& m) {
        out.push_back(resultOf(m));
        return true;
    });
    return out;
}

std::optional<TextCheckingResult> RegularExpression::firstMatchInString(const String& text) const {
    return firstMatchInString(text, Range(0, text.length()));
}

std::optional<TextCheckingResult> RegularExpression::firstMatchInString(const String& text, Range range) const {
    if (text.isNil()) return std::nullopt;
    icu::UnicodeString u = toIcu(text);
    checkRange(u, range, "-[NSRegularExpression firstMatchInString:options:range:]");
    std::optional<TextCheckingResult> out;
    eachMatch(*impl_->pattern, u, range, [&](icu::RegexMatcher& m) {
        out = resultOf(m);
        // Returning false stops the search, so the rest of the text is never scanned.
        return false;
    });
    return out;
}

std::size_t RegularExpression::numberOfMatchesInString(const String& text) const {
    return numberOfMatchesInString(text, Range(0, text.length()));
}

std::size_t RegularExpression::numberOfMatchesInString(const String& text, Range range) const {
    if (text.isNil()) return 0;
    icu::UnicodeString u = toIcu(text);
    checkRange(u, range, "-[NSRegularExpression numberOfMatchesInString:options:range:]");
    std::size_t n = 0;
    eachMatch(*impl_->pattern, u, range, [&](icu::RegexMatcher&) {
        ++n;
        return true;
    });
    return n;
}

Range RegularExpression::rangeOfFirstMatchInString(const String& text) const {
    return rangeOfFirstMatchInString(text, Range(0, text.length()));
}

Range RegularExpression::rangeOfFirstMatchInString(const String& text, Range range) const {
    auto m = firstMatchInString(text, range);
    // No match and nil text both give {NotFound, 0}; an empty match at the start gives {0, 0}, so
    // test the location and not the length.
    return m ? m->range() : Range(NotFound, 0);
}

String RegularExpression::stringByReplacingMatchesInString(const String& text, const String& templ) const {
    return stringByReplacingMatchesInString(text, Range(0, text.length()), templ);
}

String RegularExpression::stringByReplacingMatchesInString(const String& text, Range range, const String& templ) const {
    if (text.isNil()) return String();
    icu::UnicodeString u = toIcu(text);
    checkRange(u, range, "-[NSRegularExpression stringByReplacingMatchesInString:options:range:withTemplate:]");
    icu::UnicodeString t = toIcu(templ);
    std::size_t groups = numberOfCaptureGroups();
    icu::UnicodeString out;
    // End of the source text already dealt with. For "a1b2" with \d and template "#", it goes 0,
    // 2, 4 and the output grows "a#", then "a#b#".
    int32_t copied = 0;
    eachMatch(*impl_->pattern, u, range, [&](icu::RegexMatcher& m) {
        UErrorCode err = U_ZERO_ERROR;
        int32_t s = m.start(err), e = m.end(err);
        out.append(u, copied, s - copied);
        for (int32_t i = 0; i < t.length(); ++i) {
            char16_t c = t.charAt(i);
            // A backslash makes the next unit literal, so "\$" yields "$". One at the very end has
            // nothing to escape and is copied as it is.
            if (c == u'\\' && i + 1 < t.length()) {
                out.append(t.charAt(++i));
            } else if (c == u'$' && i + 1 < t.length() && t.charAt(i + 1) >= u'0' && t.charAt(i + 1) <= u'9') {
                // Take digits while they still name an existing group.
                std::size_t g = std::size_t(t.charAt(++i) - u'0');
                // With one group, "$12" stops at g = 1 because 12 > 1, and the "2" is then copied
                // as text; with twelve groups it means group 12.
                while (i + 1 < t.length() && t.charAt(i + 1) >= u'0' && t.charAt(i + 1) <= u'9' &&
                       g * 10 + std::size_t(t.charAt(i + 1) - u'0') <= groups)
                    g = g * 10 + std::size_t(t.charAt(++i) - u'0');
                // A reference to a group that doesn't exist, such as "$5" with two groups, is
                // consumed and adds nothing.
                if (g <= groups) {
                    UErrorCode ge = U_ZERO_ERROR;
                    int32_t gs = m.start(int32_t(g), ge), gend = m.end(int32_t(g), ge);
                    if (U_SUCCESS(ge) && gs >= 0) out.append(u, gs, gend - gs);
                }
            } else {
                out.append(c);
            }
        }
        copied = e;
        return true;
    });
    // Adds what follows the last match, including text beyond the range; with no match this is the
    // whole string.
    out.append(u, copied, u.length() - copied);
    std::string utf8;
    out.toUTF8String(utf8);
    return String(std::move(utf8));
}

String RegularExpression::escapedPatternForString(const String& s) {
    if (s.isNil()) return String();
    std::string out;
    for (char c : s.utf8()) {
        // The listed characters are ASCII, and bytes of a multi-byte UTF-8 character are all 0x80
        // or above, so going byte by byte can't split one. "a.b" becomes "a\.b".
        if (std::string_view("\\*?+[(){}^$|./").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return String(std::move(out));
}

String RegularExpression::escapedTemplateForString(const String& s) {
    if (s.isNil()) return String();
    std::string out;
    for (char c : s.utf8()) {
        // These are the two characters the template reader above treats specially, so "$1" becomes
        // "\$1" and is inserted as text.
        if (c == '\\' || c == '$') out += '\\';
        out += c;
    }
    return String(std::move(out));
}

String RegularExpression::description() const { return format("<NSRegularExpression> %@ 0x%x", pattern_, options_); }

// The pattern must cover the whole text: "b" doesn't match "abc". It is compiled afresh on each
// call, and one that doesn't compile answers false.
bool matchesRegex(const String& text, const String& pattern) {
    if (text.isNil()) return false;
    auto p = compile(pattern, 0);
    if (!p) return false;
    UErrorCode err = U_ZERO_ERROR;
    icu::UnicodeString u = toIcu(text);
    std::unique_ptr<icu::RegexMatcher> m(p->matcher(u, err));
    if (U_FAILURE(err)) return false;
    bool whole = m->matches(err);
    return U_SUCCESS(err) && whole;
}

}  // namespace px
