// Text encodings over ICU converters, strict in both directions: a byte sequence
// that is not valid in the encoding, or a character it cannot hold, is an error.
#include <px/base/Encoding.h>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

#include <memory>
#include <string>

namespace px {

namespace {

// Converter names for ICU, not for display; encodingName() has those. The name for Unicode serves
// decode() when no byte-order mark is found, as encode() handles that case separately.
const char* icuName(StringEncoding e) {
    switch (e) {
    case StringEncoding::ASCII:
        return "US-ASCII";
    case StringEncoding::UTF8:
        return "UTF-8";
    case StringEncoding::ISOLatin1:
        return "ISO-8859-1";
    case StringEncoding::Unicode:
        return "UTF-16BE";  // after the byte-order mark
    case StringEncoding::UTF16BE:
        return "UTF-16BE";
    case StringEncoding::UTF16LE:
        return "UTF-16LE";
    case StringEncoding::GB18030:
        return "GB18030";
    case StringEncoding::HZGB2312:
        return "HZ";
    }
    return nullptr;
}

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openStrict(const char* name) {
    UErrorCode err = U_ZERO_ERROR;
    Converter c(ucnv_open(name, &err));
    if (U_FAILURE(err)) return nullptr;
    // By default ICU replaces what it can't convert with a substitute character and carries on.
    // The STOP callbacks turn that into an error in both directions, which the strictness of all
    // conversions here rests on.
    ucnv_setToUCallBack(c.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    ucnv_setFromUCallBack(c.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    if (U_FAILURE(err)) return nullptr;
    return c;
}

// The text as UTF-16, failing on text that is not valid UTF-8 inside.
bool strictUtf16(const std::string& s, std::u16string& out) {
    UErrorCode err = U_ZERO_ERROR;
    int32_t n = 0;
    // The first call has no buffer and only measures: U_BUFFER_OVERFLOW_ERROR is its normal result
    // and n the length needed. Invalid UTF-8 gives a different error and ends here.
    u_strFromUTF8(nullptr, 0, &n, s.data(), int32_t(s.size()), &err);
    if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) return false;
    out.assign(std::size_t(n), u'\0');
    err = U_ZERO_ERROR;
    u_strFromUTF8(reinterpret_cast<UChar*>(out.data()), n, &n, s.data(), int32_t(s.size()), &err);
    // The buffer holds exactly n units with no room for a terminator, so the "not terminated"
    // warning is expected.
    return U_SUCCESS(err) || err == U_STRING_NOT_TERMINATED_WARNING;
}

bool validUtf8(const std::string& s) {
    std::u16string ignored;
    return strictUtf16(s, ignored);
}

// Bytes to text in two stages: the converter produces UTF-16, then that is checked and written as
// UTF-8. Any failure gives String(), while zero bytes give the empty string.
String decodeWith(const char* name, const char* p, std::size_t n) {
    if (n == 0) return String::empty();
    Converter c = openStrict(name);
    if (!c) return String();
    std::u16string out(n * 2 + 16, u'\0');
    UChar* target = reinterpret_cast<UChar*>(out.data());
    const char* source = p;
    UErrorCode err = U_ZERO_ERROR;
    for (;;) {
        UChar* limit = reinterpret_cast<UChar*>(out.data()) + out.size();
        // The flush argument is true because all input is present, so a character cut short at the
        // end is an error instead of being kept for a next call.
        ucnv_toUnicode(c.get(), &target, limit, &source, p + n, nullptr, true, &err);
        if (err != U_BUFFER_OVERFLOW_ERROR) break;
        // The resize may move the buffer, so the position is saved as an offset and the pointer
        // rebuilt from it. source has already advanced, and the next round goes on from there.
        std::size_t used = std::size_t(target - reinterpret_cast<UChar*>(out.data()));
        out.resize(out.size() * 2);
        target = reinterpret_cast<UChar*>(out.data()) + used;
        err = U_ZERO_ERROR;
    }
    if (U_FAILURE(err)) return String();
    out.resize(std::size_t(target - reinterpret_cast<UChar*>(out.data())));
    // The units must form valid UTF-16 (no lone surrogates) to become a text.
    std::string utf8;
    UErrorCode e2 = U_ZERO_ERROR;
    int32_t len = 0;
    // Same measure-then-fill pattern as in strictUtf16(); a lone surrogate makes the measuring
    // call fail.
    u_strToUTF8(nullptr, 0, &len, reinterpret_cast<const UChar*>(out.data()), int32_t(out.size()), &e2);
    if (e2 != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(e2)) return String();
    utf8.assign(std::size_t(len), '\0');
    e2 = U_ZERO_ERROR;
    u_strToUTF8(utf8.data(), len, &len, reinterpret_cast<const UChar*>(out.data()), int32_t(out.size()), &e2);
    if (U_FAILURE(e2) && e2 != U_STRING_NOT_TERMINATED_WARNING) return String();
    return String(std::move(utf8));
}

// The reverse of decodeWith(), with the same growing buffer. A character that the encoding lacks
// gives Data(), never partial output.
Data encodeWith(const char* name, const std::u16string& u) {
    if (u.empty()) return Data::empty();
    Converter c = openStrict(name);
    if (!c) return Data();
    std::vector<uint8_t> out(u.size() * 4 + 16);
    const UChar* source = reinterpret_cast<const UChar*>(u.data());
    const UChar* sourceEnd = source + u.size();
    char* target = reinterpret_cast<char*>(out.data());
    UErrorCode err = U_ZERO_ERROR;
    for (;;) {
        char* limit = reinterpret_cast<char*>(out.data()) + out.size();
        ucnv_fromUnicode(c.get(), &target, limit, &source, sourceEnd, nullptr, true, &err);
        if (err != U_BUFFER_OVERFLOW_ERROR) break;
        std::size_t used = std::size_t(target - reinterpret_cast<char*>(out.data()));
        out.resize(out.size() * 2);
        target = reinterpret_cast<char*>(out.data()) + used;
        err = U_ZERO_ERROR;
    }
    if (U_FAILURE(err)) return Data();
    out.resize(std::size_t(target - reinterpret_cast<char*>(out.data())));
    return Data(std::move(out));
}

// HZ (RFC 1843): ASCII as it is ("~" doubled), runs of GB2312 characters between
// "~{" and "~}" with both bytes lowered to seven bits; always closed at the end.
Data encodeHz(const std::u16string& u) {
    if (u.empty()) return Data::empty();
    Converter gb = openStrict("GB2312");
    if (!gb) return Data();
    std::vector<uint8_t> out;
    bool inGb = false;
    for (std::size_t i = 0; i < u.size(); ++i) {
        char16_t c = u[i];
        if (c < 0x80) {
            // ASCII must lie outside a GB2312 run, where its byte would be read as half of a pair.
            if (inGb) {
                out.push_back('~');
                out.push_back('}');
                inGb = false;
            }
            out.push_back(uint8_t(c));
            if (c == '~') out.push_back('~');
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) return Data();  // nothing outside the BMP is in GB2312
        char buf[8];
        UErrorCode err = U_ZERO_ERROR;
        ucnv_resetFromUnicode(gb.get());
        UChar one = UChar(c);
        int32_t n = ucnv_fromUChars(gb.get(), buf, sizeof buf, &one, 1, &err);
        // A GB2312 character takes exactly two bytes; any other length means that it can't be
        // written as an HZ pair.
        if (U_FAILURE(err) || n != 2) return Data();
        auto b0 = static_cast<unsigned char>(buf[0]), b1 = static_cast<unsigned char>(buf[1]);
        // With both bytes in 0xA1 to 0xFE, subtracting 0x80 lands in 0x21 to 0x7E, which is
        // printable ASCII.
        if (b0 < 0xA1 || b0 > 0xFE || b1 < 0xA1 || b1 > 0xFE) return Data();
        if (!inGb) {
            out.push_back('~');
            out.push_back('{');
            inGb = true;
        }
        // U+554A is B0 A1 in GB2312, lowered to 30 21, so alone it is written as "~{0!~}".
        out.push_back(uint8_t(b0 - 0x80));
        out.push_back(uint8_t(b1 - 0x80));
    }
    if (inGb) {
        out.push_back('~');
        out.push_back('}');
    }
    return Data(std::move(out));
}

}  // namespace

std::optional<StringEncoding> encodingFromNumber(uint32_t number) {
    // The cast alone proves nothing about the number; only listed values are returned. A new
    // encoding must be added here and in both name functions.
    switch (static_cast<StringEncoding>(number)) {
    case StringEncoding::ASCII:
    case StringEncoding::UTF8:
    case StringEncoding::ISOLatin1:
    case StringEncoding::Unicode:
    case StringEncoding::UTF16BE:
    case StringEncoding::UTF16LE:
    case StringEncoding::GB18030:
    case StringEncoding::HZGB2312:
        return static_cast<StringEncoding>(number);
    }
    return std::nullopt;
}

// Names for display. They differ from icuName() for Unicode and HZGB2312, so they must not be used
// to open converters.
const char* encodingName(StringEncoding e) {
    switch (e) {
    case StringEncoding::ASCII:
        return "US-ASCII";
    case StringEncoding::UTF8:
        return "UTF-8";
    case StringEncoding::ISOLatin1:
        return "ISO-8859-1";
    case StringEncoding::Unicode:
        return "UTF-16";
    case StringEncoding::UTF16BE:
        return "UTF-16BE";
    case StringEncoding::UTF16LE:
        return "UTF-16LE";
    case StringEncoding::GB18030:
        return "GB18030";
    case StringEncoding::HZGB2312:
        return "HZ-GB-2312";
    }
    return "unknown";
}

Data encode(const String& text, StringEncoding e) {
    if (text.isNil() || !icuName(e)) return Data();
    // The text is already stored as UTF-8, so it is only checked and its bytes are taken over
    // unchanged.
    if (e == StringEncoding::UTF8) return validUtf8(text.utf8()) ? Data::fromUtf8(text) : Data();
    std::u16string u;
    if (!strictUtf16(text.utf8(), u)) return Data();
    if (e == StringEncoding::Unicode) {
        // Unicode is written in little-endian order behind its mark FF FE: "A" becomes FF FE 41
        // 00.
        Data body = encodeWith("UTF-16LE", u);
        if (body.isNil()) return Data();
        Data out(std::vector<uint8_t>{0xFF, 0xFE});
        out.appendData(body);
        return out;
    }
    if (e == StringEncoding::HZGB2312) return encodeHz(u);
    return encodeWith(icuName(e), u);
}

namespace {

// ICU's HZ decoder drops a character cut short at the end (a lone byte of a GB2312 pair, a
// lone "~") without an error; strict decoding refuses such text.
bool hzComplete(const char* p, std::size_t n) {
    bool gb = false;
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c == '~') {
            if (i + 1 >= n) return false;
            const char d = p[i + 1];
            if (d == '{') gb = true;
            if (d == '}') gb = false;
            i += 2;
        } else if (gb && c > 0x20 && c < 0x7F) {
            if (i + 1 >= n) return false;
            // Skipping both bytes at once matters, as the second may be 0x7E, which would
            // otherwise be taken for the start of an escape.
            i += 2;
        } else {
            ++i;
        }
    }
    return true;
}

}  // namespace

