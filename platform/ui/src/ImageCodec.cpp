// PNG through libpng's simplified interface, JPEG through libjpeg-turbo.
#include <px/ui/Image.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace px::ui {

namespace {

// 67,108,864 pixels, which at four bytes a pixel is a buffer of 256 MiB.
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

// Both sides are bounded as well as the product: 32768 x 2048 is just allowed, 32768 x 2049 is
// not. The side limit also keeps the later casts to int in range.
bool sizeAllowed(uint64_t w, uint64_t h) { return w > 0 && h > 0 && w <= 32768 && h <= 32768 && w * h <= kMaxPixels; }

// Straight RGBA rows of a bitmap.
std::vector<uint8_t> straightRGBA(const Bitmap& b) {
    std::vector<uint8_t> out(std::size_t(b.width()) * b.height() * 4);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            RGBA8 p = b.pixel(x, y);
            uint8_t* o = &out[(std::size_t(y) * b.width() + x) * 4];
            o[0] = p.r, o[1] = p.g, o[2] = p.b, o[3] = p.a;
        }
    return out;
}

// mgr has to stay the first member: the library hands back a pointer to it, and jpegErrorExit
// casts that pointer to the whole struct to reach jump.
struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

// The library does not expect error_exit to return, so this jumps back to the setjmp in jpegDecode
// or jpegEncode, which then yields 1 and takes its cleanup branch.
void jpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegError*>(cinfo->err);
    std::longjmp(err->jump, 1);
}

// Counts warnings (as the library's own handler does) without printing them.
void jpegSilence(j_common_ptr cinfo, int level) {
    // Negative levels are warnings, the rest are trace messages. jpegDecode reads this count at
    // the end to reject damaged input, so dropping the increment would let padded images through.
    if (level < 0) cinfo->err->num_warnings++;
}
void jpegNoOutput(j_common_ptr) {}

// Decodes into rgb (3 bytes a pixel); false on any error. Only plain data
// lives in this frame across the jump.
bool jpegDecode(const uint8_t* bytes, std::size_t n, std::vector<uint8_t>& rgb, unsigned& width, unsigned& height) {
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    err.mgr.output_message = jpegNoOutput;
    // Set before the first library call that may fail, as the error handler needs a valid place to
    // jump to. It yields 0 on this first pass.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes, static_cast<unsigned long>(n));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Has to sit between reading the header, which fills in a default, and starting the decoder,
    // which acts on it. Grey files are expanded to three components; a CMYK file cannot be
    // converted this way and ends in the error branch.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // Tested before rgb is sized from these numbers. The row offsets below rely on exactly three
    // bytes a pixel.
    if (!sizeAllowed(cinfo.output_width, cinfo.output_height) || cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    width = cinfo.output_width;
    height = cinfo.output_height;
    // The vector belongs to the caller, so a jump out of the loop below skips no destructor here.
    // After a failure it may hold a partly filled image, so the caller must go by the return
    // value.
    rgb.resize(std::size_t(width) * height * 3);
    // jpeg_read_scanlines advances output_scanline itself, which both ends the loop and selects
    // the next row.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &rgb[std::size_t(cinfo.output_scanline) * width * 3];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    // Warnings mean damaged data (a cut-off file is padded silently): no image.
    bool clean = err.mgr.num_warnings == 0;
    jpeg_destroy_decompress(&cinfo);
    return clean;
}

// Expects rgb to hold width * height * 3 bytes with no padding between rows. The caller passes in
// a null pointer and a zero size, so the library allocates the output; after success the caller
// releases it with free.
bool jpegEncode(const std::vector<uint8_t>& rgb, unsigned width, unsigned height, int quality, unsigned char** out,
                unsigned long* outSize) {
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegSilence;
    err.mgr.output_message = jpegNoOutput;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults are derived from the input colour space, so they come after the fields above;
    // they also reset the quality, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The library's row type is not const, but the compressor just reads the pixels.
        JSAMPROW row = const_cast<JSAMPROW>(&rgb[std::size_t(cinfo.next_scanline) * width * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

BitmapRef decodePNG(const Data& data) {
    if (data.isNil() || data.isEmpty()) return nullptr;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, data.bytes(), data.length())) return nullptr;
    if (!sizeAllowed(img.width, img.height)) {
        png_image_free(&img);
        return nullptr;
    }
    // Set after the header is read and before the buffer is sized, since PNG_IMAGE_SIZE depends on
    // it. The library converts palette, grey and opaque files to these four channels.
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, buf.data(), 0, nullptr)) {
        png_image_free(&img);
        return nullptr;
    }
    auto bmp = Bitmap::create(int(img.width), int(img.height));
    if (!bmp) return nullptr;
    // Premultiplied in one pass over the rows, rounded as Bitmap::setPixel rounds.
    uint8_t* out = bmp->mutableData();
    const std::size_t n = std::size_t(bmp->width()) * std::size_t(bmp->height()) * 4;
    // Adding 127 before the division rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255
    // = 100. Alpha 255 leaves a colour unchanged and alpha 0 turns it to zero.
    for (std::size_t i = 0; i < n; i += 4) {
        const unsigned a = buf[i + 3];
        out[i] = uint8_t((buf[i] * a + 127) / 255);
        out[i + 1] = uint8_t((buf[i + 1] * a + 127) / 255);
        out[i + 2] = uint8_t((buf[i + 2] * a + 127) / 255);
        out[i + 3] = uint8_t(a);
    }
    return bmp;
}

