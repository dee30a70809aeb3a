#pragma once
#include <px/base/String.h>
#include <px/ui/Image.h>

namespace qxw::KIRUBase64Additions {

// Base64 of the image as JPEG: quality 0.9, then 0.1 lower while larger than the target (down to
// 0.1), then once at quality 0; the last data is used whatever its size.
px::String stringByBase64EncodedCompressToTargetSize(const px::ui::ImageRef& image, double targetSize);

}  // namespace qxw::KIRUBase64Additions
