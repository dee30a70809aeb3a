#include "foundation/Utils/QXWalletFileNames.h"

namespace qxw::QXWalletFileNames {

bool isSafeFileName(const px::String& name) {
    // "." names the folder itself.
    if (name.isNil() || name.isEmpty() || name == ".") return false;
    const std::string& s = name.utf8();
    return s.find('/') == std::string::npos && s.find("..") == std::string::npos && s.find('\0') == std::string::npos;
}

}  // namespace qxw::QXWalletFileNames
