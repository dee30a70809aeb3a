#include <gtest/gtest.h>

#include "commonlogic/Utils/QXWalletTextField+StringUtilties.h"

using px::Range;
using px::String;
using qxw::QXWalletTextFieldStringUtilties;

namespace {

using F = QXWalletTextFieldStringUtilties;

// Types the characters one at a time at the end of the field, as a user would.
template <class Format>
String typeInto(String field, const std::string& typed, Format format) {
    for (char c : typed) field = format(field, Range(field.length(), 0), String(std::string(1, c)));
    return field;
}

TEST(QXWalletTextFieldFormatting, PhoneNumbersGroupThreeFourFour) {
    auto phone = [](const String& t, Range r, const String& s) {
        return F::formatPhoneNumberByChangeCharactersInTextRangeReplacementString(t, r, s);
    };
    EXPECT_EQ(phone("", Range(0, 0), "8613812345678"), "138 1234 5678");
    EXPECT_EQ(typeInto("", "138123456789", phone), "138 1234 5678");
    EXPECT_EQ(typeInto("", "13812345", phone), "138 1234 5");
    EXPECT_EQ(phone("138", Range(3, 0), "a4"), "138 4");
    // Deleting the last digit of a group takes its space away too.
    EXPECT_EQ(phone("138 4", Range(4, 1), ""), "138");
}

TEST(QXWalletTextFieldFormatting, CardNumbersGroupInFoursWithoutATrailingSpace) {
    auto card = [](const String& t, Range r, const String& s) {
        return F::formatCardNumberByChangeCharactersInTextRangeReplacementStringMaxLength(t, r, s, 19);
    };
    EXPECT_EQ(typeInto("", "6222020000001234", card), "6222 0200 0000 1234");
    EXPECT_EQ(typeInto("", "62220200000012345678", card), "6222 0200 0000 1234 567");
    EXPECT_EQ(card("", Range(0, 0), "6222-0200 x"), "6222 0200");
}

TEST(QXWalletTextFieldFormatting, SmsCodesAndCvvKeepTheirLength) {
    EXPECT_EQ(
        F::formatSMSCodeByChangeCharactersInTextRangeReplacementStringTypeMaxLength("12345", Range(5, 0), "a6", 0, 6),
        "123456");
    EXPECT_EQ(
        F::formatSMSCodeByChangeCharactersInTextRangeReplacementStringTypeMaxLength("123456", Range(6, 0), "7", 0, 6),
        "123456");
    EXPECT_EQ(
        F::formatSMSCodeByChangeCharactersInTextRangeReplacementStringTypeMaxLength("", Range(0, 0), "a b1", 1, 6),
        "ab1");
    EXPECT_EQ(F::formatCVVByChangeCharactersInTextRangeReplacementStringMaxLength("12", Range(2, 0), "3x4", 3), "123");
}

TEST(QXWalletTextFieldFormatting, ExpiryDatesTakeAMonthThenASlash) {
    auto date = [](const String& t, Range r, const String& s) {
        return F::formatIndateByChangeCharactersInTextRangeReplacementString(t, r, s);
    };
    EXPECT_EQ(typeInto("", "1", date), "1");
    EXPECT_EQ(typeInto("", "12", date), "12/");
    EXPECT_EQ(typeInto("", "1228", date), "12/28");
    EXPECT_EQ(typeInto("", "12289", date), "12/28");
    EXPECT_EQ(date("", Range(0, 0), "3"), "");      // refused: the text stays as it was
    EXPECT_EQ(date("1", Range(1, 0), "3"), "1");    // month 13 refused
    EXPECT_EQ(date("0", Range(1, 0), "0"), "0");    // month 00 refused
    EXPECT_EQ(date("12/", Range(2, 1), ""), "12");  // deleting over the slash
    EXPECT_EQ(date("1", Range(0, 1), ""), "");
}

TEST(QXWalletTextFieldFormatting, IdentityNumbersTakeDigitsAndXUpToEighteen) {
    auto id = [](const String& t, Range r, const String& s) {
        return F::formatIdentityCardByChangeCharactersInTextRangeReplacementString(t, r, s);
    };
    EXPECT_EQ(typeInto("", "11010519491231002x", id), "11010519491231002x");
    EXPECT_EQ(id("1", Range(1, 0), "aXb"), "1X");
    EXPECT_EQ(typeInto("", "1101051949123100211", id), "110105194912310021");
}

TEST(QXWalletTextFieldFormatting, AmountsKeepOnePointAndTwoDecimals) {
    auto money = [](const String& t, Range r, const String& s) {
        return F::formatMoneyByChangeCharactersInTextRangeReplacementStringMaxLength(t, r, s, 10);
    };
    EXPECT_EQ(money("", Range(0, 0), "."), "0.");
    EXPECT_EQ(typeInto("", ".5", money), "0.5");
    EXPECT_EQ(typeInto("", "1.234", money), "1.23");
    EXPECT_EQ(money("1.2", Range(3, 0), ".3"), "1.23");
    EXPECT_EQ(money("1.2", Range(1, 0), ".3"), "1.32");
    EXPECT_EQ(typeInto("", "007", money), "007");
    EXPECT_EQ(typeInto("", "12345678901", money), "1234567890");
    EXPECT_EQ(money("5", Range(1, 0), "a,"), "5");
}

TEST(QXWalletTextFieldFormatting, FiltersKeepTheirSetAndTheBackspace) {
    const String withBackspace = String(std::u16string(u"a1\bX.z"));
    EXPECT_EQ(F::filterNumber(withBackspace), String(std::u16string(u"1\b")));
    EXPECT_EQ(F::filterNumber_X(withBackspace), String(std::u16string(u"1\bX")));
    EXPECT_EQ(F::filterDecimal(withBackspace), String(std::u16string(u"1\b.")));
    EXPECT_EQ(F::filterLetter(withBackspace), String(std::u16string(u"a\bXz")));
    EXPECT_EQ(F::filterAlphanumeric(withBackspace), String(std::u16string(u"a1\bXz")));
    EXPECT_EQ(F::filterNumber(String()), "");
    EXPECT_EQ(F::filterNumber("１２3"), "3");  // full-width digits are not digits here
}

}  // namespace
