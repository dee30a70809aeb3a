/*
 * Reads, writes, moves, copies and lists files with POSIX calls and std::filesystem, and turns
 * each failure it reports into an error object in the Cocoa error domain. Many calls first wait
 * for writes of the same path that are still running in the background, so that they act on the
 * file's final state. Failing calls build their error with fileError and hand it over through
 * setError, which lets a caller pass null when the reason does not matter. The folder lookup at
 * the end takes its paths from the current session's app.
 */
#include <px/storage/FileManager.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "SessionAccess.h"
#include "WriteBehind.h"

namespace fs = std::filesystem;

namespace px::storage {

namespace {

// Used for removing, moving and creating as well as for writing, so a missing path gives the
// general kFileNoSuchFileError here, while readCodeForErrno gives the read variant for the same
// ENOENT.
long writeCodeForErrno(int e) {
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        return kFileNoSuchFileError;
    case EACCES:
    case EPERM:
    case EROFS:
        return kFileWriteNoPermissionError;
    case ENOSPC:
    case EDQUOT:
        return kFileWriteOutOfSpaceError;
    case EEXIST:
    case ENOTEMPTY:
        return kFileWriteFileExistsError;
    case ENAMETOOLONG:
        return kFileWriteInvalidFileNameError;
    default:
        return kFileWriteUnknownError;
    }
}

long readCodeForErrno(int e) {
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        return kFileReadNoSuchFileError;
    case EACCES:
    case EPERM:
        return kFileReadNoPermissionError;
    default:
        return kFileReadUnknownError;
    }
}

void setError(ErrorRef* out, ErrorRef e) {
    if (out) *out = std::move(e);
}

// Stamps the file with the time of Date::now() instead of the one the kernel gave it, so file
// times and Date agree. Access and modification time get the same value.
bool touchWithClock(const std::string& path) {
    double now = Date::now().timeIntervalSince1970();
    struct timespec ts[2];
    // Rounding down, not towards zero, keeps the nanoseconds from going negative before 1970:
    // -0.25 becomes second -1 plus 750000000 ns.
    double sec = std::floor(now);
    ts[0].tv_sec = time_t(sec);
    ts[0].tv_nsec = long((now - sec) * 1e9);
    ts[1] = ts[0];
    return ::utimensat(AT_FDCWD, path.c_str(), ts, AT_SYMLINK_NOFOLLOW) == 0;
}

// One write call may take fewer bytes than asked, so the loop moves on by what was taken until
// nothing is left. A call interrupted by a signal is repeated. On failure errno is left as write
// set it, and the caller reads it; zero bytes succeed without a call.
bool writeAll(int fd, const uint8_t* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= std::size_t(w);
    }
    return true;
}

}  // namespace

// An errnoValue of 0 means that no system call failed, as with an empty path, and the error then
// carries no underlying POSIX error. A nil path is left out of the info.
ErrorRef fileError(long code, const String& path, int errnoValue) {
    Dictionary info;
    if (!path.isNil()) info.set(kFilePathErrorKey, path);
    if (errnoValue != 0) {
        ObjectRef underlying = Error::withDescription(kPOSIXErrorDomain, errnoValue, String(std::strerror(errnoValue)));
        info.set(kUnderlyingErrorKey, underlying);
    }
    return Error::create(kCocoaErrorDomain, code, std::move(info));
}

std::shared_ptr<FileManager> FileManager::create() { return std::shared_ptr<FileManager>(new FileManager()); }

std::shared_ptr<FileManager> FileManager::defaultManager() {
    // The session's own manager goes first; the process-wide one is made only when there is none.
    if (auto m = detail::sessionSingleton<FileManager>()) return m;
    static std::shared_ptr<FileManager> shared = create();
    return shared;
}

String FileManager::className() const { return "NSFileManager"; }

bool FileManager::fileExistsAtPath(const String& path, bool* isDirectory) const {
    detail::waitForWritesOf(path, true);  // the process sees its own last write
    // Set before the first return, so the caller finds a defined value even when the path is nil
    // or missing.
    if (isDirectory) *isDirectory = false;
    if (path.isNil() || path.isEmpty()) return false;
    struct stat st;
    // stat follows symbolic links, so a link whose target is gone counts as not existing here,
    // although removeItemAtPath, which uses lstat, can still remove it.
    if (::stat(path.c_str(), &st) != 0) return false;
    if (isDirectory) *isDirectory = S_ISDIR(st.st_mode);
    return true;
}

