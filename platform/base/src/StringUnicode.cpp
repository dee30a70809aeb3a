// Unicode-aware parts of px::String over ICU: character sets, case mapping,
// normalisation, composed characters, comparison, and the platform's number reading.
#include <px/base/String.h>

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cctype>
#include <clocale>
#include <locale.h>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <px/base/Exception.h>

namespace px {

// ---- character sets

CharacterSet CharacterSet::fromString(std::string_view utf8Characters) {
    // The predicate shares ownership of the decoded list, so the set can outlive this call and its
    // copies use one list. Each lookup scans the list.
    auto cps = std::make_shared<std::u32string>(String(std::string(utf8Characters)).codePoints());
    return CharacterSet([cps](char32_t c) { return cps->find(c) != std::u32string::npos; });
}
CharacterSet CharacterSet::whitespace() {
    // Tab is a control character outside the space-separator category, so it is named separately.
    // Line breaks are not in this set.
    return CharacterSet([](char32_t c) { return c == '\t' || u_charType(c) == U_SPACE_SEPARATOR; });
}
CharacterSet CharacterSet::newline() {
    return CharacterSet([](char32_t c) {
        return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
    });
}
CharacterSet CharacterSet::whitespaceAndNewline() { return whitespace().united(newline()); }
CharacterSet CharacterSet::decimalDigits() {
    return CharacterSet([](char32_t c) { return u_charType(c) == U_DECIMAL_DIGIT_NUMBER; });
}
// Letters are the categories L* and M*; alphanumerics add N*.
CharacterSet CharacterSet::letters() {
    return CharacterSet([](char32_t c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0; });
}
CharacterSet CharacterSet::alphanumerics() {
    return CharacterSet([](char32_t c) { return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0; });
}
CharacterSet CharacterSet::uppercaseLetters() {
    // Titlecase letters such as U+01C5 count as uppercase here although u_isupper rejects them.
    return CharacterSet([](char32_t c) { return u_isupper(c) || u_istitle(c); });
}
CharacterSet CharacterSet::lowercaseLetters() {
    return CharacterSet([](char32_t c) { return u_islower(c); });
}
CharacterSet CharacterSet::punctuation() {
    return CharacterSet([](char32_t c) { return u_ispunct(c); });
}
CharacterSet CharacterSet::inverted() const {
    // Copied to a local because naming pred_ in the lambda would capture this, which may be gone
    // when the new set is used. An empty predicate contains nothing, so its inverse contains
    // everything.
    auto p = pred_;
    return CharacterSet([p](char32_t c) { return !(p && p(c)); });
}
CharacterSet CharacterSet::united(const CharacterSet& other) const {
    // Both predicates are copied, so the union depends on neither operand staying alive.
    auto a = pred_, b = other.pred_;
    return CharacterSet([a, b](char32_t c) { return (a && a(c)) || (b && b(c)); });
}

// ---- trimming, case, normalisation

String String::stringByTrimmingCharactersInSet(const CharacterSet& set) const {
    if (nil_) return String();
    // Working on code points keeps a character outside the 16-bit range whole. If everything is
    // trimmed the result is empty, not nil.
    std::u32string cps = codePoints();
    std::size_t b = 0, e = cps.size();
    while (b < e && set.contains(cps[b])) ++b;
    while (e > b && set.contains(cps[e - 1])) --e;
    std::string out;
    for (std::size_t i = b; i < e; ++i) out += fromCodePoint(cps[i]).utf8();
    return String(out);
}

String String::trim() const { return stringByTrimmingCharactersInSet(CharacterSet::whitespaceAndNewline()); }

namespace {
icu::UnicodeString toIcu(const std::string& s) { return icu::UnicodeString::fromUTF8(s); }
std::string fromIcu(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}
}  // namespace

String String::lowercaseString() const {
    if (nil_) return String();
    auto u = toIcu(s_);
    // The root locale keeps the result independent of the user's language; under Turkish rules "I"
    // would lowercase to a dotless i. The length may change, which rangeOfString checks for.
    u.toLower(icu::Locale::getRoot());
    return String(fromIcu(u));
}

String String::uppercaseString() const {
    if (nil_) return String();
    auto u = toIcu(s_);
    // The result can be longer than the input: "ß" becomes "SS".
    u.toUpper(icu::Locale::getRoot());
    return String(fromIcu(u));
}

String String::capitalizedString() const {
    if (nil_) return String();
    // Each word: first letter upper case, the rest lower case (words split at whitespace).
    std::u32string cps = codePoints();
    bool start = true;
    std::string out;
    for (char32_t c : cps) {
        bool space = u_isspace(c);
        // Only whitespace starts a new word, so "hELLO o'neil" gives "Hello O'neil". These
        // mappings are one to one, unlike the full ones in uppercaseString.
        char32_t m = space ? c : (start ? u_totitle(c) : u_tolower(c));
        out += fromCodePoint(m).utf8();
        start = space;
    }
    return String(out);
}

namespace {
String normalize(const std::string& s, bool compose) {
    UErrorCode err = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be deleted.
    const icu::Normalizer2* n = compose ? icu::Normalizer2::getNFCInstance(err) : icu::Normalizer2::getNFDInstance(err);
    // On an ICU failure the text comes back as it was, so callers get no sign that it wasn't
    // normalised.
    if (U_FAILURE(err)) return String(s);
    icu::UnicodeString out = n->normalize(toIcu(s), err);
    if (U_FAILURE(err)) return String(s);
    return String(fromIcu(out));
}
}  // namespace

String String::precomposedStringWithCanonicalMapping() const { return nil_ ? String() : normalize(s_, true); }
String String::decomposedStringWithCanonicalMapping() const { return nil_ ? String() : normalize(s_, false); }

Range String::rangeOfComposedCharacterSequenceAtIndex(Index i) const {
    if (nil_) return Range(NotFound, 0);
    auto u = utf16();
    if (i >= u.size())
        throw Exception(kRangeException, "-[String rangeOfComposedCharacterSequenceAtIndex:]: index out of bounds");
    UErrorCode err = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), err));
    // Without an iterator, the single unit at i is treated as a whole character.
    if (U_FAILURE(err)) return Range(i, 1);
    // The iterator refers to this string, so it has to stay alive while the iterator is in use.
    icu::UnicodeString us(reinterpret_cast<const UChar*>(u.data()), int32_t(u.size()));
    it->setText(us);
    // Takes the first boundary after i, then the one before that, which encloses i. For "e",
    // U+0301, "x" and i = 1 these are 2 and 0, so the result is {0, 2}.
    int32_t end = it->following(int32_t(i));
    int32_t begin = it->preceding(end);
    if (begin == icu::BreakIterator::DONE) begin = 0;
    return Range(Index(begin), Index(end - begin));
}

