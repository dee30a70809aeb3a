#pragma once
#include <memory>

namespace px::storage {

// A store that keeps its changes in memory (the truth for every read) and writes them to disk
// later, once for all the changes of a turn of the main run loop.
class PendingWriter {
public:
    virtual ~PendingWriter() = default;
    // Writes what changed since the last write (nothing when nothing changed); any thread.
    // `finishing`: the launch ends or the app leaves the foreground, so the changes must be on
    // disk when this returns; otherwise (the end of a turn) the write may finish later.
    virtual void writePending(bool finishing) = 0;
};

// Asks for `writer`'s changes to be written at the end of the current turn of the main run loop
// (one write however many changes the turn made), or sooner when the launch ends or the app goes
// to the background before that. Any thread. The stores of this library hand the file to a
// background thread there, so the main thread does not wait for the disk; reading the file through
// the file manager waits for that write.
void writeAtEndOfTurn(const std::weak_ptr<PendingWriter>& writer);

// Asks for `writer`'s changes to be written only when the launch ends or the app goes to the
// background (or is terminated), for what a crash may lose without harm (analytics waiting for
// their upload). A later writeAtEndOfTurn of the same writer still writes at that turn's end.
void writeBeforeLeaving(const std::weak_ptr<PendingWriter>& writer);

// Writes every store's pending changes now, on disk when it returns. The app's going to the
// background (or being terminated) does this; the end of a launch does the same, and tears the
// launch down while the files are written.
void writeAllPending();

}  // namespace px::storage
