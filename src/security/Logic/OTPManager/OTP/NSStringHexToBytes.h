#pragma once
#include <px/base/Data.h>
#include <px/base/String.h>

namespace qxw::NSStringHexToBytes {

// The bytes of a hexadecimal text read two characters at a time from the start (each pair's
// leading hexadecimal digits, 0 when it has none; the low byte kept). A trailing single
// character is ignored; a text shorter than two characters gives no bytes.
px::Data HexToBytes(const px::String& text);

}  // namespace qxw::NSStringHexToBytes