bool FileManager::createDirectoryAtPath(const String& path, bool withIntermediateDirectories, ErrorRef* error) const {
    if (path.isNil() || path.isEmpty()) {
        setError(error, fileError(kFileWriteInvalidFileNameError, path));
        return false;
    }
    bool isDir = false;
    if (fileExistsAtPath(path, &isDir)) {
        // A folder that is already there is a success only when intermediates were asked for; a
        // plain file in its place is an error either way.
        if (isDir && withIntermediateDirectories) return true;
        setError(error, fileError(kFileWriteFileExistsError, path, EEXIST));
        return false;
    }
    if (withIntermediateDirectories) {
        std::error_code ec;
        fs::create_directories(fs::path(path.utf8()), ec);
        if (ec) {
            setError(error, fileError(writeCodeForErrno(ec.value()), path, ec.value()));
            return false;
        }
        return true;
    }
    // Makes just the last level: with "a/b" and no "a", mkdir fails with ENOENT and the caller
    // gets kFileNoSuchFileError.
    if (::mkdir(path.c_str(), 0755) != 0) {
        int e = errno;
        setError(error, fileError(writeCodeForErrno(e), path, e));
        return false;
    }
    return true;
}

// With `atomically` the bytes go to a temporary file that then takes the target's name, so a
// reader finds the old contents or the new ones but no mixture. Without it the target is truncated
// and filled in place. Both ways share the steps in between and the error exit at the end.
bool FileManager::writeData(const Data& data, const String& path, bool atomically, ErrorRef* error,
                            int permissions) const {
    if (path.isNil() || path.isEmpty()) {
        setError(error, fileError(kFileWriteInvalidFileNameError, path));
        return false;
    }
    const std::string target = path.utf8();
    std::string written = target;
    int fd = -1;
    if (atomically) {
        std::string dir = path.stringByDeletingLastPathComponent().utf8();
        std::string name = path.lastPathComponent().utf8();
        // The temporary file lies in the target's own folder because rename cannot cross file
        // systems. "notes/a.txt" is written as "notes/.a.txt.tmp." plus six characters, and a bare
        // "a.txt" uses "." as its folder.
        std::string tmpl = (dir.empty() ? std::string(".") : dir) + "/." + name + ".tmp.XXXXXX";
        // mkstemp replaces the X characters in place, so it needs a writable, null-terminated
        // buffer; the name it chose is read back from there.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        fd = ::mkstemp(buf.data());
        written.assign(buf.data());
    } else {
        fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
    }
    if (fd < 0) {
        int e = errno;
        setError(error, fileError(writeCodeForErrno(e), path, e));
        return false;
    }
    // Permissions are set explicitly because mkstemp creates its file with 0600, and open applies
    // the umask to a new file and ignores the mode for an existing one.
    bool ok = ::fchmod(fd, mode_t(permissions)) == 0 && writeAll(fd, data.bytes(), data.length());
    // The contents must reach the disk before the rename, or a crash could leave the target's name
    // on a file whose bytes were never stored.
    if (ok && atomically) ok = ::fsync(fd) == 0;
    // Saved now, since the close that follows may overwrite errno.
    int e = ok ? 0 : errno;
    // Some file systems report a failed write only at close, so this counts as a failure too,
    // unless an earlier error is already held.
    if (::close(fd) != 0 && ok) {
        ok = false;
        e = errno;
    }
    if (ok && atomically && ::rename(written.c_str(), target.c_str()) != 0) {
        ok = false;
        e = errno;
    }
    if (ok && atomically) {
        // The rename itself is durable only once its folder is.
        std::string dir = path.stringByDeletingLastPathComponent().utf8();
        int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder that cannot be opened does not fail the call: the new contents are already in
        // place under the target's name.
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    if (!ok) {
        // Removes the temporary file, so that a failed atomic write leaves the old target and no
        // stray file beside it.
        if (atomically) ::unlink(written.c_str());
        setError(error, fileError(writeCodeForErrno(e), path, e));
        return false;
    }
    touchWithClock(target);
    return true;
}

// Nil contents make an empty file. An existing file is replaced atomically, and the reason for a
// failure is dropped.
bool FileManager::createFileAtPath(const String& path, const Data& contents) const {
    return writeData(contents.isNil() ? Data::empty() : contents, path, true, nullptr);
}

Data FileManager::contentsAtPath(const String& path) const { return readData(path, nullptr); }

Data FileManager::readData(const String& path, ErrorRef* error) const {
    detail::waitForWritesOf(path, true);
    if (path.isNil() || path.isEmpty()) {
        setError(error, fileError(kFileReadNoSuchFileError, path));
        return Data();
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        setError(error, fileError(readCodeForErrno(e), path, e));
        return Data();
    }
    struct stat st;
    // Opening a folder read-only succeeds on POSIX systems, so it has to be caught here and
    // reported as EISDIR.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        setError(error, fileError(kFileReadUnknownError, path, EISDIR));
        return Data();
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    for (;;) {
        // Reads until the end of the file instead of relying on the size from fstat, so a file
        // that grows meanwhile, or one that reports size 0, is still read to its end.
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            setError(error, fileError(readCodeForErrno(e), path, e));
            return Data();
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buf, buf + n);
    }
    ::close(fd);
    return Data(std::move(bytes));
}

