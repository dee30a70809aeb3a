#include "accountlib/Utils/UIImage+KIRUBase64Additions.h"

#include <px/base/Base64.h>

namespace qxw::KIRUBase64Additions {

px::String stringByBase64EncodedCompressToTargetSize(const px::ui::ImageRef& image, double targetSize) {
    if (!image) return {};
    // Qualities in tenths so that the steps are exact.
    int tenths = 9;
    px::Data data = px::ui::imageJPEGRepresentation(image, 0.9);
    while (double(data.length()) > targetSize && tenths > 1) {
        --tenths;
        data = px::ui::imageJPEGRepresentation(image, tenths / 10.0);
    }
    if (double(data.length()) > targetSize) data = px::ui::imageJPEGRepresentation(image, 0.0);
    if (data.isNil()) return {};
    return px::Base64::encode(data);
}

}  // namespace qxw::KIRUBase64Additions