Range String::rangeOfComposedCharacterSequencesForRange(Range r) const {
    if (nil_) return Range(NotFound, 0);
    Index len = length();
    if (r.location > len || r.length > len - r.location)
        throw Exception(kRangeException, "-[String rangeOfComposedCharacterSequencesForRange:]: range out of bounds");
    if (len == 0) return Range(0, 0);
    // A location at the very end has no character to look up, and the lookup would throw.
    Index b = r.location < len ? rangeOfComposedCharacterSequenceAtIndex(r.location).location : len;
    Index e = r.max();
    // Widens the end through the last unit inside the range, at e - 1, since e itself belongs to
    // the next character. An empty range stays empty but moves to the start of its character.
    if (r.length > 0 && e > 0) e = rangeOfComposedCharacterSequenceAtIndex(e - 1).max();
    else if (r.length == 0) e = b;
    return Range(b, e - b);
}

// ---- comparison

namespace {
// Reduces the number to its sign, because basic_string::compare promises nothing about its size.
ComparisonResult cmpResult(int c) {
    return c < 0 ? ComparisonResult::Ascending : c > 0 ? ComparisonResult::Descending : ComparisonResult::Same;
}
// Compares runs of digits by value and everything else unit by unit. No number is built, so runs
// of any length work without overflow.
int numericCompare(const std::u16string& a, const std::u16string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i] >= '0' && a[i] <= '9' && b[j] >= '0' && b[j] <= '9') {
            // Leading zeros are skipped first, so "a007" and "a7" compare as the same although
            // they aren't equal strings.
            std::size_t si = i, sj = j;
            while (si < a.size() && a[si] == '0') ++si;
            while (sj < b.size() && b[sj] == '0') ++sj;
            std::size_t ei = si, ej = sj;
            while (ei < a.size() && a[ei] >= '0' && a[ei] <= '9') ++ei;
            while (ej < b.size() && b[ej] >= '0' && b[ej] <= '9') ++ej;
            // Without leading zeros the longer run is the larger number: in "file10" and "file9",
            // two digits beat one. Runs of equal length can then be compared as text.
            if (ei - si != ej - sj) return (ei - si) < (ej - sj) ? -1 : 1;
            int c = a.compare(si, ei - si, b, sj, ej - sj);
            if (c) return c;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
            ++i;
            ++j;
        }
    }
    // One side has run out here; the one with units left sorts later.
    return (a.size() - i) == (b.size() - j) ? 0 : (a.size() - i) < (b.size() - j) ? -1 : 1;
}
}  // namespace

