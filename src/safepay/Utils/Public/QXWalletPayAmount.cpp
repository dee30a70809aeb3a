#include "safepay/Utils/Public/QXWalletPayAmount.h"

#include <cinttypes>
#include <cmath>
#include <string>

#include <px/base/Format.h>

namespace qxw::QXWalletPayAmount {

namespace {

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "[+-]digits[.digits]" as cents; false for any other form.
bool parseDecimalYuan(const std::string& text, int64_t& cents) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t dot = text.find('.', i);
    const std::string whole = text.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
    const std::string fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
    if (whole.empty() && fraction.empty()) return false;
    if ((!whole.empty() && !allDigits(whole)) || (!fraction.empty() && !allDigits(fraction))) return false;
    if (whole.size() > 15) return false;
    int64_t value = whole.empty() ? 0 : std::stoll(whole) * 100;
    if (!fraction.empty()) value += (fraction[0] - '0') * 10;
    if (fraction.size() > 1) value += fraction[1] - '0';
    if (fraction.size() > 2 && fraction[2] >= '5') value += 1;
    cents = negative ? -value : value;
    return true;
}

}  // namespace

int64_t centsOfText(const px::String& cents) {
    if (cents.isNil() || cents.isEmpty()) return 0;
    const std::string text = cents.trim().utf8();
    // Whole cents, signed, are read exactly: through a double, large ones would lose their last
    // digits.
    const bool signedText = !text.empty() && (text[0] == '-' || text[0] == '+');
    const std::string digits = signedText ? text.substr(1) : text;
    if (allDigits(digits) && digits.size() <= 18) {
        const int64_t magnitude = std::stoll(digits);
        return signedText && text[0] == '-' ? -magnitude : magnitude;
    }
    return static_cast<int64_t>(std::llround(cents.doubleValue()));
}

int64_t centsOfYuanText(const px::String& yuan) {
    if (yuan.isNil() || yuan.isEmpty()) return 0;
    int64_t cents = 0;
    if (parseDecimalYuan(yuan.trim().utf8(), cents)) return cents;
    return static_cast<int64_t>(std::llround(yuan.doubleValue() * 100.0));
}

px::String yuanTextOfCents(int64_t cents) {
    const bool negative = cents < 0;
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
    return px::format("%s%" PRIu64 ".%02" PRIu64, negative ? "-" : "", magnitude / 100, magnitude % 100);
}

px::String centsText(int64_t cents) { return px::format("%" PRId64, cents); }

}  // namespace qxw::QXWalletPayAmount
