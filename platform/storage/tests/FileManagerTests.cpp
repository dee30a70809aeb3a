/*
 * Runs FileManager on real files and folders: nested trees, copies and moves, error reports,
 * permissions, dates and the app's own folders. The tests share a fixture that holds the default
 * manager and turns relative names into full paths. Steps within a test build on each other, so a
 * file written early is later listed, replaced, copied and removed. Modification dates follow the
 * mock clock and app folders follow the current session, so both rest on the state the base
 * fixture provides.
 */
#include <unistd.h>

#include <px/storage/FileManager.h>

#include "StorageFixture.h"

using namespace px;
using namespace px::storage;
using storage_test::StorageTest;

namespace {

class FileManagerTest : public StorageTest {
protected:
    std::shared_ptr<FileManager> fm = FileManager::defaultManager();
    // Wraps the fixture's path as the String the manager takes; system calls such as chmod use
    // path() directly.
    String p(const std::string& rel) const { return String(path(rel)); }
};

TEST_F(FileManagerTest, WritesReadsListsAndRemovesFilesInNestedFolders) {
    ErrorRef error;
    ASSERT_TRUE(fm->createDirectoryAtPath(p("a/b/c"), true, &error));
    EXPECT_TRUE(fm->createDirectoryAtPath(p("a/b/c"), true, &error)) << "existing folder with intermediates is fine";
    bool isDir = false;
    EXPECT_TRUE(fm->fileExistsAtPath(p("a/b/c"), &isDir));
    EXPECT_TRUE(isDir);

    // The third argument selects an atomic write. One file is written each way, so the listing
    // below covers both.
    ASSERT_TRUE(fm->writeData(Data::fromString("hello"), p("a/b/z.txt"), true, &error));
    ASSERT_TRUE(fm->writeData(Data::fromString("second"), p("a/b/y.bin"), false, &error));
    // isDir is still true from the folder above, so this also shows that the call resets it for a
    // plain file.
    EXPECT_TRUE(fm->fileExistsAtPath(p("a/b/z.txt"), &isDir));
    EXPECT_FALSE(isDir);
    EXPECT_EQ(fm->contentsAtPath(p("a/b/z.txt")), Data::fromString("hello"));

    // Sorted names; no temporary files of the atomic write are left behind.
    auto names = fm->contentsOfDirectoryAtPath(p("a/b"), &error);
    // The folder c and the two files make three; a leftover temporary file would make it four.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "c");
    EXPECT_EQ(names[1], "y.bin");
    EXPECT_EQ(names[2], "z.txt");

    auto attrs = fm->attributesOfItemAtPath(p("a/b/z.txt"), &error);
    EXPECT_EQ(attrs[kFileSize].integerValue(), 5);
    EXPECT_EQ(attrs[kFileType].string(), kFileTypeRegular);
    EXPECT_EQ(fm->attributesOfItemAtPath(p("a/b"))[kFileType].string(), kFileTypeDirectory);

    // Replacing keeps one file with the new contents.
    ASSERT_TRUE(fm->writeData(Data::fromString("hi"), p("a/b/z.txt"), true, &error));
    EXPECT_EQ(fm->readData(p("a/b/z.txt")), Data::fromString("hi"));
    EXPECT_EQ(fm->contentsOfDirectoryAtPath(p("a/b")).size(), 3u);

    // Copying takes the whole tree, including the empty folder c, which is looked for after the
    // move.
    ASSERT_TRUE(fm->copyItemAtPath(p("a"), p("copy"), &error));
    EXPECT_EQ(fm->contentsAtPath(p("copy/b/y.bin")), Data::fromString("second"));
    ASSERT_TRUE(fm->moveItemAtPath(p("copy"), p("moved"), &error));
    EXPECT_FALSE(fm->fileExistsAtPath(p("copy")));
    EXPECT_TRUE(fm->fileExistsAtPath(p("moved/b/c")));

    // Removal takes a folder that still has contents, without emptying it first.
    ASSERT_TRUE(fm->removeItemAtPath(p("a"), &error));
    EXPECT_FALSE(fm->fileExistsAtPath(p("a/b/z.txt")));
    EXPECT_FALSE(fm->fileExistsAtPath(p("a")));
}

TEST_F(FileManagerTest, FailuresAnswerCocoaErrorsWithThePath) {
    ASSERT_TRUE(fm->writeData(Data::fromString("x"), p("f"), true));
    ASSERT_TRUE(fm->writeData(Data::fromString("y"), p("g"), true));
    struct Case {
        const char* what;
        // Each call is reduced to one bool that is true on success, so every row must give false.
        // Listing needs the extra test of the error, because an empty list alone could also come
        // from an empty folder.
        std::function<bool(ErrorRef*)> call;
        // Reading, listing and asking for attributes report a missing item with the read code;
        // removing, moving, creating and writing use kFileNoSuchFileError.
        long code;
        // The path the error must name. When a move or copy meets an existing target, that is the
        // target g, not the source f.
        std::string path;
    } cases[] = {
        {"read missing", [&](ErrorRef* e) { return !fm->readData(p("missing"), e).isNil(); }, kFileReadNoSuchFileError,
         "missing"},
        {"remove missing", [&](ErrorRef* e) { return fm->removeItemAtPath(p("missing"), e); }, kFileNoSuchFileError,
         "missing"},
        {"move missing", [&](ErrorRef* e) { return fm->moveItemAtPath(p("missing"), p("h"), e); }, kFileNoSuchFileError,
         "missing"},
        {"move onto existing", [&](ErrorRef* e) { return fm->moveItemAtPath(p("f"), p("g"), e); },
         kFileWriteFileExistsError, "g"},
        {"copy onto existing", [&](ErrorRef* e) { return fm->copyItemAtPath(p("f"), p("g"), e); },
         kFileWriteFileExistsError, "g"},
        {"mkdir existing", [&](ErrorRef* e) { return fm->createDirectoryAtPath(p("f"), false, e); },
         kFileWriteFileExistsError, "f"},
        {"mkdir without parent", [&](ErrorRef* e) { return fm->createDirectoryAtPath(p("no/such/dir"), false, e); },
         kFileNoSuchFileError, "no/such/dir"},
        {"write into missing folder",
         [&](ErrorRef* e) { return fm->writeData(Data::fromString("z"), p("nope/f"), true, e); }, kFileNoSuchFileError,
         "nope/f"},
        {"list a file", [&](ErrorRef* e) { return !fm->contentsOfDirectoryAtPath(p("f"), e).empty() || !*e; },
         kFileReadNoSuchFileError, "f"},
        {"attributes of missing", [&](ErrorRef* e) { return !fm->attributesOfItemAtPath(p("missing"), e).isEmpty(); },
         kFileReadNoSuchFileError, "missing"},
    };
    for (const auto& c : cases) {
        // A new error for each row, so one left by an earlier row cannot pass for this one's.
        ErrorRef error;
        EXPECT_FALSE(c.call(&error)) << c.what;
        ASSERT_TRUE(error) << c.what;
        EXPECT_EQ(error->domain(), kCocoaErrorDomain) << c.what;
        EXPECT_EQ(error->code(), c.code) << c.what;
        EXPECT_EQ(error->userInfo()[kFilePathErrorKey].string(), p(c.path)) << c.what;
    }
    EXPECT_EQ(fm->contentsAtPath(p("g")), Data::fromString("y")) << "a refused move leaves the target alone";
}

TEST_F(FileManagerTest, WriteIntoReadOnlyFolderIsNoPermission) {
    // Root may write despite the folder's mode, so the expected refusal would not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    // Mode 0555 lets the folder be listed and entered but no entry be created in it, which is what
    // the write needs.
    ASSERT_TRUE(fm->createDirectoryAtPath(p("ro"), true));
    ::chmod(path("ro").c_str(), 0555);
    ErrorRef error;
    EXPECT_FALSE(fm->writeData(Data::fromString("x"), p("ro/f"), true, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), kFileWriteNoPermissionError);
    ::chmod(path("ro").c_str(), 0755);
}

TEST_F(FileManagerTest, WrittenFilesTakeTheirModificationDateAndModeFromTheCaller) {
    // The last argument is the file's mode; 0600 leaves access to the owner alone.
    ASSERT_TRUE(fm->writeData(Data::fromString("1"), p("secret"), true, nullptr, 0600));
    EXPECT_EQ(mode(path("secret")), 0600);
    auto date = fm->attributesOfItemAtPath(p("secret"))[kFileModificationDate].date();
    ASSERT_TRUE(date);
    EXPECT_DOUBLE_EQ(date->timeIntervalSince1970(), storage_test::kStartTime) << "mock time, not the wall clock";

    // One hour later on the mock clock, a plain overwrite of the existing file must move its date
    // on by 3600 seconds.
    px::dispatch::Clock::advance(3600);
    ASSERT_TRUE(fm->writeData(Data::fromString("2"), p("secret"), false));
    EXPECT_DOUBLE_EQ(fm->attributesOfItemAtPath(p("secret"))[kFileModificationDate].date()->timeIntervalSince1970(),
                     storage_test::kStartTime + 3600);
    // Empty data still creates the file, with size 0.
    EXPECT_TRUE(fm->createFileAtPath(p("empty"), Data()));
    EXPECT_EQ(fm->attributesOfItemAtPath(p("empty"))[kFileSize].integerValue(), 0);
}

TEST_F(FileManagerTest, AppFoldersComeFromTheSession) {
    // These static functions take no app; the answer has to equal what the session's app reports.
    EXPECT_EQ(FileManager::documentsPath(), app_->documentsPath());
    EXPECT_EQ(FileManager::cachesPath(), app_->cachesPath());
    EXPECT_EQ(FileManager::pathForDirectory(SearchPathDirectory::Preferences), app_->preferencesPath());
    bool isDir = false;
    EXPECT_TRUE(fm->fileExistsAtPath(FileManager::documentsPath(), &isDir) && isDir);
    // Once the session has ended there is no app to ask, so the path is nil and not the last known
    // one.
    px::system::Session::current()->end();
    EXPECT_TRUE(FileManager::documentsPath().isNil());
}

}  // namespace
