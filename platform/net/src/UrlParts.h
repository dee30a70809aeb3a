#pragma once
#include <string>

#include <px/base/String.h>

namespace px::net::detail {

// The lower-case scheme of a URL text ("" when it has none).
std::string schemeOf(const std::string& url);
// The lower-case host of an absolute URL text, without port or brackets ("" when none).
std::string hostOf(const std::string& url);
bool iequals(const std::string& a, const std::string& b);
std::string lower(std::string s);

}  // namespace px::net::detail
