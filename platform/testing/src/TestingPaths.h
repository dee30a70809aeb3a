#pragma once
#include <string>

#include <px/base/String.h>

namespace px::testing::detail {

// A folder name for an app: its bundle identifier when that is a plain name,
// else "app".
std::string folderNameFor(const String& bundleIdentifier);
// A new private folder under the system's temporary folder.
std::string makeTemporaryRoot();

}  // namespace px::testing::detail
