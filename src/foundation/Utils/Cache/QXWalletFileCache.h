#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include <px/base/Data.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/dispatch/Queue.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// A named folder of files under caches/QXWalletFileCache/<name>, read and written in order on
// the cache's own serial queue, with every report delivered on the main queue. After a write,
// when the folder is over both the size limit and the file-count limit, the oldest files (by
// modification time, which reads and renames refresh) are removed.
//
// Names and extensions come from callers: a name, or a name joined with its extension, that is
// "." or holds "/" or ".." is refused (it has no file name, so reads report "not cached" and
// writes "no file name").
class QXWalletFileCache : public px::Object {
    PX_CLASS("QXWalletFileCache")
    using ReadBlock = std::function<void(bool success, const px::Data& data, const px::ErrorRef& error)>;
    using WriteBlock = std::function<void(bool success, const px::ErrorRef& error, const px::String& filePath)>;

    // "defaultCache".
    static std::shared_ptr<QXWalletFileCache> create();
    // A nil name means "defaultCache"; a name that is "." or holds "/" or ".." is refused (nullptr).
    static std::shared_ptr<QXWalletFileCache> createWithName(const px::String& name);
    // The session's one "defaultCache" object.
    static std::shared_ptr<QXWalletFileCache> sharedCache();
    virtual void initWithName(const px::String& name);

    void readFileDataFromCacheForFileNameExtWithFinshiedBlock(const px::String& name, const px::String& ext,
                                                              ReadBlock block);
    void writeFileToCacheWithFileDataFileNameExtWithFinshiedBlock(const px::Data& data, const px::String& name,
                                                                  const px::String& ext, WriteBlock block);
    void renameCachedFileWithOriginFileNameOriginFileExtToNewFileNameNewFileExtFinshiedBlock(
        const px::String& originName, const px::String& originExt, const px::String& newName, const px::String& newExt,
        WriteBlock block);

    bool hasCachedForFileNameExt(const px::String& name, const px::String& ext);
    px::String cachedFilePathForNameWithExt(const px::String& name, const px::String& ext);
    px::String writingFilePathForNameWithExt(const px::String& name, const px::String& ext);
    // name immediately followed by ext; nil for a nil, empty or refused name.
    px::String fileNameForNameWithExt(const px::String& name, const px::String& ext) const;
    bool removeSpecifiedFileForNameExt(const px::String& name, const px::String& ext);
    // caches/QXWalletFileCache/<name>, made when missing.
    px::String cachePathForFileCachedName(const px::String& name);
    bool createPathIfNecessary(const px::String& path);
    // The folder, made again when missing.
    px::String cachePath();

    // Total bytes of every item below the folder.
    static uint64_t cacheSize(const px::String& folder);
    uint64_t cachedFilesSize();
    uint64_t diskCacheSize();
    uint64_t cachedFileCount();
    std::vector<px::String> cachedFilesName();

    void clearDiskCacheIfNeeded();
    void removeExpiredFiles();
    void removeFilesOrderByModifyTime(const px::String& folder);
    static void updateModifyTimeForFile(const px::String& path);
    // Deletes the cache's whole folder.
    void purgeCaches();
    static void clearDiskCache() {}

    int64_t maxFileCount() const { return maxFileCount_; }
    void setMaxFileCount(int64_t count) { maxFileCount_ = count; }
    uint64_t maxCacheSpaceAllowed() const { return maxCacheSpaceAllowed_; }
    void setMaxCacheSpaceAllowed(uint64_t bytes) { maxCacheSpaceAllowed_ = bytes; }
    bool disableDiskCache() const { return disableDiskCache_; }
    void setDisableDiskCache(bool on) { disableDiskCache_ = on; }
    const px::String& name() const { return name_; }
    const px::dispatch::QueueRef& ioQueue() const { return ioQueue_; }

protected:
    QXWalletFileCache() = default;

private:
    px::String name_;
    px::String cachePath_;
    int64_t maxFileCount_ = 100;
    uint64_t maxCacheSpaceAllowed_ = 0x1400000;
    bool disableDiskCache_ = false;
    px::dispatch::QueueRef ioQueue_;
};

using QXWalletFileCacheRef = std::shared_ptr<QXWalletFileCache>;

inline constexpr const char* kQXWalletFileCacheFolder = "QXWalletFileCache";
inline constexpr const char* kQXWalletFileCacheDefaultName = "defaultCache";
inline constexpr const char* kTulvanWalletReadFileErrorDomain = "kTulvanWalletReadFileErrorDomain";
inline constexpr const char* kTulvanWalletWriteFileErrorDomain = "kTulvanWalletWriteFileErrorDomain";

enum QXWalletFileCacheErrorCode : long {
    kQXWalletFileCacheErrorNotCached = -1000,
    kQXWalletFileCacheErrorEmptyFile = -999,
    kQXWalletFileCacheErrorUnreadable = -998,
    kQXWalletFileCacheErrorNoFileName = -997,
    kQXWalletFileCacheErrorCannotReplace = -996,
    kQXWalletFileCacheErrorWriteFailed = -995,
    kQXWalletFileCacheErrorOldFileNotCached = -994,
};

}  // namespace qxw
