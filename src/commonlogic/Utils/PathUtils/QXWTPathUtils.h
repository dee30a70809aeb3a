#pragma once
#include <px/base/String.h>

namespace qxw {

inline constexpr const char* kQXWTFileCacheDirectoryName = "file_cache_for_wallet";

// The Documents folder of the app.
px::String QXWTDocumentsPath();
// Documents/file_cache_for_wallet, made (with missing folders) when it does not exist.
px::String QXWTFileCacheDirectoryPath();
// A file of that folder; nil for a name that contains "/" or "..".
px::String QXWTCacheFilePathByName(const px::String& name);
// Makes the folder (with intermediate folders) when nothing exists at the path.
void QXWTEnsureDirectoryExist(const px::String& path);
// Makes an empty file when nothing exists at the path.
void QXWTEnsureFileExist(const px::String& path);

}  // namespace qxw
