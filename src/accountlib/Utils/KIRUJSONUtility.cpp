#include "accountlib/Utils/KIRUJSONUtility.h"

#include <px/base/Json.h>

namespace qxw {

namespace {
px::Value containerOnly(px::Value v) { return (v.isDictionary() || v.isArray()) ? v : px::Value(); }
}  // namespace

px::Value KIRUJSONUtility::objectFromJSONString(const px::Value& text) {
    if (!text.isString() || text.string().isEmpty()) return {};
    return containerOnly(px::JSONSerialization::JSONObjectWithString(text.string()));
}

px::Value KIRUJSONUtility::objectFromJSONData(const px::Value& data) {
    if (!data.isData() || data.data().isEmpty()) return {};
    return containerOnly(px::JSONSerialization::JSONObjectWithData(data.data()));
}

px::String KIRUJSONUtility::stringFromJSONObject(const px::Value& object) {
    if (object.isString()) return object.string();
    if (!object.isArray() && !object.isDictionary()) return {};
    if (!px::JSONSerialization::isValidJSONObject(object)) return {};
    return px::JSONSerialization::stringWithJSONObject(object);
}

px::Data KIRUJSONUtility::dataFromJSONObject(const px::Value& object) {
    if (object.isData()) return object.data();
    if (!object.isArray() && !object.isDictionary()) return {};
    if (!px::JSONSerialization::isValidJSONObject(object)) return {};
    return px::JSONSerialization::dataWithJSONObject(object);
}

px::Data KIRUJSONUtility::dataFromJSONString(const px::Value& text) {
    if (!text.isString()) return {};
    return px::Data::fromUtf8(text.string());
}

px::String KIRUJSONUtility::stringFromJSONData(const px::Value& data) {
    if (!data.isData()) return {};
    return data.data().utf8String();
}

}  // namespace qxw
