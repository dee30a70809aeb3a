/*
 * Encodes bytes as Base64 text, answering nil data with an empty text too.
 */
#include "commonlogic/Utils/Base64/QXWTBase64.h"

#include <px/base/Base64.h>

namespace qxw {

px::String QXWTBase64Data(const px::Data& data) {
    if (data.isNil() || data.length() == 0) return px::String::empty();
    return px::Base64::encode(data);
}

}  // namespace qxw
