/*
 * Turns hexadecimal colour texts and packed numbers into opaque colours. The text form goes
 * through a local scanner and keeps the low 24 bits; the packed form splits its bits directly.
 */
#include "commonui/Utils/UIColor+CommonUI.h"

#include <cctype>
#include <limits>
#include <string>

namespace qxw::CommonUI {

namespace {
// The platform's hexadecimal scanner over an unsigned 64-bit value.
std::uint64_t scanHexLongLong(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    // The prefix is skipped only when a hex digit follows it; a bare "0x" reads as 0 and stops at
    // the x.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') && i + 2 < s.size() &&
        std::isxdigit(static_cast<unsigned char>(s[i + 2])))
        i += 2;
    std::uint64_t v = 0;
    bool overflow = false;
    for (; i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])); ++i) {
        int d = std::isdigit(static_cast<unsigned char>(s[i]))
                    ? s[i] - '0'
                    : std::tolower(static_cast<unsigned char>(s[i])) - 'a' + 10;
        // If one of the top four bits is set, the next shift would lose it. The flag sticks, so
        // the result is the largest value, whose low 24 bits give white.
        if (v > (std::numeric_limits<std::uint64_t>::max() >> 4)) overflow = true;
        v = (v << 4) | static_cast<std::uint64_t>(d);
    }
    return overflow ? std::numeric_limits<std::uint64_t>::max() : v;
}
}  // namespace

px::ui::ColorRef colorWithStr(const px::String& text) {
    std::string s = text.isNil() ? std::string() : text.str();
    auto hash = s.find('#');
    // Short forms are not expanded: "#fff" becomes 0x000fff, giving red 0, green 15 and blue 255.
    if (hash != std::string::npos) s.replace(hash, 1, "0x");
    std::uint64_t v = scanHexLongLong(s);
    return px::ui::Color::colorWithRedGreenBlueAlpha(((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0,
                                                     (v & 0xFF) / 255.0, 1.0);
}

px::ui::ColorRef colorWithRGB(std::uint32_t rgb) {
    return px::ui::Color::colorWithRedGreenBlueAlpha(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                                                     static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                                                     static_cast<float>(rgb & 0xFF) / 255.0f, 1.0);
}

}  // namespace qxw::CommonUI
