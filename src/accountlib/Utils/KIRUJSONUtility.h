#pragma once
#include <px/base/Data.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// JSON texts and data of the account library; nothing raises, failures give nil. Only
// dictionaries and arrays are read (JSON null and bare values read as absent).
class KIRUJSONUtility {
public:
    static px::Value objectFromJSONString(const px::Value& text);
    static px::Value objectFromJSONData(const px::Value& data);
    // A text is returned unchanged; a dictionary or array becomes compact JSON text.
    static px::String stringFromJSONObject(const px::Value& object);
    // Data is returned unchanged; other objects become JSON data.
    static px::Data dataFromJSONObject(const px::Value& object);
    static px::Data dataFromJSONString(const px::Value& text);
    static px::String stringFromJSONData(const px::Value& data);
};

}  // namespace qxw
