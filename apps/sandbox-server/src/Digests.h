#pragma once
#include <string>

namespace px::sandbox {

// MD5 of the bytes as hexadecimal text, lower case and upper case.
std::string md5Hex(const std::string& bytes);
std::string upperMd5(const std::string& bytes);

}  // namespace px::sandbox
