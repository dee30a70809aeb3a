#pragma once
#include <memory>
#include <vector>

#include <px/base/Data.h>
#include <px/base/Date.h>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace px::storage {

// Error codes of the file functions (domain kCocoaErrorDomain).
enum CocoaErrorCode : long {
    kFileNoSuchFileError = 4,
    kFileReadUnknownError = 256,
    kFileReadNoPermissionError = 257,
    kFileReadCorruptFileError = 259,
    kFileReadNoSuchFileError = 260,
    kFileWriteUnknownError = 512,
    kFileWriteNoPermissionError = 513,
    kFileWriteInvalidFileNameError = 514,
    kFileWriteFileExistsError = 516,
    kFileWriteOutOfSpaceError = 640,
    kPropertyListReadCorruptError = 3840,
    kPropertyListWriteInvalidError = 3852,
};

// Keys of the attribute dictionary.
inline constexpr const char* kFileSize = "NSFileSize";                          // integer bytes
inline constexpr const char* kFileModificationDate = "NSFileModificationDate";  // Date
inline constexpr const char* kFileType = "NSFileType";                          // text, below
inline constexpr const char* kFilePosixPermissions = "NSFilePosixPermissions";  // integer
inline constexpr const char* kFileTypeRegular = "NSFileTypeRegular";
inline constexpr const char* kFileTypeDirectory = "NSFileTypeDirectory";
inline constexpr const char* kFileTypeSymbolicLink = "NSFileTypeSymbolicLink";
inline constexpr const char* kFileTypeUnknown = "NSFileTypeUnknown";
// userInfo key of file errors holding the path concerned.
inline constexpr const char* kFilePathErrorKey = "NSFilePath";
// Domain of the underlying system errors (code = errno).
inline constexpr const char* kPOSIXErrorDomain = "NSPOSIXErrorDomain";

// The folders an app asks for.
enum class SearchPathDirectory { Documents, Library, Caches, Preferences, Temporary };

// Files and folders on disk. Paths are used as given (callers refuse names
// they do not want). A file written here gets the current time of the clock in
// use (the mock clock under test) as its modification date.
class FileManager : public Object {
public:
    static std::shared_ptr<FileManager> create();
    // The session's instance (a process-wide one when no session runs).
    static std::shared_ptr<FileManager> defaultManager();

    bool fileExistsAtPath(const String& path, bool* isDirectory = nullptr) const;
    bool createDirectoryAtPath(const String& path, bool withIntermediateDirectories, ErrorRef* error = nullptr) const;
    // Writes (replacing) a file; atomically = through a temporary file and a
    // rename in the same folder, so readers see the old or the new contents.
    bool writeData(const Data& data, const String& path, bool atomically = true, ErrorRef* error = nullptr,
                   int permissions = 0644) const;
    // The platform's createFileAtPath:contents:attributes: (atomic, replaces).
    bool createFileAtPath(const String& path, const Data& contents) const;
    // The contents, nil when the file cannot be read.
    Data contentsAtPath(const String& path) const;
    Data readData(const String& path, ErrorRef* error = nullptr) const;
    // Removes a file or a folder with everything in it.
    bool removeItemAtPath(const String& path, ErrorRef* error = nullptr) const;
    // Fails with kFileWriteFileExistsError when the destination exists.
    bool moveItemAtPath(const String& src, const String& dst, ErrorRef* error = nullptr) const;
    bool copyItemAtPath(const String& src, const String& dst, ErrorRef* error = nullptr) const;
    // Names of the entries (not "." and ".."), sorted by name.
    std::vector<String> contentsOfDirectoryAtPath(const String& path, ErrorRef* error = nullptr) const;
    // kFileSize, kFileModificationDate, kFileType, kFilePosixPermissions.
    Dictionary attributesOfItemAtPath(const String& path, ErrorRef* error = nullptr) const;
    bool setModificationDate(const String& path, const Date& date, ErrorRef* error = nullptr) const;

    // The current session's app folders (nil when no session runs).
    static String pathForDirectory(SearchPathDirectory directory);
    static String documentsPath() { return pathForDirectory(SearchPathDirectory::Documents); }
    static String libraryPath() { return pathForDirectory(SearchPathDirectory::Library); }
    static String cachesPath() { return pathForDirectory(SearchPathDirectory::Caches); }
    static String temporaryPath() { return pathForDirectory(SearchPathDirectory::Temporary); }

    String className() const override;

protected:
    FileManager() = default;
};

// A file error: domain kCocoaErrorDomain, the code, kFilePathErrorKey and, when
// errnoValue != 0, an underlying POSIX error.
ErrorRef fileError(long code, const String& path, int errnoValue = 0);

}  // namespace px::storage