String decode(const void* bytes, std::size_t length, StringEncoding e) {
    const char* name = icuName(e);
    // A null pointer is accepted only together with length 0.
    if (!name || (!bytes && length)) return String();
    const char* p = static_cast<const char*>(bytes);
    if (e == StringEncoding::HZGB2312 && !hzComplete(p, length)) return String();
    if (e == StringEncoding::Unicode || e == StringEncoding::UTF16LE || e == StringEncoding::UTF16BE) {
        // UTF-16 units are two bytes each, so an odd length can't be complete.
        if (length % 2) return String();
    }
    if (e == StringEncoding::Unicode && length >= 2) {
        auto b0 = static_cast<unsigned char>(p[0]), b1 = static_cast<unsigned char>(p[1]);
        // The mark chooses the byte order and is removed: FF FE 41 00 and FE FF 00 41 both give
        // "A". Without one, Unicode is read as big-endian; the two explicit UTF-16 encodings skip
        // this step.
        if (b0 == 0xFF && b1 == 0xFE) return decodeWith("UTF-16LE", p + 2, length - 2);
        if (b0 == 0xFE && b1 == 0xFF) return decodeWith("UTF-16BE", p + 2, length - 2);
    }
    return decodeWith(name, p, length);
}

String decode(const Data& bytes, StringEncoding e) {
    if (bytes.isNil()) return String();
    return decode(bytes.bytes(), bytes.length(), e);
}

// Performs the full conversion and discards the result, so a caller that needs the bytes should
// call encode() and test for nil.
bool canBeConvertedToEncoding(const String& text, StringEncoding e) { return !encode(text, e).isNil(); }

}  // namespace px
