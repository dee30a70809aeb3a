#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include <px/base/Fwd.h>
#include <px/base/Range.h>

namespace px {

// Options for searching and comparing, as the platform names them.
enum StringCompareOptions : unsigned {
    CaseInsensitiveSearch = 1,
    LiteralSearch = 2,
    BackwardsSearch = 4,
    AnchoredSearch = 8,
    NumericSearch = 64,
};

enum class ComparisonResult { Ascending = -1, Same = 0, Descending = 1 };

// A set of Unicode code points used for trimming and splitting.
class CharacterSet {
public:
    CharacterSet() = default;
    explicit CharacterSet(std::function<bool(char32_t)> pred) : pred_(std::move(pred)) {}
    static CharacterSet fromString(std::string_view utf8Characters);
    static CharacterSet whitespace();            // space, tab and other Zs
    static CharacterSet whitespaceAndNewline();  // whitespace plus newlines
    static CharacterSet newline();
    static CharacterSet decimalDigits();
    static CharacterSet letters();
    static CharacterSet alphanumerics();
    static CharacterSet uppercaseLetters();
    static CharacterSet lowercaseLetters();
    static CharacterSet punctuation();
    CharacterSet inverted() const;
    CharacterSet united(const CharacterSet& other) const;
    bool contains(char32_t c) const { return pred_ && pred_(c); }

private:
    std::function<bool(char32_t)> pred_;
};

// The platform's string: UTF-8 inside, nil distinct from "", lengths and
// ranges in UTF-16 code units. A method on nil answers as a message to nil does:
// texts derived from nil are nil (no range check), numbers 0, booleans false,
// searches not found; splitting nil gives one nil part. operator+ always gives a text.
class String {
public:
    String() = default;     // nil
    String(const char* s);  // nullptr gives nil
    String(std::string s) : s_(std::move(s)), nil_(false) {}
    String(std::string_view s) : s_(s), nil_(false) {}
    String(const std::u16string& utf16);
    static String nil() { return String(); }
    static String empty() { return String(std::string()); }
    static String fromUtf16(const char16_t* p, std::size_t n);
    static String fromCodePoint(char32_t c);
    // Tolerant decoding of UTF-8 bytes: gives nil when the bytes are not valid UTF-8.
    static String fromUtf8Bytes(const void* p, std::size_t n);

    bool isNil() const { return nil_; }
    explicit operator bool() const { return !nil_; }
    // True for nil or "".
    bool isEmpty() const { return s_.empty(); }

    const std::string& utf8() const { return s_; }
    const std::string& str() const { return s_; }
    const char* c_str() const { return s_.c_str(); }
    std::u16string utf16() const;
    std::u32string codePoints() const;
    std::size_t utf8Length() const { return s_.size(); }

    // Length in UTF-16 units; 0 for nil.
    Index length() const;
    char16_t characterAtIndex(Index i) const;  // throws px::Exception (range) when out of range

    // Substrings by UTF-16 index. Out-of-range throws px::Exception ("NSRangeException").
    String substringFromIndex(Index i) const;
    String substringToIndex(Index i) const;
    String substringWithRange(Range r) const;
    // The range of the composed character (surrogate pair, combining marks) at i.
    Range rangeOfComposedCharacterSequenceAtIndex(Index i) const;
    Range rangeOfComposedCharacterSequencesForRange(Range r) const;

    Range rangeOfString(const String& s, unsigned options = 0) const;
    Range rangeOfString(const String& s, unsigned options, Range searchRange) const;
    Range rangeOfCharacterFromSet(const CharacterSet& set, unsigned options = 0) const;
    bool containsString(const String& s) const;
    bool hasPrefix(const String& s) const;
    bool hasSuffix(const String& s) const;
    bool isEqualToString(const String& s) const;  // nil equals nothing but nil

    ComparisonResult compare(const String& other, unsigned options = 0) const;
    ComparisonResult caseInsensitiveCompare(const String& other) const;

    String stringByAppendingString(const String& s) const;
    String stringByReplacingOccurrencesOfString(const String& target, const String& replacement,
                                                unsigned options = 0) const;
    String stringByReplacingCharactersInRange(Range r, const String& replacement) const;
    String stringByTrimmingCharactersInSet(const CharacterSet& set) const;
    String trim() const;  // whitespace and newlines
    String stringByPaddingToLength(Index len, const String& pad, Index startIndex) const;
    std::vector<String> componentsSeparatedByString(const String& sep) const;
    std::vector<String> componentsSeparatedByCharactersInSet(const CharacterSet& set) const;
    static String componentsJoinedByString(const std::vector<String>& parts, const String& sep);

    // Case mapping through ICU (root locale, full Unicode rules).
    String lowercaseString() const;
    String uppercaseString() const;
    String capitalizedString() const;
    // Unicode normalisation through ICU.
    String precomposedStringWithCanonicalMapping() const;  // NFC
    String decomposedStringWithCanonicalMapping() const;   // NFD

    // The platform's reading of a text as a number or a boolean: leading
    // whitespace skipped, optional sign, digits as far as they go, 0 when none;
    // integer readings saturate at the type's limits.
    int intValue() const;
    long long integerValue() const;
    long long longLongValue() const;
    double doubleValue() const;
    float floatValue() const;
    // "Y", "y", "T", "t" or a digit 1-9 after optional whitespace, sign and zeros.
    bool boolValue() const;

    // File path helpers.
    String lastPathComponent() const;
    String pathExtension() const;
    String stringByDeletingLastPathComponent() const;
    String stringByDeletingPathExtension() const;
    String stringByAppendingPathComponent(const String& c) const;
    String stringByAppendingPathExtension(const String& ext) const;
    std::vector<String> pathComponents() const;

    std::size_t hash() const;

    String& operator+=(const String& o);
    friend String operator+(const String& a, const String& b);
    // Equality: same nil-ness and same text.
    friend bool operator==(const String& a, const String& b) { return a.nil_ == b.nil_ && a.s_ == b.s_; }
    friend bool operator==(const String& a, const char* b) { return b ? (!a.nil_ && a.s_ == b) : a.nil_; }
    friend std::strong_ordering operator<=>(const String& a, const String& b) { return a.s_ <=> b.s_; }
    friend std::ostream& operator<<(std::ostream& os, const String& s);

private:
    std::string s_;
    bool nil_ = true;
};

// UTF conversions that never fail: invalid sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view s);
std::string utf16ToUtf8(std::u16string_view s);

}  // namespace px

template <>
struct std::hash<px::String> {
    std::size_t operator()(const px::String& s) const noexcept { return s.hash(); }
};
