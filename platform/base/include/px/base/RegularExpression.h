#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>

namespace px {

// One match: the whole match at index 0, then one range per capture group
// (NotFound for a group that took no part). Ranges count UTF-16 units.
class TextCheckingResult {
public:
    TextCheckingResult() = default;
    explicit TextCheckingResult(std::vector<Range> ranges) : ranges_(std::move(ranges)) {}
    Range range() const { return ranges_.empty() ? Range(NotFound, 0) : ranges_[0]; }
    std::size_t numberOfRanges() const { return ranges_.size(); }
    Range rangeAtIndex(std::size_t i) const { return i < ranges_.size() ? ranges_[i] : Range(NotFound, 0); }

private:
    std::vector<Range> ranges_;
};

// A compiled ICU regular expression with the platform's options, matching and
// template replacement. Immutable; usable from several threads at once.
class RegularExpression : public Object {
public:
    enum Options : unsigned {
        CaseInsensitive = 1 << 0,
        AllowCommentsAndWhitespace = 1 << 1,
        IgnoreMetacharacters = 1 << 2,
        DotMatchesLineSeparators = 1 << 3,
        AnchorsMatchLines = 1 << 4,
        UseUnixLineSeparators = 1 << 5,
        UseUnicodeWordBoundaries = 1 << 6,
    };

    // Nil for an invalid pattern, with *error (when given) set to a Cocoa error 2048
    // whose userInfo "NSInvalidValue" holds the pattern.
    static std::shared_ptr<RegularExpression> create(const String& pattern, unsigned options = 0,
                                                     ErrorRef* error = nullptr);

    const String& pattern() const { return pattern_; }
    unsigned options() const { return options_; }
    std::size_t numberOfCaptureGroups() const;

    // Searches within range (the whole text when omitted). A range outside the
    // text throws px::Exception ("NSRangeException"). A nil text has no matches.
    std::vector<TextCheckingResult> matchesInString(const String& text) const;
    std::vector<TextCheckingResult> matchesInString(const String& text, Range range) const;
    std::optional<TextCheckingResult> firstMatchInString(const String& text) const;
    std::optional<TextCheckingResult> firstMatchInString(const String& text, Range range) const;
    std::size_t numberOfMatchesInString(const String& text) const;
    std::size_t numberOfMatchesInString(const String& text, Range range) const;
    Range rangeOfFirstMatchInString(const String& text) const;
    Range rangeOfFirstMatchInString(const String& text, Range range) const;

    // Replaces every match with the template: "$0"-"$n" insert groups (as many
    // digits as name an existing group), "\" makes the next character literal.
    String stringByReplacingMatchesInString(const String& text, const String& templ) const;
    String stringByReplacingMatchesInString(const String& text, Range range, const String& templ) const;

    static String escapedPatternForString(const String& s);
    static String escapedTemplateForString(const String& s);

    String className() const override { return "NSRegularExpression"; }
    String description() const override;

    struct Impl;
    ~RegularExpression() override;

protected:
    RegularExpression();
    String pattern_;
    unsigned options_ = 0;
    std::shared_ptr<Impl> impl_;
};

using RegularExpressionRef = std::shared_ptr<RegularExpression>;

// The predicate "SELF MATCHES %@": true when the whole text matches the ICU
// pattern. False for a nil text and for an invalid pattern.
bool matchesRegex(const String& text, const String& pattern);

}  // namespace px
