#pragma once
#include <px/base/String.h>

namespace qxw::QXWalletFileNames {

// Whether a file name chosen by a caller may be used inside an SDK folder: not nil, not empty,
// not ".", and holding neither "/" nor "..".
bool isSafeFileName(const px::String& name);

}  // namespace qxw::QXWalletFileNames
