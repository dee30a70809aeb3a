/*
 * Computes a field's next text from its current text, the edited range and the typed piece. The
 * formatters filter the typed piece, splice it in through replaced and then cut or regroup the
 * whole result, so separators are rebuilt on each edit rather than patched. The range counts units
 * of the shown text, separators included, and must therefore be applied before any spaces are
 * removed. A refused edit is answered with the old text.
 */
#include "commonlogic/Utils/QXWalletTextField+StringUtilties.h"
#include "foundation/Utils/QXWalletStringAdditions+Checks.h"

#include <string>

namespace qxw {

namespace {

constexpr char16_t kBackspace = 0x08;

bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

using QXWalletStringAdditions::orEmpty;

// The text with the range replaced; a range past the end is clamped to the text.
px::String replaced(const px::String& text, px::Range range, const px::String& replacement) {
    const px::String current = orEmpty(text);
    const px::Index length = current.length();
    const px::Index location = range.location > length ? length : range.location;
    // Compares with the rest of the text instead of adding location and length, a sum that could
    // overflow. For a text of 5 units and the range (4, 10) the count becomes 1.
    const px::Index count = range.length > length - location ? length - location : range.length;
    return current.stringByReplacingCharactersInRange(px::Range(location, count), orEmpty(replacement));
}

px::String withoutSpaces(const px::String& s) { return s.stringByReplacingOccurrencesOfString(" ", ""); }

px::String prefix(const px::String& s, uint64_t count) {
    // The cast happens only when count is below the length, so a very large maxLength is not
    // narrowed.
    return s.length() > count ? s.substringToIndex(static_cast<px::Index>(count)) : s;
}

}  // namespace

px::String QXWalletTextFieldStringUtilties::filterStringWithCharacterSetString(const px::CharacterSet& set,
                                                                               const px::String& string) {
    std::u16string kept;
    // Tests single UTF-16 units: an emoji arrives as two surrogates, and neither is in the ASCII
    // sets used here.
    for (char16_t unit : orEmpty(string).utf16())
        if (unit == kBackspace || set.contains(unit)) kept.push_back(unit);
    return px::String(kept);
}

px::String QXWalletTextFieldStringUtilties::filterNumber(const px::String& string) {
    return filterStringWithCharacterSetString(px::CharacterSet(isDigit), string);
}

px::String QXWalletTextFieldStringUtilties::filterNumber_X(const px::String& string) {
    return filterStringWithCharacterSetString(
        px::CharacterSet([](char32_t c) { return isDigit(c) || c == 'X' || c == 'x'; }), string);
}

px::String QXWalletTextFieldStringUtilties::filterDecimal(const px::String& string) {
    return filterStringWithCharacterSetString(px::CharacterSet([](char32_t c) { return isDigit(c) || c == '.'; }),
                                              string);
}

px::String QXWalletTextFieldStringUtilties::filterLetter(const px::String& string) {
    return filterStringWithCharacterSetString(px::CharacterSet(isLetter), string);
}

px::String QXWalletTextFieldStringUtilties::filterAlphanumeric(const px::String& string) {
    return filterStringWithCharacterSetString(px::CharacterSet([](char32_t c) { return isDigit(c) || isLetter(c); }),
                                              string);
}

px::String QXWalletTextFieldStringUtilties::formatPhoneNumberByChangeCharactersInTextRangeReplacementString(
    const px::String& text, px::Range range, const px::String& string) {
    px::String digits = filterNumber(string);
    // Looks at the typed piece alone: "+86 123 4567 8901" pasted at the start gives "12345678901",
    // while typing 8 and then 6 keeps both, as the 6 arrives at location 1.
    if (range.location == 0 && digits.hasPrefix("86")) digits = digits.substringFromIndex(2);
    px::String result = withoutSpaces(replaced(text, range, digits));
    if (result.length() >= 12) result = result.substringToIndex(11);
    // The cut to 11 comes first, while the text has no spaces. The first space then shifts the
    // rest, so index 8 is three digits, a space and four digits: "12345678901" becomes "123
    // 45678901", then "123 4567 8901".
    if (result.length() >= 4) result = result.substringToIndex(3) + " " + result.substringFromIndex(3);
    if (result.length() >= 9) result = result.substringToIndex(8) + " " + result.substringFromIndex(8);
    return result;
}

px::String QXWalletTextFieldStringUtilties::formatCardNumberByChangeCharactersInTextRangeReplacementStringMaxLength(
    const px::String& text, px::Range range, const px::String& string, uint64_t maxLength) {
    // The cut comes before the grouping, so maxLength does not count the spaces: with 16 the shown
    // text can be 19 units long.
    const px::String digits = prefix(withoutSpaces(replaced(text, range, filterNumber(string))), maxLength);
    px::String grouped = px::String::empty();
    for (px::Index i = 0; i < digits.length(); i += 4) {
        const px::Index count = digits.length() - i < 4 ? digits.length() - i : 4;
        grouped += digits.substringWithRange(px::Range(i, count));
        if (count == 4) grouped += " ";
    }
    // A full last group also gets a space, which the trim takes off: "12345678" is "1234 5678 "
    // before it.
    return grouped.trim();
}

px::String QXWalletTextFieldStringUtilties::formatSMSCodeByChangeCharactersInTextRangeReplacementStringTypeMaxLength(
    const px::String& text, px::Range range, const px::String& string, int64_t type, uint64_t maxLength) {
    // Filters the typed piece only; what the field already holds stays. An insertion into a full
    // field pushes out the tail: with maxLength 6, a 9 typed before "123456" gives "912345".
    const px::String replacement = type == 0 ? filterNumber(string) : withoutSpaces(orEmpty(string));
    return prefix(replaced(text, range, replacement), maxLength);
}

px::String QXWalletTextFieldStringUtilties::formatIndateByChangeCharactersInTextRangeReplacementString(
    const px::String& text, px::Range range, const px::String& string) {
    const px::String typed = filterNumber(string);
    // Filtering the whole result also removes the "/" of the shown text, so the checks below see
    // up to four bare digits, month first.
    px::String digits = filterStringWithCharacterSetString(px::CharacterSet(isDigit), replaced(text, range, typed));
    // The backspace character a filter keeps is no digit of the date.
    digits = digits.stringByReplacingOccurrencesOfString(px::String(std::u16string(1, kBackspace)), "");
    if (digits.length() >= 5) digits = digits.substringToIndex(4);
    if (digits.isEmpty()) return px::String::empty();
    // No month starts with 3 to 9, so such a single digit is refused; 0, 1 and 2 pass and are
    // judged once the second digit is there.
    if (digits.length() == 1) return digits.intValue() >= 3 ? orEmpty(text) : digits;
    const int month = digits.substringToIndex(2).intValue();
    if (month == 0 || month > 12) return orEmpty(text);
    // An edit that brings no digit counts as deleting. Typing 2 after "1" gives "12/", but
    // removing the 4 from "12/34" gives "123" without the slash; adding it back after "12" would
    // stop the user from deleting past it.
    const bool typing =
        typed.stringByReplacingOccurrencesOfString(px::String(std::u16string(1, kBackspace)), "").length() > 0;
    return typing ? digits.substringToIndex(2) + "/" + digits.substringFromIndex(2) : digits;
}

px::String QXWalletTextFieldStringUtilties::formatCVVByChangeCharactersInTextRangeReplacementStringMaxLength(
    const px::String& text, px::Range range, const px::String& string, uint64_t maxLength) {
    return prefix(replaced(text, range, filterNumber(string)), maxLength);
}

px::String QXWalletTextFieldStringUtilties::formatIdentityCardByChangeCharactersInTextRangeReplacementString(
    const px::String& text, px::Range range, const px::String& string) {
    // An "X" is accepted at each position, not just the last; this limits the characters and the
    // length and does not check the number.
    px::String result = replaced(text, range, filterNumber_X(string));
    if (result.length() >= 19) result = result.substringToIndex(18);
    return result;
}

px::String QXWalletTextFieldStringUtilties::formatMoneyByChangeCharactersInTextRangeReplacementStringMaxLength(
    const px::String& text, px::Range range, const px::String& string, uint64_t maxLength) {
    px::String result = replaced(text, range, filterDecimal(string));
    // Splits at the first point and drops later ones: "1.2.3" becomes "1.23" and "12.345" becomes
    // "12.34". Without a point the text goes straight to the length cut.
    const px::Range point = result.rangeOfString(".");
    if (point.found()) {
        px::String integer = result.substringToIndex(point.location);
        // An empty integer part has the value 0 as well, so ".5" becomes "0.5" and "00.5" too.
        if (integer.doubleValue() <= 0) integer = "0";
        px::String fraction =
            result.substringFromIndex(point.location + 1).stringByReplacingOccurrencesOfString(".", "");
        if (fraction.length() >= 3) fraction = fraction.substringToIndex(2);
        result = integer + "." + fraction;
    }
    // The point and decimals count towards maxLength: with 5, "1234.5" is cut to "1234.".
    return prefix(result, maxLength);
}

}  // namespace qxw
