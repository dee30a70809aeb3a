#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>
#include <px/base/Date.h>
#include <px/base/Format.h>
#include <px/storage/FileManager.h>
#include <px/testing/TestSession.h>

#include "foundation/Utils/Cache/QXWalletFileCache.h"

using namespace qxw;
using px::storage::FileManager;

namespace {

class FileCacheTest : public px::testing::SessionTest {
protected:
    struct WriteResult {
        bool done = false, ok = false;
        px::ErrorRef error;
        px::String path;
    };
    struct ReadResult {
        bool done = false, ok = false;
        px::Data data;
        px::ErrorRef error;
    };
    WriteResult write(const QXWalletFileCacheRef& cache, const px::String& text, const px::String& name,
                      const px::String& ext) {
        WriteResult r;
        cache->writeFileToCacheWithFileDataFileNameExtWithFinshiedBlock(
            px::Data::fromUtf8(text), name, ext, [&](bool ok, const px::ErrorRef& e, const px::String& p) {
                r = {true, ok, e, p};
            });
        EXPECT_TRUE(runUntil([&] { return r.done; }));
        return r;
    }
    ReadResult read(const QXWalletFileCacheRef& cache, const px::String& name, const px::String& ext) {
        ReadResult r;
        cache->readFileDataFromCacheForFileNameExtWithFinshiedBlock(
            name, ext, [&](bool ok, const px::Data& d, const px::ErrorRef& e) {
                r = {true, ok, d, e};
            });
        EXPECT_TRUE(runUntil([&] { return r.done; }));
        return r;
    }
    // Waits until the cache's queue has run everything given to it so far.
    void flush(const QXWalletFileCacheRef& cache) {
        std::atomic<bool> done{false};
        cache->ioQueue()->async([&] { done = true; });
        ASSERT_TRUE(runUntil([&] { return done.load(); }));
    }
    double modified(const px::String& path) {
        auto d = FileManager::defaultManager()
                     ->attributesOfItemAtPath(path)
                     .objectForKey(px::storage::kFileModificationDate)
                     .date();
        return d ? d->timeIntervalSince1970() : -1;
    }
    // `count` files of `size` bytes written straight into the folder, one second apart, oldest first.
    void fill(const QXWalletFileCacheRef& cache, int count, std::size_t size) {
        for (int i = 0; i < count; ++i) {
            FileManager::defaultManager()->writeData(
                px::Data::fromString(std::string(size, 'x')),
                cache->cachePath().stringByAppendingPathComponent(px::format("f%03d", i)));
            fastForward(1);
        }
    }
    // Survivors of the fill, by index.
    std::vector<int> survivors(const QXWalletFileCacheRef& cache) {
        std::vector<int> out;
        for (const px::String& n : cache->cachedFilesName())
            if (n.hasPrefix("f")) out.push_back(n.substringFromIndex(1).intValue());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(FileCacheTest, WriteReplaceReadAndErrors) {
    auto cache = QXWalletFileCache::createWithName("things");
    EXPECT_EQ(cache->cachePath(), FileManager::cachesPath().stringByAppendingPathComponent("QXWalletFileCache/things"));
    EXPECT_EQ(QXWalletFileCache::create()->name(), "defaultCache");

    auto first = write(cache, "one", "a", ".txt");
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.path, cache->cachePath().stringByAppendingPathComponent("a.txt"));
    auto second = write(cache, "two", "a", ".txt");
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(read(cache, "a", ".txt").data.utf8String(), "two");

    // Name and extension are joined as given.
    write(cache, "x", "b", "png");
    EXPECT_TRUE(cache->hasCachedForFileNameExt("bpng", px::String()));

    auto missing = read(cache, "nope", ".txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.error->domain(), kTulvanWalletReadFileErrorDomain);
    EXPECT_EQ(missing.error->code(), -1000);

    auto empty = write(cache, "", "empty", px::String());
    EXPECT_TRUE(empty.ok);
    EXPECT_EQ(read(cache, "empty", px::String()).error->code(), -999);

    auto noName = write(cache, "x", "", ".txt");
    EXPECT_EQ(noName.error->code(), -997);
    EXPECT_EQ(noName.error->domain(), kTulvanWalletReadFileErrorDomain);
}

TEST_F(FileCacheTest, CallerNamesWithPathsAreRefused) {
    auto cache = QXWalletFileCache::createWithName("safe");
    for (const char* bad : {"../outside", "sub/inner", ".."}) {
        auto r = write(cache, "x", bad, ".txt");
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_EQ(r.error->code(), -997) << bad;
        EXPECT_EQ(read(cache, bad, ".txt").error->code(), -1000) << bad;
    }
    EXPECT_EQ(write(cache, "x", "ok", "/../../x").error->code(), -997);
    EXPECT_EQ(QXWalletFileCache::createWithName("../elsewhere"), nullptr);
    EXPECT_FALSE(FileManager::defaultManager()->fileExistsAtPath(
        cache->cachePath().stringByDeletingLastPathComponent().stringByAppendingPathComponent("outside.txt")));
    EXPECT_EQ(cache->cachedFileCount(), 0u);
}

TEST_F(FileCacheTest, NamesThatJoinIntoTheFolderItselfOrItsParentAreRefused) {
    auto cache = QXWalletFileCache::createWithName("safe");
    auto sibling = QXWalletFileCache::createWithName("sibling");
    ASSERT_TRUE(write(cache, "keep", "kept", ".txt").ok);
    ASSERT_TRUE(write(sibling, "keep", "kept", ".txt").ok);
    struct Case {
        const char* name;
        const char* ext;
    };
    for (const Case& c : {Case{".", nullptr}, Case{".", ""}, Case{".", "."}, Case{"a.", ".b"}}) {
        SCOPED_TRACE(std::string(c.name) + "|" + (c.ext ? c.ext : "(nil)"));
        const px::String ext = c.ext ? px::String(c.ext) : px::String();
        auto r = write(cache, "x", c.name, ext);
        EXPECT_FALSE(r.ok);
        ASSERT_NE(r.error, nullptr);
        EXPECT_EQ(r.error->code(), -997);
        EXPECT_EQ(read(cache, c.name, ext).error->code(), -1000);
        EXPECT_FALSE(cache->hasCachedForFileNameExt(c.name, ext));
        EXPECT_FALSE(cache->removeSpecifiedFileForNameExt(c.name, ext));
    }
    EXPECT_EQ(QXWalletFileCache::createWithName("."), nullptr);
    EXPECT_EQ(read(cache, "kept", ".txt").data.utf8String(), "keep");
    EXPECT_EQ(read(sibling, "kept", ".txt").data.utf8String(), "keep");
}

TEST_F(FileCacheTest, ReadsRefreshTheModificationTimeOnlyWhenTheyRead) {
    auto cache = QXWalletFileCache::createWithName("times");
    auto w = write(cache, "data", "f", px::String());
    const double written = modified(w.path);
    fastForward(100);
    read(cache, "f", px::String());
    flush(cache);
    EXPECT_DOUBLE_EQ(modified(w.path), written + 100);

    auto e = write(cache, "", "e", px::String());
    const double emptyWritten = modified(e.path);
    fastForward(100);
    read(cache, "e", px::String());  // reports empty, no refresh
    flush(cache);
    EXPECT_DOUBLE_EQ(modified(e.path), emptyWritten);
}

TEST_F(FileCacheTest, RenameMovesAndRefreshes) {
    auto cache = QXWalletFileCache::createWithName("rename");
    WriteResult r;
    auto block = [&](bool ok, const px::ErrorRef& e, const px::String& p) { r = {true, ok, e, p}; };
    cache->renameCachedFileWithOriginFileNameOriginFileExtToNewFileNameNewFileExtFinshiedBlock("a", ".x", "b", ".x",
                                                                                               block);
    ASSERT_TRUE(runUntil([&] { return r.done; }));
    EXPECT_EQ(r.error->code(), -994);
    EXPECT_EQ(r.error->domain(), kTulvanWalletWriteFileErrorDomain);

    write(cache, "old", "a", ".x");
    write(cache, "other", "b", ".x");
    fastForward(50);
    r = {};
    cache->renameCachedFileWithOriginFileNameOriginFileExtToNewFileNameNewFileExtFinshiedBlock("a", ".x", "b", ".x",
                                                                                               block);
    ASSERT_TRUE(runUntil([&] { return r.done; }));
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(cache->hasCachedForFileNameExt("a", ".x"));
    EXPECT_EQ(read(cache, "b", ".x").data.utf8String(), "old");
    EXPECT_DOUBLE_EQ(modified(r.path), px::Date::now().timeIntervalSince1970());

    // A file renamed to its own name stays as it is (and is refreshed).
    fastForward(50);
    r = {};
    cache->renameCachedFileWithOriginFileNameOriginFileExtToNewFileNameNewFileExtFinshiedBlock("b", ".x", "b", ".x",
                                                                                               block);
    ASSERT_TRUE(runUntil([&] { return r.done; }));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.path, cache->cachePath().stringByAppendingPathComponent("b.x"));
    EXPECT_EQ(read(cache, "b", ".x").data.utf8String(), "old");
    EXPECT_DOUBLE_EQ(modified(r.path), px::Date::now().timeIntervalSince1970());
}

TEST_F(FileCacheTest, TrimNeedsBothLimitsAndRemovesTheOldestFirst) {
    struct Case {
        int64_t maxFiles;
        uint64_t maxBytes;
        int files;
        std::size_t size;
        std::vector<int> kept;
    };
    auto range = [](int from, int to) {
        std::vector<int> v;
        for (int i = from; i < to; ++i) v.push_back(i);
        return v;
    };
    const Case cases[] = {
        {10, 100000, 15, 100, range(0, 15)},  // over the count only: nothing goes
        {20, 1000, 15, 100, range(0, 15)},    // over the size only: nothing goes
        {10, 1000, 15, 100, range(4, 15)},    // the count stops it: maxFiles + 1 noted files stay
        {10, 1250, 15, 100, range(3, 15)},    // the size drops below the limit first
        {1, 1000, 3, 800, range(1, 3)},       // limit 1 keeps the two newest
    };
    int n = 0;
    for (const Case& c : cases) {
        auto cache = QXWalletFileCache::createWithName(px::format("trim%d", n++));
        cache->setMaxFileCount(c.maxFiles);
        cache->setMaxCacheSpaceAllowed(c.maxBytes);
        fill(cache, c.files, c.size);
        cache->clearDiskCacheIfNeeded();
        EXPECT_EQ(survivors(cache), c.kept) << n;
    }
}

TEST_F(FileCacheTest, WritesTriggerTheTrimWithOrWithoutABlock) {
    auto cache = QXWalletFileCache::createWithName("written");
    cache->setMaxFileCount(1);
    cache->setMaxCacheSpaceAllowed(10);
    fill(cache, 3, 20);
    cache->writeFileToCacheWithFileDataFileNameExtWithFinshiedBlock(px::Data::fromString("new file"), "z", px::String(),
                                                                    nullptr);
    flush(cache);
    // The three older files and the new one: the two newest stay.
    EXPECT_EQ(survivors(cache), (std::vector<int>{2}));
    EXPECT_TRUE(cache->hasCachedForFileNameExt("z", px::String()));
}

}  // namespace
