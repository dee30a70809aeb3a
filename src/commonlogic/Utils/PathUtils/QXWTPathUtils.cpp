#include "commonlogic/Utils/PathUtils/QXWTPathUtils.h"

#include <px/storage/FileManager.h>

#include "commonlogic/Utils/URLUtils/QXWTURLUtils.h"

namespace qxw {

px::String QXWTDocumentsPath() { return px::storage::FileManager::documentsPath(); }

px::String QXWTFileCacheDirectoryPath() {
    const px::String path = QXWTURLAppendPathComponent(QXWTDocumentsPath(), kQXWTFileCacheDirectoryName);
    QXWTEnsureDirectoryExist(path);
    return path;
}

px::String QXWTCacheFilePathByName(const px::String& name) {
    // A caller's name never leaves the folder.
    if (!name.isNil() && (name.containsString("/") || name.containsString(".."))) return px::String();
    return QXWTURLAppendPathComponent(QXWTFileCacheDirectoryPath(), name);
}

void QXWTEnsureDirectoryExist(const px::String& path) {
    if (path.isNil() || path.isEmpty()) return;
    auto fm = px::storage::FileManager::defaultManager();
    if (!fm->fileExistsAtPath(path)) fm->createDirectoryAtPath(path, true);
}

void QXWTEnsureFileExist(const px::String& path) {
    if (path.isNil() || path.isEmpty()) return;
    auto fm = px::storage::FileManager::defaultManager();
    if (!fm->fileExistsAtPath(path)) fm->createFileAtPath(path, px::Data::fromString(""));
}

}  // namespace qxw
