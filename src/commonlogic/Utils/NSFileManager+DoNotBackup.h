#pragma once
#include <px/base/URL.h>

namespace qxw::DoNotBackup {

// Marks the app's Documents folder as excluded from the device's backup.
bool skipDocumentDirectoryBackupToiCloud();
// Marks the file or folder at a file URL as excluded from backup; NO when nothing exists there
// or the mark cannot be set.
bool addSkipBackupAttributeToItemAtURL(const px::URLRef& url);
// Whether the item at the path carries the mark.
bool isExcludedFromBackup(const px::String& path);

}  // namespace qxw::DoNotBackup
