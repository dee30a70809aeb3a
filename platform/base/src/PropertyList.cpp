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

Node parse(const uint8_t* bytes, std::size_t length, std::string& problem) {
    if (length == 0) {
        problem = "Cannot parse an empty property list.";
        return nullptr;
    }
    if (length > UINT32_MAX) {
        problem = "The property list is too large.";
        return nullptr;
    }
    if (!isBinary(bytes, length)) {
        // The XML reader wants text: refuse bytes that cannot be XML at all.
        std::size_t i = 0;
        if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) i = 3;
        while (i < length && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
        if (i == length || bytes[i] != '<') {
            problem = "The data is neither a binary nor an XML property list.";
            return nullptr;
        }
    }
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes), uint32_t(length), &root);
    if (!root) problem = isBinary(bytes, length) ? "Corrupt binary property list." : "Corrupt XML property list.";
    return Node(root);
}

String stringOf(plist_t node) {
    plist_type t = plist_get_node_type(node);
    if (t != PLIST_STRING && t != PLIST_KEY) return String();
    char* s = nullptr;
    if (t == PLIST_STRING) plist_get_string_val(node, &s);
    else plist_get_key_val(node, &s);
    if (!s) return String();
    String out = String::fromUtf8Bytes(s, std::strlen(s));
    std::free(s);
    return out;
}

bool toValue(plist_t node, bool mutableContainers, Value& out, std::string& problem, int depth) {
    if (depth > PropertyListSerialization::kMaxDepth) {
        problem = "The property list nests too deeply.";
        return false;
    }
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            out = Value(b != 0);
            return true;
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            out = Value(int64_t(u));  // 64-bit two's complement, as the format stores it
            return true;
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            out = Value(d);
            return true;
        }
        case PLIST_STRING:
        case PLIST_KEY: {
            String s = stringOf(node);
            if (s.isNil()) {
                problem = "A string of the property list is not valid UTF-8.";
                return false;
            }
            out = Value(s);
            return true;
        }
        case PLIST_DATA: {
            char* p = nullptr;
            uint64_t n = 0;
            plist_get_data_val(node, &p, &n);
            out = Value(p ? Data(p, std::size_t(n)) : Data::empty());
            std::free(p);
            return true;
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            out = Value(Date::dateWithTimeIntervalSince1970(kTimeIntervalSince1970ToReference + sec + usec / 1e6));
            return true;
        }
        case PLIST_UID: {
            uint64_t u = 0;
            plist_get_uid_val(node, &u);
            out = Value(Dictionary{{"CF$UID", Value(int64_t(u))}});
            return true;
        }
        case PLIST_ARRAY: {
            Array a;
            uint32_t n = plist_array_get_size(node);
            for (uint32_t i = 0; i < n; ++i) {
                Value v;
                plist_t item = plist_array_get_item(node, i);
                if (!item || !toValue(item, mutableContainers, v, problem, depth + 1)) {
                    if (!item) problem = "Corrupt property list array.";
                    return false;
                }
                a.addObject(v);
            }
            out = mutableContainers ? Value(MutableArray::create(std::move(a))) : Value(std::move(a));
            return true;
        }
        case PLIST_DICT: {
            Dictionary d;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            bool ok = true;
            while (it) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (!key || !item) {
                    std::free(key);
                    break;
                }
                String k = String::fromUtf8Bytes(key, std::strlen(key));
                std::free(key);
                Value v;
                if (k.isNil()) {
                    problem = "A key of the property list is not valid UTF-8.";
                    ok = false;
                    break;
                }
                if (!toValue(item, mutableContainers, v, problem, depth + 1)) {
                    ok = false;
                    break;
                }
                d.setObjectForKey(v, k);
            }
            std::free(it);
            if (!ok) return false;
            out = mutableContainers ? Value(MutableDictionary::create(std::move(d))) : Value(std::move(d));
            return true;
        }
        default:
            problem = "Unsupported property list node.";
            return false;
    }
}

Node fromValue(const Value& v, std::string& problem, int depth) {
    if (depth > PropertyListSerialization::kMaxDepth) {
        problem = "The property list nests too deeply.";
        return nullptr;
    }
    switch (v.kind()) {
        case Value::Kind::Bool: return Node(plist_new_bool(v.boolValue() ? 1 : 0));
        case Value::Kind::Int: return Node(plist_new_uint(uint64_t(v.integerValue())));
        case Value::Kind::Double: return Node(plist_new_real(v.doubleValue()));
        case Value::Kind::String: return Node(plist_new_string(v.string().c_str()));
        case Value::Kind::Data: {
            Data d = v.data();
            return Node(plist_new_data(reinterpret_cast<const char*>(d.bytes()), d.length()));
        }
        case Value::Kind::Date: {
            double t = v.date()->timeIntervalSinceReferenceDate();
            double sec = std::floor(t);
            double usec = std::round((t - sec) * 1e6);
            if (usec >= 1e6) {
                sec += 1;
                usec = 0;
            }
            if (!(sec >= INT32_MIN && sec <= INT32_MAX)) {
                problem = "The date is out of the range a property list can hold.";
                return nullptr;
            }
            return Node(plist_new_date(int32_t(sec), int32_t(usec)));
        }
        default: break;
    }
    if (v.isArray()) {
        Node a(plist_new_array());
        for (const Value& x : v.array()) {
            Node item = fromValue(x, problem, depth + 1);
            if (!item) return nullptr;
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
    switch (v.kind()) {
        case Value::Kind::Nil: problem = "Property list invalid for format: nil value"; break;
        case Value::Kind::Null: problem = "Property list invalid for format: null value"; break;
        default: problem = "Property list invalid for format: " + v.object()->className().utf8() + " object"; break;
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
ErrorRef plistError(long code, const std::string& detail) {
    Dictionary info;
    info.set(kLocalizedDescriptionKey, String(code == PropertyListSerialization::kReadCorruptError
                                                  ? "The data couldn\u2019t be read because it isn\u2019t in the correct format."
                                                  : "The data couldn\u2019t be written because it isn\u2019t in the correct format."));
    info.set("NSDebugDescription", String(detail));
    return Error::create(kCocoaErrorDomain, code, std::move(info));
}
}  // namespace

Value PropertyListSerialization::propertyListWithData(const Data& data, unsigned options, Format* format,
                                                      ErrorRef* error) {
    if (error) *error = nullptr;
    std::string problem;
    if (data.isNil()) {
        if (error) *error = plistError(kReadCorruptError, "Cannot parse a nil property list.");
        return Value();
    }
    auto root = plistnodes::parse(data.bytes(), data.length(), problem);
    Value out;
    if (!root || !plistnodes::toValue(root.get(), options != Immutable, out, problem)) {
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

bool PropertyListSerialization::propertyListIsValidForFormat(const Value& plist, Format format) {
    if (format != XMLFormat && format != BinaryFormat) return false;
    std::string problem;
    return plistnodes::fromValue(plist, problem) != nullptr;
}

}  // namespace px
