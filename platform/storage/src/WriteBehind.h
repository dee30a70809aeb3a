#pragma once
// Atomic whole-file replaces that the stores hand to a background thread, so that the thread that
// changed a store (mostly the main one) does not wait for the disk. Writes of one file happen in
// the order they were asked, one at a time; a write asked while an older one of the same file is
// still queued takes its place (the newer bytes hold every change of the older). Reads, removals
// and moves through the file manager wait for the writes of the files they touch, so the process
// always sees its own last write.
#include <functional>

#include <px/base/Data.h>
#include <px/base/String.h>

namespace px::storage::detail {

// Replaces `path` with `bytes` (folders made, mode `permissions`) on a background thread;
// `done` runs there after the write (or after the newer write that took its place) with whether
// it succeeded.
void writeBehind(const String& path, Data bytes, int permissions, std::function<void(bool ok)> done = {});

// Waits until no write of `path` (and, unless `exactly`, of a file under it when it is a folder)
// is queued or running.
void waitForWritesOf(const String& path, bool exactly = false);

// Waits until every write asked so far is on disk.
void waitForAllWrites();

}  // namespace px::storage::detail
