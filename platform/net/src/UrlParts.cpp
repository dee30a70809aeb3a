#include "UrlParts.h"

#include <cctype>

namespace px::net::detail {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool iequals(const std::string& a, const std::string& b) { return a.size() == b.size() && lower(a) == lower(b); }

std::string schemeOf(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!(std::isalnum(c) || c == '+' || c == '-' || c == '.')) return {};
    }
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return {};
    return lower(url.substr(0, colon));
}

std::string hostOf(const std::string& url) {
    std::size_t p = url.find("://");
    if (p == std::string::npos) return {};
    p += 3;
    std::size_t end = url.find_first_of("/?#", p);
    std::string authority = url.substr(p, end == std::string::npos ? std::string::npos : end - p);
    std::size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    if (!authority.empty() && authority[0] == '[') {
        std::size_t close = authority.find(']');
        return lower(authority.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    }
    std::size_t colon = authority.find(':');
    return lower(authority.substr(0, colon));
}

}  // namespace px::net::detail
