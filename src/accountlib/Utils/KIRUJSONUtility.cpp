#include "accountlib/Utils/KIRUJSONUtility.h"

#include <px/base/Json.h>

namespace qxw {

px::String KIRUJSONUtility::stringFromJSONObject(const px::Value& object) {
    if (!object.isArray() && !object.isDictionary()) return {};
    if (!px::JSONSerialization::isValidJSONObject(object)) return {};
    return px::JSONSerialization::stringWithJSONObject(object);
}

px::Value KIRUJSONUtility::objectFromJSONString(const px::String& text) {
    if (text.isNil() || text.isEmpty()) return {};
    px::Value v = px::JSONSerialization::JSONObjectWithString(text);
    return v.isNull() ? px::Value() : v;
}

px::Value KIRUJSONUtility::objectFromJSONData(const px::Data& data) {
    if (data.isNil() || data.isEmpty()) return {};
    px::Value v = px::JSONSerialization::JSONObjectWithData(data);
    return v.isNull() ? px::Value() : v;
}

}  // namespace qxw
