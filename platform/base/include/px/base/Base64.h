#pragma once
#include <px/base/Data.h>
#include <px/base/String.h>

namespace px {

// Base64 as the platform writes and reads it (RFC 4648 alphabet, "=" padding),
// plus the URL-safe alphabet ("-" and "_").
class Base64 {
public:
    enum EncodingOptions : unsigned {
        LineLength64 = 1 << 0,  // break lines after 64 characters
        LineLength76 = 1 << 1,  // break lines after 76 characters
        EndLineWithCarriageReturn = 1 << 4,
        EndLineWithLineFeed = 1 << 5,  // both or neither (with a line length): CR LF
    };
    enum DecodingOptions : unsigned {
        IgnoreUnknownCharacters = 1 << 0,  // skip characters outside the alphabet
    };

    // Line breaks go between lines, never after the last one. Nil data gives nil.
    static String encode(const Data& data, unsigned options = 0);
    // Strict by default: any character outside the alphabet (line breaks
    // included), a misplaced "=" or a length that is not a multiple of four
    // gives nil. With IgnoreUnknownCharacters unknown characters are skipped and
    // missing padding is tolerated.
    static Data decode(const String& text, unsigned options = 0);
    static Data decode(const Data& ascii, unsigned options = 0);

    // URL-safe alphabet without padding; decoding accepts padding or none.
    static String encodeURLSafe(const Data& data);
    static Data decodeURLSafe(const String& text);
};

}  // namespace px
