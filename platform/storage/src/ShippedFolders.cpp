#include "ShippedFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include <px/storage/Bundle.h>

#include "SessionAccess.h"

namespace px::storage {

namespace {
// This thread's open BundleLookupScopes, and whether the outermost has looked for changes yet.
thread_local int tScopes = 0;
thread_local bool tScopeLookedForChanges = false;
}  // namespace

BundleLookupScope::BundleLookupScope() {
    if (tScopes++ == 0) tScopeLookedForChanges = false;
}

BundleLookupScope::~BundleLookupScope() { --tScopes; }

}  // namespace px::storage

namespace px::storage::detail {

namespace {
// Every change that can alter what stat answers for an entry of the folder: entries made,
// removed or moved in and out, the folder itself removed or moved, and its permissions.
constexpr uint32_t kWatched =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ATTRIB | IN_ONLYDIR;
}  // namespace

std::shared_ptr<ShippedFolders> ShippedFolders::create() { return std::make_shared<ShippedFolders>(); }

ShippedFolders::~ShippedFolders() {
    if (watcher_ >= 0) ::close(watcher_);
}

std::shared_ptr<ShippedFolders> shippedFolders() { return sessionSingleton<ShippedFolders>(); }

void ShippedFolders::dropListingsIfChanged() {
    if (watcher_ == -2) {
        watcher_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (watcher_ < 0) watcher_ = -1;
        return;
    }
    if (watcher_ < 0) return;
    // The kernel queues a folder's events before the call that changed it returns, so whatever
    // changed before this lookup began is read here.
    alignas(inotify_event) char events[4096];
    bool changed = false;
    for (;;) {
        ssize_t n = ::read(watcher_, events, sizeof events);
        if (n > 0) {
            changed = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    if (changed) folders_.clear();
}

ShippedFolders::Listing ShippedFolders::list(const std::string& folder) {
    Listing listing;
    // Watched first: a change made while the folder is read is seen by the next lookup.
    if (::inotify_add_watch(watcher_, folder.c_str(), kWatched) < 0) return listing;
    // stat of an entry needs search permission on the folder; reading its names does not.
    if (::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) != 0) return listing;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return listing;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) break;
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        Kind kind = Kind::File;
        if (e->d_type == DT_DIR) {
            kind = Kind::Folder;
        } else if (e->d_type == DT_LNK) {
            kind = Kind::Link;  // stat follows it, wherever it leads
        } else if (e->d_type == DT_UNKNOWN) {
            struct stat st;
            if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(st.st_mode))
                kind = Kind::Link;
            else if (S_ISDIR(st.st_mode)) kind = Kind::Folder;
        }
        listing.entries.emplace(name, kind);
    }
    const bool complete = errno == 0;
    ::closedir(dir);
    if (!complete) listing.entries.clear();
    listing.usable = complete;
    return listing;
}

std::optional<bool> ShippedFolders::exists(const std::string& folder, const std::string& path, bool* isDirectory) {
    if (isDirectory) *isDirectory = false;
    if (folder.empty() || folder[0] != '/' || path.size() >= PATH_MAX) return std::nullopt;
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    const std::string prefix = base == "/" ? base : base + "/";
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    const std::string leaf = path.substr(prefix.size());
    if (leaf == "." || leaf == ".." || leaf.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return std::nullopt;

    std::lock_guard lock(mutex_);
    if (tScopes == 0 || !tScopeLookedForChanges) {
        dropListingsIfChanged();
        tScopeLookedForChanges = tScopes > 0;
    }
    if (watcher_ < 0) return std::nullopt;
    auto it = folders_.find(base);
    if (it == folders_.end()) it = folders_.emplace(base, list(base)).first;
    if (!it->second.usable) return std::nullopt;
    auto entry = it->second.entries.find(leaf);
    if (entry == it->second.entries.end()) return false;
    if (entry->second == Kind::Link) return std::nullopt;
    if (isDirectory) *isDirectory = entry->second == Kind::Folder;
    return true;
}

}  // namespace px::storage::detail
