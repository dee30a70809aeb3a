#pragma once
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// Pretty-printed UTF-8 JSON; nil when the value cannot be written as JSON.
px::String QXWTJsonEncoding(const px::Value& object);

}  // namespace qxw
