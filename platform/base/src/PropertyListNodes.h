#pragma once
// Property-list reading (our own bounded readers) and writing (libplist),
// shared by the property-list and keyed-archive code.
#include <memory>
#include <string>

#include <plist/plist.h>

#include <px/base/Value.h>

namespace px::plistnodes {

struct NodeDeleter {
    void operator()(plist_t p) const {
        if (p) plist_free(p);
    }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// A UID of a binary property list, as read for the keyed unarchiver.
class PlistUID : public Object {
public:
    static std::shared_ptr<PlistUID> create(uint64_t v);
    uint64_t value = 0;
    String className() const override { return "__NSCFKeyedArchiverUID"; }

protected:
    PlistUID() = default;
};

struct ReadOptions {
    bool mutableContainers = false;
    bool keepUIDs = false;  // UIDs as PlistUID objects; otherwise as {"CF$UID": n}
};

bool isBinary(const uint8_t* bytes, std::size_t length);
// Reads a binary or XML property list; false with a message for malformed input.
// Objects a binary list shares are read once and shared; cycles are refused.
bool read(const uint8_t* bytes, std::size_t length, const ReadOptions& options, Value& out, std::string& problem);

// Value tree to nodes; null with a message for what a property list cannot hold.
Node fromValue(const Value& v, std::string& problem, int depth = 0);

Data serialize(plist_t node, bool binary);

}  // namespace px::plistnodes