bool FileManager::removeItemAtPath(const String& path, ErrorRef* error) const {
    detail::waitForWritesOf(path);  // a write still running would bring the file back
    struct stat st;
    // The check comes first because remove_all treats a missing path as a success with nothing
    // removed. lstat looks at a link itself, so a dangling link can be removed.
    if (path.isNil() || path.isEmpty() || ::lstat(path.c_str(), &st) != 0) {
        setError(error, fileError(kFileNoSuchFileError, path, ENOENT));
        return false;
    }
    std::error_code ec;
    fs::remove_all(fs::path(path.utf8()), ec);
    if (ec) {
        setError(error, fileError(writeCodeForErrno(ec.value()), path, ec.value()));
        return false;
    }
    return true;
}

namespace {
// Moving and copying need an existing source and a destination that is not taken.
bool sourceExistsAndDestinationFree(const String& src, const String& dst, ErrorRef* error) {
    // lstat is used on both sides: a dangling link can be moved or copied, and one at the
    // destination counts as taken.
    struct stat st;
    if (src.isNil() || ::lstat(src.c_str(), &st) != 0) {
        setError(error, fileError(kFileNoSuchFileError, src, ENOENT));
        return false;
    }
    // A nil or empty destination gets the same error code as one that is taken.
    if (dst.isNil() || dst.isEmpty() || ::lstat(dst.c_str(), &st) == 0) {
        setError(error, fileError(kFileWriteFileExistsError, dst, EEXIST));
        return false;
    }
    return true;
}
}  // namespace

bool FileManager::moveItemAtPath(const String& src, const String& dst, ErrorRef* error) const {
    detail::waitForWritesOf(src);
    detail::waitForWritesOf(dst);
    // Needed before the rename, which would otherwise silently replace an existing file at the
    // destination.
    if (!sourceExistsAndDestinationFree(src, dst, error)) return false;
    if (::rename(src.c_str(), dst.c_str()) == 0) return true;
    int e = errno;
    // rename cannot move between file systems, so the item is copied and the source removed
    // afterwards. If the copy fails the source is untouched; if only the removal fails, the call
    // returns false with both in place.
    if (e == EXDEV) {
        if (copyItemAtPath(src, dst, error)) return removeItemAtPath(src, error);
        return false;
    }
    setError(error, fileError(writeCodeForErrno(e), dst, e));
    return false;
}

bool FileManager::copyItemAtPath(const String& src, const String& dst, ErrorRef* error) const {
    detail::waitForWritesOf(src);
    detail::waitForWritesOf(dst);
    if (!sourceExistsAndDestinationFree(src, dst, error)) return false;
    std::error_code ec;
    // Folders are copied with everything in them, and symbolic links are copied as links, not as
    // the files they point to.
    fs::copy(fs::path(src.utf8()), fs::path(dst.utf8()), fs::copy_options::recursive | fs::copy_options::copy_symlinks,
             ec);
    if (ec) {
        setError(error, fileError(writeCodeForErrno(ec.value()), dst, ec.value()));
        return false;
    }
    return true;
}

