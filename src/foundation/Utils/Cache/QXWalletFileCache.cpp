/*
 * Keeps named files in one folder per cache name below the system's caches directory. Reads and
 * writes run one after another on a serial queue, while renaming, removing and measuring run on
 * the caller's thread; blocks are called on the main queue. File names pass through
 * fileNameForNameWithExt() before they become paths. Reading or renaming a file refreshes its
 * modification time, and the clean-up after a write uses that time to remove the oldest files
 * first.
 */
#include "foundation/Utils/Cache/QXWalletFileCache.h"

#include <unistd.h>

#include <algorithm>
#include <px/base/Date.h>
#include <px/storage/FileManager.h>
#include <px/system/Session.h>

#include "foundation/Utils/QXWalletFileNames.h"

namespace qxw {

namespace {

using px::storage::FileManager;

px::ErrorRef cacheError(const char* domain, long code, const char* description) {
    return px::Error::withDescription(domain, code, description);
}

// Runs a report on the main queue (nothing without a block).
void reportWrite(const QXWalletFileCache::WriteBlock& block, bool ok, const px::ErrorRef& error,
                 const px::String& path) {
    if (!block) return;
    px::dispatch::Queue::main()->async([block, ok, error, path] { block(ok, error, path); });
}

void reportRead(const QXWalletFileCache::ReadBlock& block, bool ok, const px::Data& data, const px::ErrorRef& error) {
    if (!block) return;
    px::dispatch::Queue::main()->async([block, ok, data, error] { block(ok, data, error); });
}

bool isDirectoryAt(const px::String& path) {
    bool dir = false;
    // False for a missing path as well, so callers need no separate existence test.
    return FileManager::defaultManager()->fileExistsAtPath(path, &dir) && dir;
}

// Every item below `folder`, as paths relative to it (folders included).
void walk(const px::String& folder, const px::String& prefix, std::vector<px::String>& out) {
    auto fm = FileManager::defaultManager();
    for (const px::String& entry : fm->contentsOfDirectoryAtPath(folder)) {
        // The prefix carries the path so far: for a folder "a" holding "b", the first level gives
        // "a" and the nested call, with prefix "a", gives "a/b".
        const px::String rel = prefix.isEmpty() ? entry : prefix.stringByAppendingPathComponent(entry);
        out.push_back(rel);
        const px::String full = folder.stringByAppendingPathComponent(entry);
        if (isDirectoryAt(full)) walk(full, rel, out);
    }
}

uint64_t fileSizeOf(const px::String& path) {
    const px::Dictionary attrs = FileManager::defaultManager()->attributesOfItemAtPath(path);
    const long long size = attrs.objectForKey(px::storage::kFileSize).integerValue();
    // A missing size counts as 0. The sign is tested before the cast because a negative number
    // would become a huge unsigned one.
    return size > 0 ? uint64_t(size) : 0;
}

}  // namespace

std::shared_ptr<QXWalletFileCache> QXWalletFileCache::create() { return createWithName(px::String()); }

std::shared_ptr<QXWalletFileCache> QXWalletFileCache::createWithName(const px::String& name) {
    // A name that isSafeFileName() refuses gives a null pointer, so callers must test the result.
    // Nil is let through and becomes the default name in initWithName().
    if (!name.isNil() && !QXWalletFileNames::isSafeFileName(name)) return nullptr;
    auto cache = std::shared_ptr<QXWalletFileCache>(new QXWalletFileCache());
    cache->initWithName(name);
    return cache;
}

std::shared_ptr<QXWalletFileCache> QXWalletFileCache::sharedCache() {
    return px::system::session().singleton<QXWalletFileCache>();
}

void QXWalletFileCache::initWithName(const px::String& name) {
    name_ = name.isNil() ? px::String(kQXWalletFileCacheDefaultName) : name;
    // The queue belongs to this object: two caches created with the same name share a folder but
    // not an order of work.
    ioQueue_ = px::dispatch::Queue::createSerial("com.tulvan.wallet.ioQueue");
    cachePath_ = cachePathForFileCachedName(name_);
}

px::String QXWalletFileCache::cachePathForFileCachedName(const px::String& name) {
    const px::String path = FileManager::cachesPath()
                                .stringByAppendingPathComponent(kQXWalletFileCacheFolder)
                                .stringByAppendingPathComponent(name);
    createPathIfNecessary(path);
    return path;
}

bool QXWalletFileCache::createPathIfNecessary(const px::String& path) {
    // Nil counts as success because there is nothing to create.
    if (path.isNil()) return true;
    auto fm = FileManager::defaultManager();
    if (fm->fileExistsAtPath(path)) return true;
    return fm->createDirectoryAtPath(path, true);
}

px::String QXWalletFileCache::cachePath() {
    // The folder is made again on each access, since purgeCaches() deletes it and the system may
    // empty the caches directory too.
    createPathIfNecessary(cachePath_);
    return cachePath_;
}

px::String QXWalletFileCache::fileNameForNameWithExt(const px::String& name, const px::String& ext) const {
    if (!QXWalletFileNames::isSafeFileName(name)) return px::String();
    // The extension is appended as it stands, with no dot added: "a" and ".png" give "a.png", "a"
    // and "png" give "apng".
    if (ext.isNil() || ext.isEmpty()) return name;
    // The joined name is what is checked: "." and "." make "..", the cache folder's parent.
    const px::String file = name + ext;
    return QXWalletFileNames::isSafeFileName(file) ? file : px::String();
}

px::String QXWalletFileCache::writingFilePathForNameWithExt(const px::String& name, const px::String& ext) {
    const px::String file = fileNameForNameWithExt(name, ext);
    // A nil path means the name was refused. Whether the file exists is not tested here;
    // cachedFilePathForNameWithExt() adds that.
    if (file.isNil()) return px::String();
    return cachePath().stringByAppendingPathComponent(file);
}

px::String QXWalletFileCache::cachedFilePathForNameWithExt(const px::String& name, const px::String& ext) {
    const px::String path = writingFilePathForNameWithExt(name, ext);
    // Anything of that name counts, a folder included, which is why reading and writing test for
    // folders themselves.
    if (path.isNil() || !FileManager::defaultManager()->fileExistsAtPath(path)) return px::String();
    return path;
}

bool QXWalletFileCache::hasCachedForFileNameExt(const px::String& name, const px::String& ext) {
    return !cachedFilePathForNameWithExt(name, ext).isNil();
}

bool QXWalletFileCache::removeSpecifiedFileForNameExt(const px::String& name, const px::String& ext) {
    const px::String path = writingFilePathForNameWithExt(name, ext);
    if (path.isNil()) return false;
    return FileManager::defaultManager()->removeItemAtPath(path);
}

void QXWalletFileCache::readFileDataFromCacheForFileNameExtWithFinshiedBlock(const px::String& name,
                                                                             const px::String& ext, ReadBlock block) {
    // The queued work holds a shared pointer, so the cache lives until the read has finished even
    // if the caller lets go of it.
    auto self = this->self<QXWalletFileCache>();
    ioQueue_->async([self, name, ext, block] {
        // The name is looked up on the queue, not at the call, so a write queued earlier on this
        // cache is already visible.
        if (!self->hasCachedForFileNameExt(name, ext)) {
            reportRead(block, false, px::Data(),
                       cacheError(kTulvanWalletReadFileErrorDomain, kQXWalletFileCacheErrorNotCached,
                                  "文件不存在或者未缓存,已删除"));
            return;
        }
        const px::String path = self->cachedFilePathForNameWithExt(name, ext);
        // A folder can pass the R_OK test, so it is ruled out separately.
        if (::access(path.utf8().c_str(), R_OK) != 0 || isDirectoryAt(path)) {
            reportRead(block, false, px::Data(),
                       cacheError(kTulvanWalletReadFileErrorDomain, kQXWalletFileCacheErrorUnreadable, "文件不可读"));
            return;
        }
        const px::Data data = FileManager::defaultManager()->contentsAtPath(path);
        if (block) {
            if (data.isNil() || data.length() == 0) {
                reportRead(block, false, px::Data(),
                           cacheError(kTulvanWalletReadFileErrorDomain, kQXWalletFileCacheErrorEmptyFile, "文件为空"));
                return;
            }
            reportRead(block, true, data, nullptr);
        }
        // Marks the file as recently used, so that removeFilesOrderByModifyTime() reaches it
        // later.
        updateModifyTimeForFile(path);
    });
}

void QXWalletFileCache::writeFileToCacheWithFileDataFileNameExtWithFinshiedBlock(const px::Data& data,
                                                                                 const px::String& name,
                                                                                 const px::String& ext,
                                                                                 WriteBlock block) {
    auto self = this->self<QXWalletFileCache>();
    ioQueue_->async([self, data, name, ext, block] {
        auto fm = FileManager::defaultManager();
        // A file of that name is replaced atomically by the write (removing it first would lose
        // it to a crash in between); anything else of that name has to go first.
        bool folder = false;
        // The order of the tests matters: fileExistsAtPath() fills in folder before it is read,
        // and removal is tried only for a folder. A plain file or an unused name falls through to
        // the write.
        if (self->hasCachedForFileNameExt(name, ext) &&
            fm->fileExistsAtPath(self->cachedFilePathForNameWithExt(name, ext), &folder) && folder &&
            !fm->removeItemAtPath(self->cachedFilePathForNameWithExt(name, ext))) {
            reportWrite(block, false,
                        cacheError(kTulvanWalletReadFileErrorDomain, kQXWalletFileCacheErrorCannotReplace,
                                   "文件名被占用且无法删除"),
                        px::String());
            return;
        }
        const px::String path = self->writingFilePathForNameWithExt(name, ext);
        // A refused name ends here, as hasCachedForFileNameExt() above simply gave false for it.
        if (path.isNil()) {
            reportWrite(block, false,
                        cacheError(kTulvanWalletReadFileErrorDomain, kQXWalletFileCacheErrorNoFileName, "文件名为空"),
                        px::String());
            return;
        }
        // Nil data is written as an empty file, which a later read with a block reports as
        // kQXWalletFileCacheErrorEmptyFile.
        const bool written = fm->createFileAtPath(path, data.isNil() ? px::Data::empty() : data);
        if (written) reportWrite(block, true, nullptr, path);
        else
            reportWrite(
                block, false,
                cacheError(kTulvanWalletWriteFileErrorDomain, kQXWalletFileCacheErrorWriteFailed, "文件写入失败"),
                px::String());
        // Runs on the I/O queue after the write, so the new file already counts towards both
        // limits.
        if (written || !block) self->clearDiskCacheIfNeeded();
    });
}

void QXWalletFileCache::renameCachedFileWithOriginFileNameOriginFileExtToNewFileNameNewFileExtFinshiedBlock(
    const px::String& originName, const px::String& originExt, const px::String& newName, const px::String& newExt,
    WriteBlock block) {
    auto fm = FileManager::defaultManager();
    // The rename itself is done before the method returns; only the report is deferred to the main
    // queue.
    const px::String originPath = cachedFilePathForNameWithExt(originName, originExt);
    if (originPath.isNil()) {
        reportWrite(block, false,
                    cacheError(kTulvanWalletWriteFileErrorDomain, kQXWalletFileCacheErrorOldFileNotCached,
                               "文件重命名时，旧文件已不被缓存"),
                    px::String());
        return;
    }
    const px::String newPath = writingFilePathForNameWithExt(newName, newExt);
    if (newPath.isNil()) {
        reportWrite(block, false,
                    cacheError(kTulvanWalletWriteFileErrorDomain, kQXWalletFileCacheErrorNoFileName, "文件名为空"),
                    px::String());
        return;
    }
    // A file renamed to its own name is left in place: removing the "other" file would remove it.
    if (originPath == newPath) {
        reportWrite(block, true, nullptr, originPath);
        updateModifyTimeForFile(originPath);
        return;
    }
    // Whatever holds the new name, file or folder, has to go before the move. If it cannot be
    // removed, the rename stops with the old file untouched.
    if (fm->fileExistsAtPath(newPath) && !fm->removeItemAtPath(newPath)) {
        reportWrite(block, false,
                    cacheError(kTulvanWalletWriteFileErrorDomain, kQXWalletFileCacheErrorCannotReplace,
                               "文件名被占用且无法删除"),
                    px::String());
        return;
    }
    px::ErrorRef moveError;
    if (!fm->moveItemAtPath(originPath, newPath, &moveError)) {
        // The code and user info of the move error are kept, but under the cache's own write
        // domain, so callers have one domain to test. The general write error stands in when no
        // error object was given.
        const px::ErrorRef error =
            moveError
                ? px::Error::create(kTulvanWalletWriteFileErrorDomain, moveError->code(), moveError->userInfo())
                : cacheError(kTulvanWalletWriteFileErrorDomain, kQXWalletFileCacheErrorWriteFailed, "文件写入失败");
        reportWrite(block, false, error, px::String());
        return;
    }
    reportWrite(block, true, nullptr, newPath);
    updateModifyTimeForFile(newPath);
}

uint64_t QXWalletFileCache::cacheSize(const px::String& folder) {
    if (folder.isNil() || !isDirectoryAt(folder)) return 0;
    std::vector<px::String> items;
    walk(folder, px::String(""), items);
    uint64_t total = 0;
    for (const px::String& rel : items) {
        const px::String full = folder.stringByAppendingPathComponent(rel);
        // The walk lists folders too, and these are left out of the sum: a file "a" of 10 bytes
        // and a file "d/b" of 5 give 15, with nothing added for "d".
        if (!isDirectoryAt(full)) total += fileSizeOf(full);
    }
    return total;
}

uint64_t QXWalletFileCache::cachedFilesSize() { return cacheSize(cachePath()); }

uint64_t QXWalletFileCache::diskCacheSize() {
    // Uses the stored path instead of cachePath(), so measuring does not create the folder again
    // after a purge.
    if (!isDirectoryAt(cachePath_)) return 0;
    return cacheSize(cachePath_);
}

std::vector<px::String> QXWalletFileCache::cachedFilesName() {
    std::vector<px::String> items;
    // Folders are listed as well, so cachedFileCount() gives 2 for a folder "d" holding one file.
    walk(cachePath(), px::String(""), items);
    return items;
}

uint64_t QXWalletFileCache::cachedFileCount() { return cachedFilesName().size(); }

void QXWalletFileCache::clearDiskCacheIfNeeded() {
    // Both limits must be exceeded: a few large files or many small ones alone start no clean-up.
    // The clamp keeps a negative maxFileCount_ from becoming a huge unsigned number; -1 compares
    // as 0.
    if (cachedFilesSize() > maxCacheSpaceAllowed_ && cachedFileCount() > uint64_t(std::max<int64_t>(maxFileCount_, 0)))
        removeExpiredFiles();
}

void QXWalletFileCache::removeExpiredFiles() { removeFilesOrderByModifyTime(cachePath()); }

void QXWalletFileCache::removeFilesOrderByModifyTime(const px::String& folder) {
    if (folder.isNil() || !isDirectoryAt(folder)) return;
    auto fm = FileManager::defaultManager();
    px::ErrorRef listError;
    const auto entries = fm->contentsOfDirectoryAtPath(folder, &listError);
    // If the folder cannot be listed, nothing is removed.
    if (listError) return;
    // Includes the contents of subfolders, although only files directly in the folder are
    // candidates for removal below.
    uint64_t total = cacheSize(folder);
    struct Noted {
        px::String path;
        double modified;
    };
    std::vector<Noted> noted;
    for (const px::String& entry : entries) {
        const px::String full = folder.stringByAppendingPathComponent(entry);
        bool dir = false;
        if (!fm->fileExistsAtPath(full, &dir) || dir) continue;
        px::ErrorRef attrError;
        const px::Dictionary attrs = fm->attributesOfItemAtPath(full, &attrError);
        if (attrError) continue;
        const auto date = attrs.objectForKey(px::storage::kFileModificationDate).date();
        // A file without a date gets 0 and so sorts among the oldest.
        noted.push_back({full, date ? date->timeIntervalSince1970() : 0});
    }
    // Files with equal times keep the order of the listing.
    std::stable_sort(noted.begin(), noted.end(),
                     [](const Noted& a, const Noted& b) { return a.modified < b.modified; });
    const int64_t count = int64_t(noted.size());
    for (int64_t i = 0; i < count; ++i) {
        // Stops once the total is below the limit. With a limit of 100, maxFileCount_ 1 and files
        // of 60, 50 and 40 from oldest to newest, the total of 150 drops to 90 after the first
        // removal, and the second pass ends the loop.
        if (total < maxCacheSpaceAllowed_) break;
        // The left side is the number of candidates that would remain after removing this one.
        // With 5 files and maxFileCount_ 3, i = 0 would leave 4 and goes on, while i = 1 would
        // leave 3 and stops.
        if (count - i - 1 <= maxFileCount_) break;
        const px::String& path = noted[size_t(i)].path;
        // The file may have gone since the listing, for example through a removal on another
        // thread.
        if (!fm->fileExistsAtPath(path)) continue;
        const uint64_t size = fileSizeOf(path);
        // The size is read again and may have grown since the sum was taken; the clamp keeps the
        // unsigned subtraction from wrapping round.
        total = total > size ? total - size : 0;
        fm->removeItemAtPath(path);
    }
}

void QXWalletFileCache::updateModifyTimeForFile(const px::String& path) {
    if (path.isNil()) return;
    auto fm = FileManager::defaultManager();
    px::ErrorRef error;
    fm->attributesOfItemAtPath(path, &error);
    // Reading the attributes serves as a probe: if it fails, as for a file that has gone, the date
    // is not set.
    if (error) return;
    fm->setModificationDate(path, px::Date::now());
}

// Deletes the folder itself with everything in it. The stored path is used because cachePath()
// would first create the folder; the next call of cachePath() brings it back empty.
void QXWalletFileCache::purgeCaches() { FileManager::defaultManager()->removeItemAtPath(cachePath_); }

}  // namespace qxw
