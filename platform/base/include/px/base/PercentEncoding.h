#pragma once
#include <functional>
#include <string_view>

#include <px/base/String.h>

namespace px {

// The one percent-escaper every encoder of the platform and the SDK uses, each with its own
// allowed set: each character of the bytes (a UTF-8 sequence, else a single byte) that the set
// contains stays; every other byte becomes "%XX" (upper-case hexadecimal). Bytes of another
// encoding (a form's GB18030) are escaped byte by byte against an ASCII set.
String percentEncodeBytes(std::string_view bytes, const CharacterSet& allowed);
// A set of ASCII characters only (nothing at or above 0x80 is in it).
CharacterSet asciiCharacterSet(std::function<bool(unsigned char)> allowed);

}  // namespace px
