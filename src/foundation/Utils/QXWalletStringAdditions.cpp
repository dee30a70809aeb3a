#include "foundation/Utils/QXWalletStringAdditions.h"

namespace qxw::QXWalletStringAdditions {

px::String trim(const px::String& s) {
    if (s.isNil()) return s;
    const std::string& t = s.utf8();
    const auto first = t.find_first_not_of(" \t");
    if (first == std::string::npos) return px::String("");
    const auto last = t.find_last_not_of(" \t");
    return px::String(t.substr(first, last - first + 1));
}

bool containsString(const px::String& s, const px::String& part) {
    if (s.isNil() || part.isNil()) return false;
    return s.utf8().find(part.utf8()) != std::string::npos;
}

bool isStartWithString(const px::String& s, const px::String& prefix) {
    if (s.isNil() || prefix.isNil()) return false;
    return s.utf8().compare(0, prefix.utf8().size(), prefix.utf8()) == 0 && s.utf8().size() >= prefix.utf8().size();
}

px::Dictionary decodeURLParamters(const px::String& s) {
    px::Dictionary out;
    if (s.isNil()) return out;
    std::string query = s.utf8();
    if (auto q = query.find('?'); q != std::string::npos) query = query.substr(q + 1);
    for (const px::String& piece : px::String(query).componentsSeparatedByString("&")) {
        const auto parts = piece.componentsSeparatedByString("=");
        if (parts.size() == 2) out.setObjectForKey(parts[1], parts[0]);
    }
    return out;
}

}  // namespace qxw::QXWalletStringAdditions
