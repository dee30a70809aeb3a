#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

#include <algorithm>
#include <cstring>

#include <px/base/PercentEncoding.h>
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
    // The unreserved characters stay, and the space, which then becomes "+" (a "+" of the text
    // itself is escaped).
    static const px::CharacterSet kAllowed = px::asciiCharacterSet([](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~' || c == ' ';
    });
    std::string out = px::percentEncodeBytes(s.utf8(), kAllowed).utf8();
    std::replace(out.begin(), out.end(), ' ', '+');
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
