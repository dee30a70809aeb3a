/*
 * Converts between Value trees and property-list bytes, and reports failures as Cocoa-style
 * errors. Writing goes in two steps: the tree is first rebuilt as libplist nodes, then those nodes
 * are serialized as XML or binary. Reading is handed to the bounded readers, with libplist taking
 * no part. Both directions carry a problem text up from the failing step, which becomes the debug
 * description of the error.
 */
#include <px/base/PropertyList.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "PropertyListNodes.h"

namespace px {
namespace plistnodes {

bool isBinary(const uint8_t* bytes, std::size_t length) {
    return length >= 8 && std::memcmp(bytes, "bplist00", 8) == 0;
}

// Recurses one level per container. A null result means problem is set, and it travels up through
// each caller, while the Node owners free whatever was built so far.
Node fromValue(const Value& v, std::string& problem, int depth) {
    if (depth > PropertyListSerialization::kMaxDepth) {
        problem = "The property list nests too deeply.";
        return nullptr;
    }
    switch (v.kind()) {
    case Value::Kind::Bool:
        return Node(plist_new_bool(v.boolValue() ? 1 : 0));
    case Value::Kind::Int:
        // A negative number is passed as its two's complement bits, so -1 goes in as
        // 18446744073709551615.
        return Node(plist_new_uint(uint64_t(v.integerValue())));
    case Value::Kind::Double:
        return Node(plist_new_real(v.doubleValue()));
    case Value::Kind::String:
        return Node(plist_new_string(v.string().c_str()));
    case Value::Kind::Data: {
        Data d = v.data();
        return Node(plist_new_data(reinterpret_cast<const char*>(d.bytes()), d.length()));
    }
    case Value::Kind::Date: {
        double t = v.date()->timeIntervalSinceReferenceDate();
        // floor keeps the fraction non-negative before the reference date too: -0.25 becomes
        // second -1 plus 750000 microseconds.
        double sec = std::floor(t);
        double usec = std::round((t - sec) * 1e6);
        // Rounding can reach a full second: 1.9999999 gives 1000000 microseconds, which is carried
        // to second 2 with 0.
        if (usec >= 1e6) {
            sec += 1;
            usec = 0;
        }
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well; the cast to int32_t below needs a value in range.
        if (!(sec >= INT32_MIN && sec <= INT32_MAX)) {
            problem = "The date is out of the range a property list can hold.";
            return nullptr;
        }
        return Node(plist_new_date(int32_t(sec), int32_t(usec)));
    }
    default:
        break;
    }
    if (v.isArray()) {
        Node a(plist_new_array());
        for (const Value& x : v.array()) {
            Node item = fromValue(x, problem, depth + 1);
            if (!item) return nullptr;
            // The array takes ownership of the item, hence release; freeing the array later frees
            // its items. Dictionaries below work the same way.
            plist_array_append_item(a.get(), item.release());
        }
        return a;
    }
    if (v.isDictionary()) {
        Node d(plist_new_dict());
        for (const auto& [k, x] : v.dictionary()) {
            Node item = fromValue(x, problem, depth + 1);
            if (!item) return nullptr;
            plist_dict_set_item(d.get(), k.c_str(), item.release());
        }
        return d;
    }
    // Only values that are neither scalar nor container get here, so this switch just picks the
    // message.
    switch (v.kind()) {
    case Value::Kind::Nil:
        problem = "Property list invalid for format: nil value";
        break;
    case Value::Kind::Null:
        problem = "Property list invalid for format: null value";
        break;
    default:
        problem = "Property list invalid for format: " + v.object()->className().utf8() + " object";
        break;
    }
    return nullptr;
}

Data serialize(plist_t node, bool binary) {
    char* out = nullptr;
    uint32_t n = 0;
    if (binary) plist_to_bin(node, &out, &n);
    else plist_to_xml(node, &out, &n);
    if (!out) return Data();
    Data d(out, n);
    if (binary) plist_to_bin_free(out);
    else plist_to_xml_free(out);
    return d;
}

}  // namespace plistnodes

namespace {
// The code also selects the user-visible sentence: the read error has its own, and other codes get
// the one about writing.
ErrorRef plistError(long code, const std::string& detail) {
    Dictionary info;
    info.set(kLocalizedDescriptionKey,
             String(code == PropertyListSerialization::kReadCorruptError
                        ? "The data couldn\u2019t be read because it isn\u2019t in the correct format."
                        : "The data couldn\u2019t be written because it isn\u2019t in the correct format."));
    info.set("NSDebugDescription", String(detail));
    return Error::create(kCocoaErrorDomain, code, std::move(info));
}
}  // namespace

Value PropertyListSerialization::propertyListWithData(const Data& data, unsigned options, Format* format,
                                                      ErrorRef* error) {
    // Cleared first, so a caller that reuses its error variable sees no stale error after success.
    if (error) *error = nullptr;
    std::string problem;
    if (data.isNil()) {
        if (error) *error = plistError(kReadCorruptError, "Cannot parse a nil property list.");
        return Value();
    }
    Value out;
    plistnodes::ReadOptions ro;
    // Any option other than Immutable gives mutable containers at each level.
    ro.mutableContainers = options != Immutable;
    if (!plistnodes::read(data.bytes(), data.length(), ro, out, problem)) {
        if (error) *error = plistError(kReadCorruptError, problem);
        return Value();
    }
    if (format) *format = plistnodes::isBinary(data.bytes(), data.length()) ? BinaryFormat : XMLFormat;
    return out;
}

Data PropertyListSerialization::dataWithPropertyList(const Value& plist, Format format, ErrorRef* error) {
    if (error) *error = nullptr;
    std::string problem;
    if (format != XMLFormat && format != BinaryFormat) {
        if (error) *error = plistError(kWriteInvalidError, "Only the XML and binary formats can be written.");
        return Data();
    }
    auto node = plistnodes::fromValue(plist, problem);
    if (!node) {
        if (error) *error = plistError(kWriteInvalidError, problem);
        return Data();
    }
    Data d = plistnodes::serialize(node.get(), format == BinaryFormat);
    if (d.isNil() && error) *error = plistError(kWriteInvalidError, "The property list could not be written.");
    return d;
}

// Builds the full node tree and drops it, so the answer agrees with what dataWithPropertyList can
// convert, at nearly the cost of a write.
bool PropertyListSerialization::propertyListIsValidForFormat(const Value& plist, Format format) {
    if (format != XMLFormat && format != BinaryFormat) return false;
    std::string problem;
    return plistnodes::fromValue(plist, problem) != nullptr;
}

}  // namespace px
