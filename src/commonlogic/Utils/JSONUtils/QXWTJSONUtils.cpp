/*
 * Writes a value as indented JSON text, leaving all checks to the serializer.
 */
#include "commonlogic/Utils/JSONUtils/QXWTJSONUtils.h"

#include <px/base/Json.h>

namespace qxw {

px::String QXWTJsonEncoding(const px::Value& object) {
    return px::JSONSerialization::stringWithJSONObject(object, px::JSONSerialization::PrettyPrinted);
}

}  // namespace qxw
