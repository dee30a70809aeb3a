/*
 * Turns bytes into Base64 text and back, in the standard alphabet or in the one with '-' and '_'.
 * The public methods deal with nil input and options, then hand over to one shared encoder and one
 * shared decoder that take the variant as parameters. The decoder answers malformed text with
 * Data(), the same result that nil input gives. No state is kept between calls.
 */
#include <px/base/Base64.h>

#include <string>
#include <string_view>

namespace px {
namespace {

const char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
const char kUrlSafe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Writes straight into a string sized up front: three bytes make four symbols.
std::string encodeWith(const uint8_t* p, std::size_t n, const char* alphabet, bool pad) {
    const std::size_t whole = n / 3, rest = n % 3;
    // A last group of 1 byte needs 2 symbols and one of 2 bytes needs 3, hence rest + 1; padding
    // fills either up to 4. So 4 bytes give 8 characters with padding and 6 without.
    std::string out(whole * 4 + (rest ? (pad ? 4 : rest + 1) : 0), '\0');
    char* o = out.data();
    const uint8_t* end = p + whole * 3;
    for (; p != end; p += 3, o += 4) {
        const uint32_t v = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        o[0] = alphabet[v >> 18];
        o[1] = alphabet[(v >> 12) & 63];
        o[2] = alphabet[(v >> 6) & 63];
        o[3] = alphabet[v & 63];
    }
    if (rest) {
        // Missing low bytes count as zero bits: the single byte 0x4D gives v = 0x4D0000, symbols
        // 19 and 16, so "TQ==".
        const uint32_t v = (uint32_t(p[0]) << 16) | (rest == 2 ? uint32_t(p[1]) << 8 : 0);
        o[0] = alphabet[v >> 18];
        o[1] = alphabet[(v >> 12) & 63];
        if (rest == 2) o[2] = alphabet[(v >> 6) & 63];
        if (pad) {
            if (rest == 1) o[2] = '=';
            o[3] = '=';
        }
    }
    return out;
}

int digit(unsigned char c, bool urlSafe) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == (urlSafe ? '-' : '+')) return 62;
    if (c == (urlSafe ? '_' : '/')) return 63;
    return -1;
}

// strictPadding: the text must be whole quads with "=" only at the very end.
Data decodeWith(std::string_view s, bool urlSafe, bool ignoreUnknown, bool strictPadding) {
    std::vector<uint8_t> out;
    out.reserve(s.size() / 4 * 3);
    // acc holds the bits not yet written out, fewer than 8 after each symbol. For "TQ", 19 and 16
    // make 1232 in 12 bits; 1232 >> 4 is 0x4D, and the 4 bits left are dropped at the end.
    uint32_t acc = 0;
    int bits = 0;
    std::size_t symbols = 0, pads = 0;
    for (unsigned char c : s) {
        if (c == '=') {
            ++pads;
            continue;
        }
        int d = digit(c, urlSafe);
        if (d < 0) {
            if (ignoreUnknown) continue;
            return Data();
        }
        if (pads) return Data();  // data after padding
        ++symbols;
        acc = (acc << 6) | uint32_t(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(uint8_t(acc >> bits));
            acc &= (1u << bits) - 1;
        }
    }
    // One symbol beyond whole quads carries 6 bits, too few for a byte, so this fails even when
    // unknown characters are ignored.
    if (symbols % 4 == 1) return Data();
    std::size_t need = symbols % 4 == 0 ? 0 : 4 - symbols % 4;
    if (pads > 2 || (pads && pads != need)) {
        if (!ignoreUnknown) return Data();
    }
    if (strictPadding && pads != need) return Data();
    return Data(std::move(out));
}

}  // namespace

String Base64::encode(const Data& data, unsigned options) {
    if (data.isNil()) return String();
    std::string flat = encodeWith(data.bytes(), data.length(), kStandard, true);
    std::size_t line = (options & LineLength64) ? 64 : (options & LineLength76) ? 76 : 0;
    if (!line) return String(std::move(flat));
    bool cr = options & EndLineWithCarriageReturn, lf = options & EndLineWithLineFeed;
    // Both flags or neither give CR LF; a single flag gives just that character.
    std::string eol = cr == lf ? "\r\n" : cr ? "\r" : "\n";
    std::string out;
    for (std::size_t i = 0; i < flat.size(); i += line) {
        // The line end precedes each line but the first, so the text never ends with one: 60 bytes
        // make 80 symbols, written as 64, a line end and 16.
        if (i) out += eol;
        out.append(flat, i, line);
    }
    return String(std::move(out));
}

Data Base64::decode(const String& text, unsigned options) {
    if (text.isNil()) return Data();
    bool ignore = options & IgnoreUnknownCharacters;
    return decodeWith(text.utf8(), false, ignore, !ignore);
}

Data Base64::decode(const Data& ascii, unsigned options) {
    if (ascii.isNil()) return Data();
    bool ignore = options & IgnoreUnknownCharacters;
    return decodeWith(std::string_view(reinterpret_cast<const char*>(ascii.bytes()), ascii.length()), false, ignore,
                      !ignore);
}

String Base64::encodeURLSafe(const Data& data) {
    if (data.isNil()) return String();
    return String(encodeWith(data.bytes(), data.length(), kUrlSafe, false));
}

Data Base64::decodeURLSafe(const String& text) {
    if (text.isNil()) return Data();
    // Padding may be missing here, but if present it must complete the last quad.
    return decodeWith(text.utf8(), true, false, false);
}

}  // namespace px
