#pragma once
#include <px/base/Data.h>
#include <px/base/String.h>

namespace qxw {

// Standard Base64 with padding, no line breaks; "" for empty data.
px::String QXWTBase64Data(const px::Data& data);

}  // namespace qxw
