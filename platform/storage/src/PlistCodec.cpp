#include "PlistCodec.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace px::storage::detail {

namespace {

struct PlistHolder {
    plist_t p = nullptr;
    ~PlistHolder() { if (p) plist_free(p); }
};

plist_t toPlist(const Value& v, int depth) {
    if (depth > 512) return nullptr;
    switch (v.kind()) {
    case Value::Kind::Bool: return plist_new_bool(v.boolValue() ? 1 : 0);
    case Value::Kind::Int: return plist_new_uint(uint64_t(v.integerValue()));
    case Value::Kind::Double: return plist_new_real(v.doubleValue());
    case Value::Kind::String: return plist_new_string(v.string().c_str());
    case Value::Kind::Data: {
        Data d = v.data();
        return plist_new_data(reinterpret_cast<const char*>(d.bytes()), d.length());
    }
    case Value::Kind::Date: {
        double t = v.date()->timeIntervalSinceReferenceDate();
        double sec = std::floor(t);
        return plist_new_date(int32_t(sec), int32_t(std::lround((t - sec) * 1e6)));
    }
    default: break;
    }
    if (v.isArray()) {
        plist_t a = plist_new_array();
        for (const auto& e : v.array()) {
            plist_t n = toPlist(e, depth + 1);
            if (!n) { plist_free(a); return nullptr; }
            plist_array_append_item(a, n);
        }
        return a;
    }
    if (v.isDictionary()) {
        plist_t d = plist_new_dict();
        for (const auto& [k, e] : v.dictionary()) {
            plist_t n = toPlist(e, depth + 1);
            if (!n || k.isNil()) { if (n) plist_free(n); plist_free(d); return nullptr; }
            plist_dict_set_item(d, k.c_str(), n);
        }
        return d;
    }
    return nullptr;
}

Value fromPlist(plist_t p, int depth) {
    if (!p || depth > 512) return Value();
    switch (plist_get_node_type(p)) {
    case PLIST_BOOLEAN: { uint8_t b = 0; plist_get_bool_val(p, &b); return Value(b != 0); }
    case PLIST_UINT: { uint64_t u = 0; plist_get_uint_val(p, &u); return Value((long long)(int64_t)u); }
    case PLIST_REAL: { double d = 0; plist_get_real_val(p, &d); return Value(d); }
    case PLIST_STRING: {
        char* s = nullptr;
        plist_get_string_val(p, &s);
        Value r = s ? Value(String(std::string(s))) : Value(String::empty());
        std::free(s);
        return r;
    }
    case PLIST_DATA: {
        char* b = nullptr; uint64_t n = 0;
        plist_get_data_val(p, &b, &n);
        Value r = Value(Data(b, std::size_t(n)));
        std::free(b);
        return r;
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(p, &sec, &usec);
        return Value(Date::dateWithTimeIntervalSince1970(double(sec) + double(usec) / 1e6 +
                                                         kTimeIntervalSince1970ToReference));
    }
    case PLIST_ARRAY: {
        Array a;
        uint32_t n = plist_array_get_size(p);
        for (uint32_t i = 0; i < n; ++i) {
            Value e = fromPlist(plist_array_get_item(p, i), depth + 1);
            if (e.isNil()) return Value();
            a.addObject(e);
        }
        return Value(std::move(a));
    }
    case PLIST_DICT: {
        Dictionary d;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(p, &it);
        for (;;) {
            char* key = nullptr; plist_t val = nullptr;
            plist_dict_next_item(p, it, &key, &val);
            if (!val) { std::free(key); break; }
            Value e = fromPlist(val, depth + 1);
            if (key && !e.isNil()) d.set(String(std::string(key)), e);
            std::free(key);
        }
        std::free(it);
        return Value(std::move(d));
    }
    default: return Value();
    }
}

}  // namespace

Value readPropertyList(const Data& bytes) {
    if (bytes.isNil() || bytes.length() < 8 || bytes.length() > 0x7fffffff) return Value();
    PlistHolder h;
    plist_from_memory(reinterpret_cast<const char*>(bytes.bytes()), uint32_t(bytes.length()), &h.p);
    return fromPlist(h.p, 0);
}

Data writePropertyList(const Value& value, bool binary) {
    PlistHolder h;
    h.p = toPlist(value, 0);
    if (!h.p) return Data();
    char* out = nullptr; uint32_t n = 0;
    if (binary) plist_to_bin(h.p, &out, &n); else plist_to_xml(h.p, &out, &n);
    if (!out) return Data();
    Data d(out, n);
    std::free(out);
    return d;
}

bool isPropertyListValue(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::Bool: case Value::Kind::Int: case Value::Kind::Double: case Value::Kind::String:
    case Value::Kind::Data: case Value::Kind::Date: return true;
    default: break;
    }
    if (v.isArray()) {
        for (const auto& e : v.array()) if (!isPropertyListValue(e)) return false;
        return true;
    }
    if (v.isDictionary()) {
        for (const auto& [k, e] : v.dictionary()) if (k.isNil() || !isPropertyListValue(e)) return false;
        return true;
    }
    return false;
}

}  // namespace px::storage::detail