BitmapRef decodeJPEG(const Data& data) {
    if (data.isNil() || data.isEmpty()) return nullptr;
    std::vector<uint8_t> rgb;
    unsigned w = 0, h = 0;
    if (!jpegDecode(data.bytes(), data.length(), rgb, w, h)) return nullptr;
    auto bmp = Bitmap::create(int(w), int(h));
    if (!bmp) return nullptr;
    // JPEG carries no alpha, and at alpha 255 straight and premultiplied values are the same, so
    // the bytes go in without scaling.
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x) {
            const uint8_t* p = &rgb[(std::size_t(y) * w + x) * 3];
            bmp->setPremultipliedPixel(int(x), int(y), {p[0], p[1], p[2], 255});
        }
    return bmp;
}

Data imagePNGRepresentation(const ImageRef& image) {
    if (!image || !image->CGImage()) return Data();
    const Bitmap& b = *image->CGImage();
    std::vector<uint8_t> rgba = straightRGBA(b);
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(b.width());
    img.height = png_uint_32(b.height());
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this call just computes the encoded size; the second call does the
    // writing.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, rgba.data(), 0, nullptr)) return Data();
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr)) return Data();
    // The second call stores the number of bytes it wrote in size, so the buffer is cut to that.
    out.resize(size);
    return Data(std::move(out));
}

Data imageJPEGRepresentation(const ImageRef& image, double quality) {
    if (!image || !image->CGImage()) return Data();
    const Bitmap& b = *image->CGImage();
    std::vector<uint8_t> rgb(std::size_t(b.width()) * b.height() * 3);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            // A half transparent pure red, alpha 128, is therefore written as red 128.
            RGBA8 p = b.premultipliedPixel(x, y);  // over black
            uint8_t* o = &rgb[(std::size_t(y) * b.width() + x) * 3];
            o[0] = p.r, o[1] = p.g, o[2] = p.b;
        }
    // Out of range qualities are clamped first, then mapped to the library's 0 to 100 scale: 0.756
    // becomes 76 and 1.7 becomes 100.
    int q = int(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    bool ok = jpegEncode(rgb, unsigned(b.width()), unsigned(b.height()), q, &out, &outSize);
    Data d = ok ? Data(out, outSize) : Data();
    std::free(out);
    return d;
}

}  // namespace px::ui
