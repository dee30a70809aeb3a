#include "WriteBehind.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <px/base/Log.h>
#include <px/storage/FileManager.h>

namespace px::storage::detail {

namespace {

struct Job {
    Data bytes;
    int permissions = 0600;
    std::vector<std::function<void(bool)>> done;
};

struct Writes {
    std::mutex mutex;
    std::condition_variable idle;
    // Each file with a write running (on a thread of its own), and the write to follow it, if any.
    std::map<std::string, std::optional<Job>> files;
    std::atomic<int> active{0};  // files.size(), read without the lock
};

Writes& writes() {
    // Never destroyed: a write may still run while the process's statics go.
    static Writes* w = [] {
        auto* made = new Writes();
        // A process that leaves without ending its launch still leaves its files whole and current.
        std::atexit([] { waitForAllWrites(); });
        return made;
    }();
    return *w;
}

bool writeFile(const std::string& path, const Job& job) {
    auto fm = FileManager::create();
    const String file(path);
    ErrorRef error;
    if (!fm->createDirectoryAtPath(file.stringByDeletingLastPathComponent(), true, &error) ||
        !fm->writeData(job.bytes, file, true, &error, job.permissions)) {
        log::error("cannot write %@: %@", file, error);
        return false;
    }
    return true;
}

// Runs the writes of `path` one after another until none is left.
void drainFile(std::string path, Job job) {
    Writes& w = writes();
    for (;;) {
        const bool ok = writeFile(path, job);
        for (auto& d : job.done)
            if (d) d(ok);
        std::lock_guard lock(w.mutex);
        auto it = w.files.find(path);
        if (it->second) {
            job = std::move(*it->second);
            it->second.reset();
            continue;
        }
        w.files.erase(it);
        w.active = int(w.files.size());
        w.idle.notify_all();
        return;
    }
}

bool under(const std::string& file, const std::string& folder) {
    if (file == folder) return true;
    if (file.size() <= folder.size() || file.compare(0, folder.size(), folder) != 0) return false;
    return folder.back() == '/' || file[folder.size()] == '/';
}

}  // namespace

void writeBehind(const String& path, Data bytes, int permissions, std::function<void(bool ok)> done) {
    Writes& w = writes();
    const std::string key = path.utf8();
    Job job{std::move(bytes), permissions, {}};
    if (done) job.done.push_back(std::move(done));
    std::unique_lock lock(w.mutex);
    auto it = w.files.find(key);
    if (it != w.files.end()) {
        // A write of this file is running: this one follows it, in place of any queued one.
        if (it->second)
            for (auto& d : it->second->done) job.done.insert(job.done.begin(), std::move(d));
        it->second = std::move(job);
        return;
    }
    w.files.emplace(key, std::nullopt);
    w.active = int(w.files.size());
    lock.unlock();
    try {
        std::thread(drainFile, key, std::move(job)).detach();
    } catch (const std::system_error&) {
        // No thread to be had: the caller's thread writes.
        drainFile(key, std::move(job));
    }
}

void waitForWritesOf(const String& path, bool exactly) {
    Writes& w = writes();
    if (w.active.load() == 0 || path.isNil() || path.isEmpty()) return;
    const std::string target = path.utf8();
    std::unique_lock lock(w.mutex);
    w.idle.wait(lock, [&] {
        for (const auto& [file, next] : w.files)
            if (exactly ? file == target : under(file, target)) return false;
        return true;
    });
}

void waitForAllWrites() {
    Writes& w = writes();
    if (w.active.load() == 0) return;
    std::unique_lock lock(w.mutex);
    w.idle.wait(lock, [&] { return w.files.empty(); });
}

}  // namespace px::storage::detail
