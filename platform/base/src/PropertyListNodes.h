#pragma once
// Conversions between libplist nodes and Values, shared by the property-list
// and keyed-archive code.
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

// Parses XML or binary bytes; null with a message when they are not a property list.
Node parse(const uint8_t* bytes, std::size_t length, std::string& problem);
bool isBinary(const uint8_t* bytes, std::size_t length);

// The node's text (UTF-8 checked), nil when it is not a string or not UTF-8.
String stringOf(plist_t node);

// Node tree to Value. Fails (with a message) on invalid UTF-8, too deep a tree,
// or a UID unless allowed (then a UID reads as {"CF$UID": n}).
bool toValue(plist_t node, bool mutableContainers, Value& out, std::string& problem, int depth = 0);

// Value tree to nodes; null with a message for what a property list cannot hold.
Node fromValue(const Value& v, std::string& problem, int depth = 0);

Data serialize(plist_t node, bool binary);

}  // namespace px::plistnodes
