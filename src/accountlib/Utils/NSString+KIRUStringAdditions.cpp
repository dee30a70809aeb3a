#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

#include <cstring>

#include <px/base/URL.h>
#include <px/crypto/Digest.h>
#include <px/crypto/Random.h>

namespace qxw::KIRUStringAdditions {

px::String kiru_md5Encrypt(const px::String& s) {
    if (s.isNil()) return {};
    const std::string& u = s.utf8();
    const std::size_t n = std::strlen(u.c_str());
    return px::crypto::md5(px::Data(u.data(), n)).hexString();
}

px::String kiru_urlEncode(const px::String& s) {
    if (s.isNil()) return {};
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.utf8().size() * 3);
    for (unsigned char c : s.utf8()) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out.push_back(char(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return px::String(std::move(out));
}

px::String kiru_reverse(const px::String& s) {
    if (s.isNil()) return {};
    const std::u16string u = s.utf16();
    std::u16string out;
    out.reserve(u.size());
    for (auto it = u.rbegin(); it != u.rend(); ++it) out.push_back(char16_t(*it & 0xFF));
    return px::String(out);
}

px::String kiru_uuid() { return px::crypto::uuidString(); }

px::String kiru_stringByDecodingURLFormat(const px::String& s) {
    if (s.isNil()) return {};
    return px::stringByRemovingPercentEncoding(s.stringByReplacingOccurrencesOfString("+", " "));
}

}  // namespace qxw::KIRUStringAdditions
