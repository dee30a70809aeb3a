#pragma once
#include <cstdint>
#include <px/base/String.h>

namespace qxw::QXWalletPayAmount {

// Amounts are whole cents. A cents text ("1234") as cents; a fractional text is rounded, an
// empty or nil one is 0.
int64_t centsOfText(const px::String& cents);
// A yuan text ("12.5") as cents, exact for decimal texts, rounded half away from zero beyond
// the second decimal; an empty or nil one is 0.
int64_t centsOfYuanText(const px::String& yuan);
// Cents as yuan with two decimals ("12.34"), as "%.2f" of cents / 100 writes it.
px::String yuanTextOfCents(int64_t cents);
// Cents as a decimal text ("1250").
px::String centsText(int64_t cents);

}  // namespace qxw::QXWalletPayAmount
