// Base64 decoding in every mode, and encode/decode round trips.
#include <cstdint>
#include <cstdlib>

#include <px/base/Base64.h>

using namespace px;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Data input(data, size);
    // Results are dropped here because arbitrary bytes need not be valid Base64, so these calls
    // only look for crashes.
    Base64::decode(input);
    Base64::decode(input, Base64::IgnoreUnknownCharacters);
    Base64::decodeURLSafe(String(std::string(reinterpret_cast<const char*>(data), size)));
    for (unsigned o :
         {0u, unsigned(Base64::LineLength64), unsigned(Base64::LineLength76 | Base64::EndLineWithLineFeed)}) {
        String s = Base64::encode(input, o);
        // Line breaks lie outside the Base64 alphabet, so wrapped text is decoded leniently; 49
        // input bytes, for example, encode to 68 characters and overrun a 64-character line.
        if (Base64::decode(s, o ? Base64::IgnoreUnknownCharacters : 0) != input) std::abort();
    }
    if (Base64::decodeURLSafe(Base64::encodeURLSafe(input)) != input) std::abort();
    return 0;
}
