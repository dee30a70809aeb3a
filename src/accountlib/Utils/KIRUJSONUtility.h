#pragma once
#include <px/base/Data.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// JSON texts of the account library. JSON null reads as absent.
class KIRUJSONUtility {
public:
    // Compact JSON text; nil for a value that is not an array or dictionary of JSON values.
    static px::String stringFromJSONObject(const px::Value& object);
    // The parsed value; nil for nil, empty or malformed input.
    static px::Value objectFromJSONString(const px::String& text);
    static px::Value objectFromJSONData(const px::Data& data);
};

}  // namespace qxw