// Orders by UTF-16 unit values and not by a language's sorting rules. A nil string compares like
// an empty one.
ComparisonResult String::compare(const String& other, unsigned options) const {
    std::u16string a = (options & CaseInsensitiveSearch) ? lowercaseString().utf16() : utf16();
    std::u16string b = (options & CaseInsensitiveSearch) ? other.lowercaseString().utf16() : other.utf16();
    if (options & NumericSearch) return cmpResult(numericCompare(a, b));
    return cmpResult(a.compare(b));
}

ComparisonResult String::caseInsensitiveCompare(const String& other) const {
    return compare(other, CaseInsensitiveSearch);
}

// ---- number and boolean reading

namespace {
// Leading whitespace skipped, optional sign, decimal digits as far as they go.
long long readInteger(const std::string& s, long long lo, long long hi) {
    std::size_t i = 0;
    while (i < s.size() &&
           (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\f' || s[i] == '\v'))
        ++i;
    bool neg = false;
    // Takes one sign at most, and digits must follow at once: "- 5" reads as 0.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    long long v = 0;
    bool overflow = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        int d = s[i] - '0';
        if (!overflow) {
            // Tests before multiplying, as signed overflow is undefined. At v = 922337203685477580
            // the digit 7 still fits and 8 doesn't.
            if (v > (LLONG_MAX - d) / 10) overflow = true;
            else v = v * 10 + d;
        }
    }
    // The digits of LLONG_MIN also overflow as a positive number, but with a minus sign lo is
    // returned, which is the right value for the long long readers.
    if (overflow) return neg ? lo : hi;
    if (neg) v = -v;
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}
}  // namespace

// The limits make the cast lossless: "3000000000" gives 2147483647.
int String::intValue() const { return int(readInteger(s_, INT_MIN, INT_MAX)); }
long long String::integerValue() const { return readInteger(s_, LLONG_MIN, LLONG_MAX); }
long long String::longLongValue() const { return readInteger(s_, LLONG_MIN, LLONG_MAX); }

double String::doubleValue() const {
    // strtod in the C locale, without hexadecimal, infinity or NaN spellings.
    std::size_t i = 0;
    while (i < s_.size() && std::isspace(static_cast<unsigned char>(s_[i]))) ++i;
    std::size_t j = i;
    if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
    std::size_t digitsStart = j;
    while (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) ++j;
    if (j < s_.size() && s_[j] == '.') {
        ++j;
        while (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j]))) ++j;
    }
    // Without a digit there is no number, so "" and "." give 0, while ".5" goes on.
    if (j == digitsStart || (j == digitsStart + 1 && s_[digitsStart] == '.')) return 0;
    if (j < s_.size() && (s_[j] == 'e' || s_[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < s_.size() && (s_[k] == '+' || s_[k] == '-')) ++k;
        // An exponent counts only if a digit follows, so "2em" reads as 2 and the "e" is left out.
        if (k < s_.size() && std::isdigit(static_cast<unsigned char>(s_[k]))) {
            while (k < s_.size() && std::isdigit(static_cast<unsigned char>(s_[k]))) ++k;
            j = k;
        }
    }
    // Read in the C locale whatever the process locale is (a decimal point is always ".").
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // Only the scanned part is passed on, which is what keeps out other spellings: "0x1F" is cut
    // to "0" and "inf" never gets this far.
    return strtod_l(s_.substr(i, j - i).c_str(), nullptr, cLocale);
}

float String::floatValue() const { return float(doubleValue()); }

bool String::boolValue() const {
    std::size_t i = 0;
    while (i < s_.size() && std::isspace(static_cast<unsigned char>(s_[i]))) ++i;
    // Only the first letter counts, so "yes" and "true" are read the same as "y" and "t".
    if (i < s_.size() && (s_[i] == 'Y' || s_[i] == 'y' || s_[i] == 'T' || s_[i] == 't')) return true;
    if (i < s_.size() && (s_[i] == '+' || s_[i] == '-')) ++i;
    while (i < s_.size() && s_[i] == '0') ++i;
    // After an optional sign and any zeros, a digit from 1 to 9 must come next: "-1" and "007" are
    // true, "0.5" is false because the point stops the scan.
    return i < s_.size() && s_[i] >= '1' && s_[i] <= '9';
}

}  // namespace px
