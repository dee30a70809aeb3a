#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace px::storage::detail {

// What a launch has learnt of the folders the app ships (its bundle folder, the framework's
// resources folder and the resource bundles in them): each folder's list of entries, read once,
// so that looking for a resource's candidate names (scales, types, bundles) costs no stat per
// candidate. Like the platform's bundle objects, which keep their folder's contents for the
// launch; unlike them, a change is still seen at once: every listed folder is watched (inotify,
// watch set before the folder is read), and any change to a watched folder drops every listing
// before the next answer (within a BundleLookupScope, before the scope's first answer). Where a folder cannot be listed and watched, or an entry is a
// symbolic link, the caller stats as before. Only the folders Bundle names here are listed:
// every other lookup (documents, caches, downloads) stays a stat.
class ShippedFolders {
public:
    static std::shared_ptr<ShippedFolders> create();
    ShippedFolders() = default;
    ShippedFolders(const ShippedFolders&) = delete;
    ShippedFolders& operator=(const ShippedFolders&) = delete;
    ~ShippedFolders();

    // Whether `path` exists (and is a folder) as stat(2) would answer, when `path` is an entry of
    // the shipped, absolute `folder`; nullopt when the listing cannot tell (then stat).
    std::optional<bool> exists(const std::string& folder, const std::string& path, bool* isDirectory);

private:
    enum class Kind { File, Folder, Link };
    struct Listing {
        bool usable = false;
        std::unordered_map<std::string, Kind> entries;
    };
    void dropListingsIfChanged();
    Listing list(const std::string& folder);

    std::mutex mutex_;
    int watcher_ = -2;  // -2: not made yet, -1: not available
    std::unordered_map<std::string, Listing> folders_;
};

// The launch's instance; null without a session.
std::shared_ptr<ShippedFolders> shippedFolders();

}  // namespace px::storage::detail
