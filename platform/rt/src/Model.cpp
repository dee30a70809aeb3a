#include <px/rt/Model.h>

#include <cstdio>

namespace px::rt {

namespace {

bool isDictionaryLike(const Value& v) { return v.isDictionary(); }
bool isArrayLike(const Value& v) { return v.isArray(); }

// A JSON value for a key or dotted key path.
Value lookup(const Dictionary& d, const String& key) {
    if (d.contains(key) || !key.containsString(".")) return d.objectForKey(key);
    Value current(d);
    for (auto& part : key.componentsSeparatedByString(".")) {
        if (!isDictionaryLike(current)) return Value();
        current = current.dictionary().objectForKey(part);
        if (current.isNil()) return Value();
    }
    return current;
}

// Stores v at a dotted key path, making nested dictionaries.
void store(Dictionary& d, const String& key, const Value& v) {
    auto parts = key.componentsSeparatedByString(".");
    if (parts.size() <= 1) {
        d.set(key, v);
        return;
    }
    String head = parts.front();
    Dictionary inner = d.objectForKey(head).dictionary();
    std::vector<String> rest(parts.begin() + 1, parts.end());
    store(inner, String::componentsJoinedByString(rest, "."), v);
    d.set(head, Value(inner));
}

String lowerText(const String& s) { return s.trim().lowercaseString(); }

std::optional<Value> toBool(const Value& v) {
    if (v.isNumber()) return Value(v.boolValue());
    if (v.isString()) {
        String t = lowerText(v.string());
        if (t == "true" || t == "yes") return Value(true);
        if (t == "false" || t == "no" || t == "null" || t == "nil" || t == "<null>") return Value(false);
        return Value(v.string().boolValue());
    }
    return std::nullopt;
}

// An element for a container field of a named element class.
std::optional<Value> element(const Value& e, const String& cls, bool fromJSON) {
    if (cls.isEmpty()) return e;
    if (e.isObject() && !e.isDictionary() && !e.isArray()) {
        if (isKindOf(e.object(), cls)) return e;
        return std::nullopt;
    }
    if (fromJSON && isDictionaryLike(e)) {
        if (auto m = modelWithDictionary(cls, e)) return Value(m);
        return std::nullopt;
    }
    return std::nullopt;
}

Array elements(const Value& v, const String& cls, bool fromJSON) {
    if (cls.isEmpty()) return v.array();
    std::vector<Value> out;
    for (auto& e : v.array()) {
        if (auto x = element(e, cls, fromJSON)) out.push_back(*x);
    }
    return Array(std::move(out));
}

Dictionary dictionaryElements(const Value& v, const String& cls, bool fromJSON) {
    if (cls.isEmpty()) return v.dictionary();
    Dictionary out;
    for (auto& [k, e] : v.dictionary()) {
        if (auto x = element(e, cls, fromJSON)) out.set(k, *x);
    }
    return out;
}

Value toJSONValue(const Value& v);

Value deepCopy(const Value& v);

}  // namespace

String elementClassFor(const String& className, const Field& f) {
    if (auto hook = ClassRegistry::shared().containerPropertyGenericClassFor(className)) {
        String named = hook->objectForKey(f.name).string();
        if (!named.isEmpty()) return named;
    }
    if (!f.elementClass.isEmpty()) return f.elementClass;
    if (f.elementType) return ClassRegistry::shared().nameForType(*f.elementType);
    return String();
}

std::optional<Value> coerceForField(const Field& f, const Value& v, const String& cls, bool fromJSON) {
    if (v.isNil()) return std::nullopt;
    switch (f.kind) {
    case FieldKind::Bool:
        return v.isNull() ? std::nullopt : toBool(v);
    case FieldKind::Integer:
    case FieldKind::Unsigned:
    case FieldKind::Double:
        if (v.isNumber() || v.isString()) return v.isBool() ? Value(v.boolValue() ? 1 : 0) : v;
        return std::nullopt;
    case FieldKind::String:
        if (v.isNull()) return Value();
        if (v.isString()) return v;
        if (v.isNumber()) return Value(v.stringValue());
        return std::nullopt;
    case FieldKind::Data:
        if (v.isNull()) return Value();
        return v.isData() ? std::optional<Value>(v) : std::nullopt;
    case FieldKind::Date:
        if (v.isNull()) return Value();
        return v.isDate() ? std::optional<Value>(v) : std::nullopt;
    case FieldKind::Array:
        if (v.isNull()) return Value(Array());
        if (!isArrayLike(v)) return std::nullopt;
        return Value(elements(v, cls, fromJSON));
    case FieldKind::Dictionary:
        if (v.isNull()) return Value(Dictionary());
        if (!isDictionaryLike(v)) return std::nullopt;
        return Value(dictionaryElements(v, cls, fromJSON));
    case FieldKind::MutableArray:
        if (v.isNull()) return Value();
        if (!isArrayLike(v)) return std::nullopt;
        if (!fromJSON && v.mutableArray()) return v;
        return Value(MutableArray::create(elements(v, cls, fromJSON)));
    case FieldKind::MutableDictionary:
        if (v.isNull()) return Value();
        if (!isDictionaryLike(v)) return std::nullopt;
        if (!fromJSON && v.mutableDictionary()) return v;
        return Value(MutableDictionary::create(dictionaryElements(v, cls, fromJSON)));
    case FieldKind::Value:
        return v.isNull() && fromJSON ? Value() : v;
    case FieldKind::Object: {
        if (v.isNull()) return Value();
        if (fromJSON && isDictionaryLike(v) && !cls.isEmpty()) {
            auto m = modelWithDictionary(cls, v);
            if (m && (!f.acceptsObject || f.acceptsObject(*m))) return Value(m);
            return std::nullopt;
        }
        auto o = v.object();
        if (o && (!f.acceptsObject || f.acceptsObject(*o))) return v;
        return std::nullopt;
    }
    case FieldKind::ObjectArray: {
        if (v.isNull()) return Value(Array());
        if (!isArrayLike(v)) return std::nullopt;
        std::vector<Value> out;
        for (auto& e : v.array()) {
            Value x = e;
            if (fromJSON && isDictionaryLike(e) && !cls.isEmpty()) {
                auto m = modelWithDictionary(cls, e);
                x = m ? Value(m) : Value();
            }
            auto o = x.object();
            if (o && (!f.acceptsObject || f.acceptsObject(*o))) out.push_back(x);
        }
        return Value(Array(std::move(out)));
    }
    }
    return std::nullopt;
}

bool setModelValues(Object& model, const Value& dict, const String& className) {
    if (!isDictionaryLike(dict)) return false;
    auto& reg = ClassRegistry::shared();
    String cls = className.isNil() ? reg.classNameOf(model) : className;
    Dictionary d = dict.dictionary();
    auto mapper = reg.customPropertyMapperFor(cls);
    const auto fields = reg.fieldTable(cls);
    for (auto& f : *fields) {
        if (!f.set) continue;
        String key = f.name;
        if (mapper) {
            String renamed = mapper->objectForKey(f.name).string();
            if (!renamed.isEmpty()) key = renamed;
        }
        Value raw = lookup(d, key);
        if (raw.isNil()) continue;
        if (auto v = coerceForField(f, raw, elementClassFor(cls, f), true)) f.set(model, *v);
    }
    return true;
}

ObjectRef modelWithDictionary(const String& className, const Value& dict) {
    if (!isDictionaryLike(dict)) return nullptr;
    auto o = createInstance(className);
    if (!o) return nullptr;
    setModelValues(*o, dict, className);
    return o;
}

Array modelArrayWithArray(const String& className, const Value& array) {
    std::vector<Value> out;
    for (auto& e : array.array()) {
        if (auto m = modelWithDictionary(className, e)) out.emplace_back(m);
    }
    return Array(std::move(out));
}

bool isModel(const Object& o) { return !ClassRegistry::shared().fieldTable(classNameOf(o))->empty(); }

namespace {

Value toJSONValue(const Value& v) {
    if (auto o = v.object()) {
        if (auto m = v.mutableArray()) return toJSONValue(Value(m->array()));
        if (auto m = v.mutableDictionary()) return toJSONValue(Value(m->dictionary()));
        if (isModel(*o)) return Value(modelToDictionary(*o));
        return v;
    }
    if (v.isArray()) {
        std::vector<Value> out;
        for (auto& e : v.array()) out.push_back(toJSONValue(e));
        return Value(Array(std::move(out)));
    }
    if (v.isDictionary()) {
        Dictionary out;
        for (auto& [k, e] : v.dictionary()) out.set(k, toJSONValue(e));
        return Value(out);
    }
    return v;
}

Value deepCopy(const Value& v) {
    if (auto m = v.mutableArray()) {
        std::vector<Value> out;
        for (auto& e : m->array()) out.push_back(deepCopy(e));
        return Value(MutableArray::create(Array(std::move(out))));
    }
    if (auto m = v.mutableDictionary()) {
        Dictionary out;
        for (auto& [k, e] : m->dictionary()) out.set(k, deepCopy(e));
        return Value(MutableDictionary::create(out));
    }
    if (auto o = v.object()) {
        if (isModel(*o)) {
            if (auto c = modelCopy(*o)) return Value(c);
        }
        return v;
    }
    if (v.isArray()) {
        std::vector<Value> out;
        for (auto& e : v.array()) out.push_back(deepCopy(e));
        return Value(Array(std::move(out)));
    }
    if (v.isDictionary()) {
        Dictionary out;
        for (auto& [k, e] : v.dictionary()) out.set(k, deepCopy(e));
        return Value(out);
    }
    return v;
}

}  // namespace

Dictionary modelToDictionary(const Object& model) {
    auto& reg = ClassRegistry::shared();
    String cls = reg.classNameOf(model);
    auto mapper = reg.customPropertyMapperFor(cls);
    Dictionary out;
    const auto fields = reg.fieldTable(cls);
    for (auto& f : *fields) {
        Value v = f.get(model);
        if (v.isNil()) continue;
        String key = f.name;
        if (mapper) {
            String renamed = mapper->objectForKey(f.name).string();
            if (!renamed.isEmpty()) key = renamed;
        }
        store(out, key, toJSONValue(v));
    }
    return out;
}

ObjectRef modelCopy(const Object& o) {
    auto& reg = ClassRegistry::shared();
    String cls = reg.classNameOf(o);
    auto copy = reg.createInstance(cls);
    if (!copy) return nullptr;
    const auto fields = reg.fieldTable(cls);
    for (auto& f : *fields) {
        if (!f.set) continue;
        f.set(*copy, deepCopy(f.get(o)));
    }
    return copy;
}

bool modelIsEqual(const Object& a, const Object& b) {
    if (&a == &b) return true;
    auto& reg = ClassRegistry::shared();
    String cls = reg.classNameOf(a);
    if (cls != reg.classNameOf(b)) return false;
    const auto fields = reg.fieldTable(cls);
    for (auto& f : *fields) {
        if (!(f.get(a) == f.get(b))) return false;
    }
    return true;
}

namespace {
// Equal values hash alike: mutable containers compare by contents, so they
// hash by their element count as plain containers do.
std::size_t valueHash(const Value& v) {
    if (v.mutableArray() || v.mutableDictionary()) return v.count();
    return v.hash();
}
}  // namespace

std::size_t modelHash(const Object& o) {
    auto& reg = ClassRegistry::shared();
    String cls = reg.classNameOf(o);
    std::size_t h = cls.hash();
    const auto fields = reg.fieldTable(cls);
    for (auto& f : *fields) {
        h ^= valueHash(f.get(o)) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    return h;
}

String modelDescription(const Object& o) {
    auto& reg = ClassRegistry::shared();
    String cls = reg.classNameOf(o);
    char addr[32];
    std::snprintf(addr, sizeof addr, "%p", static_cast<const void*>(&o));
    std::string out = "<" + cls.utf8() + ": " + addr + "> {\n";
    const auto fields = reg.fieldTable(cls);
    for (auto& f : *fields) {
        out += "    " + f.name.utf8() + " = " + f.get(o).description().utf8() + ";\n";
    }
    out += "}";
    return String(out);
}

Value Model::valueForKey(const String& key) const {
    const auto fields = ClassRegistry::shared().fieldTable(classNameOf(*this));
    for (auto& f : *fields) {
        if (f.name == key) return f.get(*this);
    }
    return Object::valueForKey(key);
}

bool Model::isEqual(const Object& other) const { return modelIsEqual(*this, other); }

std::size_t Model::hash() const { return modelHash(*this); }

String Model::description() const { return modelDescription(*this); }

}  // namespace px::rt
