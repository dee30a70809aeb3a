#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include <px/base/Data.h>
#include <px/base/String.h>

namespace px {

// Text encodings by the platform's numbers, so code can pass the numbers it has
// (including the converted Core Foundation values for the Chinese encodings).
enum class StringEncoding : uint32_t {
    ASCII = 1,
    UTF8 = 4,
    ISOLatin1 = 5,
    Unicode = 10,  // UTF-16 with a byte-order mark
    UTF16BE = 0x90000100,
    UTF16LE = 0x94000100,
    GB18030 = 0x80000632,   // kCFStringEncodingGB_18030_2000, converted
    HZGB2312 = 0x80000A05,  // kCFStringEncodingHZ_GB_2312, converted
};
using Encoding = StringEncoding;

// Core Foundation encoding numbers and their conversion to the numbers above.
inline constexpr uint32_t kCFStringEncodingGB_18030_2000 = 0x0632;
inline constexpr uint32_t kCFStringEncodingHZ_GB_2312 = 0x0A05;
constexpr uint32_t CFStringConvertEncodingToNSStringEncoding(uint32_t cf) { return 0x80000000u | cf; }

// The encoding with the given platform number, or nothing for an unknown number.
std::optional<StringEncoding> encodingFromNumber(uint32_t number);
// A short readable name ("UTF-8", "GB18030", "HZ-GB-2312", ...).
const char* encodingName(StringEncoding e);

// The text's bytes in the encoding. Nil for a nil text, and nil when a character
// cannot be represented (never a substitute). Unicode gives FF FE and little-endian units.
Data encode(const String& text, StringEncoding e);

// The text held by the bytes. Nil for nil data and for any byte sequence that is
// not valid in the encoding (strict: never substitution characters), so a caller
// can try one encoding after another. Unicode reads a byte-order mark when present
// (big-endian without one); UTF-16 input of odd length is invalid.
String decode(const Data& bytes, StringEncoding e);
String decode(const void* bytes, std::size_t length, StringEncoding e);

// True when the text can be encoded in the encoding without loss.
bool canBeConvertedToEncoding(const String& text, StringEncoding e);

}  // namespace px
