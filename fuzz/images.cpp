// Image decoding (PNG and JPEG from the network and the bundle).
#include <cstdint>

#include <px/ui/Image.h>

using namespace px;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    Data bytes(data, size);
    px::ui::decodePNG(bytes);
    px::ui::decodeJPEG(bytes);
    px::ui::Image::imageWithData(bytes);
    return 0;
}
