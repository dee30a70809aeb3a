#pragma once
#include <cstddef>
#include <string>

#include <px/base/String.h>
#include <px/base/Value.h>

// File helpers shared by the system target's sources.
namespace px::system::detail {

// Fills `out` from the kernel's random source; throws px::Exception on failure.
void randomBytes(void* out, std::size_t n);
// A new, empty, private (0700) folder under the system's temporary folder.
std::string makeTemporaryDirectory(const std::string& prefix);
// The whole file ("" when missing or unreadable). For small files only.
std::string readSmallFile(const std::string& path);
// Creates `path` with `contents` and `mode` unless it exists already; either
// way answers what the file holds afterwards. Safe against a concurrent writer:
// the file appears complete or not at all.
std::string writeFileOnce(const std::string& path, const std::string& contents, unsigned mode);
// The dictionary in a property-list file (XML or binary); empty when the file
// is missing. Throws px::Exception when it is unreadable, malformed or not a
// dictionary.
Dictionary readPropertyListDictionary(const String& path);

}  // namespace px::system::detail
