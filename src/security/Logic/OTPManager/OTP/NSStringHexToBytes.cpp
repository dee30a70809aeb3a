/*
 * Turns hexadecimal text of either case into bytes, with hexDigit valuing one character at a time
 * and HexToBytes joining two per byte.
 */
#include "security/Logic/OTPManager/OTP/NSStringHexToBytes.h"

namespace qxw::NSStringHexToBytes {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

px::Data HexToBytes(const px::String& text) {
    px::Data out = px::Data::empty();
    const std::string& s = text.utf8();
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        unsigned value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const int d = hexDigit(s[k]);
            // Leaves only the inner loop, so later bytes keep their places: "1g" gives 0x01 and
            // "g1" gives 0x00.
            if (d < 0) break;
            value = value * 16 + unsigned(d);
        }
        const uint8_t byte = uint8_t(value & 0xFF);
        out.appendBytes(&byte, 1);
    }
    return out;
}

}  // namespace qxw::NSStringHexToBytes
