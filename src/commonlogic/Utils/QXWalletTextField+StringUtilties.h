#pragma once
#include <cstdint>

#include <px/base/Range.h>
#include <px/base/String.h>

namespace qxw {

// The live formatting of the wallet's input fields (mobile number, card number, SMS code,
// expiry date, CVV, identity-card number, amount). A screen asks one of these, from its
// should-change-characters question, for the field's new text, puts it into the field and
// refuses the platform's own change. Each takes the field's text, the range being replaced
// (UTF-16 units) and the replacement; none keeps state or fails.
//
// The wallet text field class of the UI kit takes these as its own class operations by deriving
// from this (it adds no fields).
class QXWalletTextFieldStringUtilties {
public:
    // "XXX XXXX XXXX": digits only, a leading "86" of a number pasted at the start dropped, at most 11.
    static px::String formatPhoneNumberByChangeCharactersInTextRangeReplacementString(const px::String& text,
                                                                                      px::Range range,
                                                                                      const px::String& string);
    // Groups of four digits separated by single spaces, at most maxLength digits.
    static px::String formatCardNumberByChangeCharactersInTextRangeReplacementStringMaxLength(const px::String& text,
                                                                                              px::Range range,
                                                                                              const px::String& string,
                                                                                              uint64_t maxLength);
    // Type 0: digits only; any other type: the replacement without spaces. At most maxLength.
    static px::String formatSMSCodeByChangeCharactersInTextRangeReplacementStringTypeMaxLength(
        const px::String& text, px::Range range, const px::String& string, int64_t type, uint64_t maxLength);
    // "MM/YY" while typing, the digits alone while deleting; a month that cannot be is refused
    // (the text answered unchanged).
    static px::String formatIndateByChangeCharactersInTextRangeReplacementString(const px::String& text,
                                                                                 px::Range range,
                                                                                 const px::String& string);
    // Digits only, at most maxLength.
    static px::String formatCVVByChangeCharactersInTextRangeReplacementStringMaxLength(const px::String& text,
                                                                                       px::Range range,
                                                                                       const px::String& string,
                                                                                       uint64_t maxLength);
    // Digits, "X" and "x", at most 18.
    static px::String formatIdentityCardByChangeCharactersInTextRangeReplacementString(const px::String& text,
                                                                                       px::Range range,
                                                                                       const px::String& string);
    // Digits and one point with at most two decimals; an integer part of 0 or less reads "0".
    // At most maxLength characters.
    static px::String formatMoneyByChangeCharactersInTextRangeReplacementStringMaxLength(const px::String& text,
                                                                                         px::Range range,
                                                                                         const px::String& string,
                                                                                         uint64_t maxLength);

    // Each keeps, in order, the UTF-16 units of the text that are in its set (every set also
    // holds the backspace character U+0008).
    static px::String filterNumber(const px::String& string);
    static px::String filterNumber_X(const px::String& string);
    static px::String filterDecimal(const px::String& string);
    static px::String filterLetter(const px::String& string);
    static px::String filterAlphanumeric(const px::String& string);
    static px::String filterStringWithCharacterSetString(const px::CharacterSet& set, const px::String& string);
};

}  // namespace qxw
