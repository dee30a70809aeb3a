// Amount texts: whole cents and yuan read and written without losing a cent.
#include <gtest/gtest.h>

#include "safepay/Utils/Public/QXWalletPayAmount.h"

namespace qxw {
namespace {

TEST(QXWalletPayAmountTest, CentTextsReadBackExactlyWhateverTheirSize) {
    const struct {
        const char* text;
        int64_t cents;
    } rows[] = {
        {"1234", 1234},
        {"-1234", -1234},
        {"+7", 7},
        {" 42 ", 42},
        {"-72211111111144896", -72211111111144896},
        {"999999999999999999", 999999999999999999},
        {"", 0},
    };
    for (const auto& row : rows) EXPECT_EQ(QXWalletPayAmount::centsOfText(row.text), row.cents) << row.text;
    // A yuan text too large for a double's exact cents still writes cents that read back alike.
    const int64_t cents = QXWalletPayAmount::centsOfYuanText("\v-722111111111449");
    EXPECT_EQ(QXWalletPayAmount::centsOfText(QXWalletPayAmount::centsText(cents)), cents);
}

}  // namespace
}  // namespace qxw