std::vector<String> FileManager::contentsOfDirectoryAtPath(const String& path, ErrorRef* error) const {
    detail::waitForWritesOf(path);  // no half-made temporary file in the listing
    std::vector<String> names;
    std::error_code ec;
    // Lists one level, without "." and "..". A nil path becomes an empty one, which fails to open
    // and is reported like a missing folder.
    fs::directory_iterator it(fs::path(path.isNil() ? std::string() : path.utf8()), ec);
    if (ec) {
        setError(error, fileError(ec.value() == ENOTDIR || ec.value() == ENOENT ? kFileReadNoSuchFileError
                                                                                : readCodeForErrno(ec.value()),
                                  path, ec.value()));
        return names;
    }
    for (const auto& entry : it) names.emplace_back(entry.path().filename().string());
    // The file system returns entries in no particular order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

Dictionary FileManager::attributesOfItemAtPath(const String& path, ErrorRef* error) const {
    detail::waitForWritesOf(path, true);
    struct stat st;
    if (path.isNil() || path.isEmpty() || ::lstat(path.c_str(), &st) != 0) {
        // errno means something only if lstat was called, so a nil or empty path is given ENOENT
        // by hand.
        int e = path.isNil() || path.isEmpty() ? ENOENT : errno;
        setError(error,
                 fileError(e == ENOENT || e == ENOTDIR ? kFileReadNoSuchFileError : readCodeForErrno(e), path, e));
        return {};
    }
    const char* type = S_ISREG(st.st_mode)   ? kFileTypeRegular
                       : S_ISDIR(st.st_mode) ? kFileTypeDirectory
                       : S_ISLNK(st.st_mode) ? kFileTypeSymbolicLink
                                             : kFileTypeUnknown;
    // Seconds and nanoseconds are joined into one number: 10 s and 500000000 ns give 10.5.
    double mtime = double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9;
    Dictionary d;
    d.set(kFileSize, Value((long long)st.st_size));
    d.set(kFileModificationDate, Value(Date::dateWithTimeIntervalSince1970(mtime)));
    d.set(kFileType, Value(type));
    // The mask drops the file type bits and keeps the permissions with set-id and sticky bits:
    // 0100644 becomes 0644.
    d.set(kFilePosixPermissions, Value(int(st.st_mode & 07777)));
    return d;
}

bool FileManager::setModificationDate(const String& path, const Date& date, ErrorRef* error) const {
    detail::waitForWritesOf(path, true);
    double t = date.timeIntervalSince1970();
    struct timespec ts[2];
    // The same split as in touchWithClock, valid for dates before 1970 too. The access time is
    // changed along with the modification time.
    double sec = std::floor(t);
    ts[0].tv_sec = time_t(sec);
    ts[0].tv_nsec = long((t - sec) * 1e9);
    ts[1] = ts[0];
    if (path.isNil() || ::utimensat(AT_FDCWD, path.c_str(), ts, AT_SYMLINK_NOFOLLOW) != 0) {
        int e = path.isNil() ? ENOENT : errno;
        setError(error, fileError(writeCodeForErrno(e), path, e));
        return false;
    }
    return true;
}

}  // namespace px::storage

namespace px::storage {

String FileManager::pathForDirectory(SearchPathDirectory directory) {
#ifdef PX_STORAGE_HAS_SESSION
    auto s = px::system::Session::current();
    // Without a session or an app there is no folder to name, and the caller gets a nil string; so
    // does a build without session support.
    if (!s || !s->app()) return String();
    const auto& app = s->app();
    switch (directory) {
    case SearchPathDirectory::Documents:
        return app->documentsPath();
    case SearchPathDirectory::Library:
        return app->libraryPath();
    case SearchPathDirectory::Caches:
        return app->cachesPath();
    case SearchPathDirectory::Preferences:
        return app->preferencesPath();
    case SearchPathDirectory::Temporary:
        return app->temporaryPath();
    }
#endif
    (void)directory;
    return String();
}

}  // namespace px::storage
