#pragma once
#include <px/base/String.h>

// Text additions of the account library. Each answers nil for a nil receiver.
namespace qxw::KIRUStringAdditions {

// MD5 of the UTF-8 bytes (up to the first NUL byte) as 32 lower-case hexadecimal digits.
px::String kiru_md5Encrypt(const px::String& s);
// The UTF-8 bytes with A-Z, a-z, 0-9, "-", ".", "_", "~" kept, space as "+", every other byte as
// "%" and two upper-case hexadecimal digits.
px::String kiru_urlEncode(const px::String& s);
// The characters in reverse order, each written back as an 8-bit character (meant for ASCII).
px::String kiru_reverse(const px::String& s);
// A new random UUID, 36 upper-case characters.
px::String kiru_uuid();
// "+" as space, then percent escapes decoded as UTF-8; nil when an escape is invalid.
px::String kiru_stringByDecodingURLFormat(const px::String& s);

}  // namespace qxw::KIRUStringAdditions
