/*
 * Marks files and folders with a one-byte extended attribute and reads that mark back. The
 * Documents helper only resolves the folder and hands it to the general marking function.
 */
#include "commonlogic/Utils/NSFileManager+DoNotBackup.h"

#include <sys/xattr.h>

#include <px/storage/FileManager.h>

namespace qxw::DoNotBackup {

namespace {
// The mark is an extended attribute of the item.
constexpr const char* kExcludedFromBackupAttribute = "user.qxwallet.excluded-from-backup";
}  // namespace

bool skipDocumentDirectoryBackupToiCloud() {
    const px::String documents = px::storage::FileManager::documentsPath();
    if (documents.isNil()) return false;
    return addSkipBackupAttributeToItemAtURL(px::URL::fileURLWithPath(documents, true));
}

bool addSkipBackupAttributeToItemAtURL(const px::URLRef& url) {
    if (!url) return false;
    const px::String path = url->path();
    if (path.isEmpty() || !px::storage::FileManager::defaultManager()->fileExistsAtPath(path)) return false;
    // Flags of 0 let the call create the attribute or replace it, so marking an item twice
    // succeeds both times.
    return ::setxattr(path.c_str(), kExcludedFromBackupAttribute, "1", 1, 0) == 0;
}

bool isExcludedFromBackup(const px::String& path) {
    if (path.isEmpty()) return false;
    char value = 0;
    // The mark counts only if it is exactly one byte holding '1'; a missing attribute or a longer
    // value makes getxattr return -1.
    return ::getxattr(path.c_str(), kExcludedFromBackupAttribute, &value, 1) == 1 && value == '1';
}

}  // namespace qxw::DoNotBackup
