#include <px/rt/KeyValueCoding.h>

#include <cstdio>

#include <px/base/Exception.h>
#include <px/base/Format.h>
#include <px/rt/Model.h>
#include <px/rt/Selector.h>

namespace px::rt {

namespace {

String receiverText(const Value& target) {
    if (auto o = target.object()) {
        char addr[32];
        std::snprintf(addr, sizeof addr, "%p", static_cast<const void*>(o.get()));
        return String("<" + classNameOf(*o).utf8() + " " + addr + ">");
    }
    return target.description();
}

[[noreturn]] void undefinedKey(const Value& target, const String& key, const char* op) {
    throw Exception(
        kUndefinedKeyException,
        format("[%@ %s]: this class is not key value coding-compliant for the key %@.", receiverText(target), op, key));
}

ObjectRef refOf(const Object& o) { return std::const_pointer_cast<Object>(o.weak_from_this().lock()); }

const Field* fieldNamed(const std::vector<Field>& fields, const String& key) {
    for (auto& f : fields) {
        if (f.name == key) return &f;
    }
    return nullptr;
}

Value objectValueForKey(const Object& o, const String& key) {
    if (key == "self") return Value(refOf(o));
    // Shared containers answer as the containers they hold.
    if (auto* d = dynamic_cast<const MutableDictionary*>(&o)) {
        return key == "@count" ? Value(static_cast<long long>(d->count())) : d->objectForKey(key);
    }
    if (auto* a = dynamic_cast<const MutableArray*>(&o)) return valueForKey(Value(a->array()), key);
    auto fields = ClassRegistry::shared().fieldTable(classNameOf(o));
    if (auto* f = fieldNamed(*fields, key)) return f->get(o);
    if (selectorArgumentCount(key) == 0 && respondsToSelector(o, key)) {
        return perform(const_cast<Object&>(o), key);
    }
    Value own = o.valueForKey(key);
    if (!own.isNil()) return own;
    undefinedKey(Value(refOf(o)), key, "valueForUndefinedKey:");
}

bool isOperator(const String& key) { return key.hasPrefix("@"); }

// Comparison for @max / @min: numbers, texts and dates among themselves.
int compareValues(const Value& a, const Value& b, bool* comparable) {
    *comparable = true;
    if (a.isNumber() && b.isNumber()) {
        double x = a.doubleValue(), y = b.doubleValue();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isString() && b.isString()) return int(a.string().compare(b.string()));
    if (a.isDate() && b.isDate()) {
        auto x = *a.date(), y = *b.date();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    *comparable = false;
    return 0;
}

Value walkKeyPath(Value v, const String& keyPath, int operatorsSeen);

Value collectionOperator(const Array& items, const String& op, const String& rest, int operatorsSeen) {
    if (op == "@count") return Value(static_cast<long long>(items.count()));
    String path = rest.isEmpty() ? String("self") : rest;
    std::vector<Value> values;
    values.reserve(items.count());
    for (auto& e : items) values.push_back(walkKeyPath(e, path, operatorsSeen));

    if (op == "@sum" || op == "@avg") {
        bool allIntegers = true;
        long long isum = 0;
        double dsum = 0;
        for (auto& v : values) {
            if (v.isNil() || v.isNull()) continue;
            if (v.isInteger() || v.isBool()) {
                long long i = v.integerValue();
                if (__builtin_add_overflow(isum, i, &isum)) allIntegers = false;
                dsum += double(i);
            } else if (v.isNumber() || v.isString()) {
                allIntegers = false;
                dsum += v.doubleValue();
            }
        }
        if (op == "@avg") return values.empty() ? Value(0) : Value(dsum / double(values.size()));
        return allIntegers ? Value(isum) : Value(dsum);
    }
    if (op == "@max" || op == "@min") {
        Value best;
        for (auto& v : values) {
            if (v.isNil() || v.isNull()) continue;
            if (best.isNil()) {
                best = v;
                continue;
            }
            bool comparable = false;
            int c = compareValues(v, best, &comparable);
            if (comparable && ((op == "@max" && c > 0) || (op == "@min" && c < 0))) best = v;
        }
        return best;
    }
    if (op == "@unionOfObjects" || op == "@distinctUnionOfObjects") {
        bool distinct = op == "@distinctUnionOfObjects";
        Array out;
        for (auto& v : values) {
            if (v.isNil() || v.isNull()) continue;
            if (distinct && out.containsObject(v)) continue;
            out.addObject(v);
        }
        return Value(out);
    }
    throw Exception(kInvalidArgumentException,
                    format("[%@ valueForKeyPath:]: this class does not implement the %@ operation.", String("NSArray"),
                           op.substringFromIndex(1)));
}

}  // namespace

Value valueForKey(const Value& target, const String& key) {
    if (target.isNil()) return Value();
    if (target.isDictionary()) {
        if (key == "@count") return Value(static_cast<long long>(target.count()));
        if (auto m = target.mutableDictionary()) return m->objectForKey(key);
        return target.dictionary().objectForKey(key);
    }
    if (target.isArray()) {
        Array items = target.array();
        if (key == "@count") return Value(static_cast<long long>(items.count()));
        if (key == "self") return target;
        std::vector<Value> out;
        out.reserve(items.count());
        for (auto& e : items) {
            Value v = valueForKey(e, key);
            out.push_back(v.isNil() ? Value::null() : v);
        }
        return Value(Array(std::move(out)));
    }
    if (auto o = target.object()) return objectValueForKey(*o, key);
    if (key == "self") return target;
    undefinedKey(target, key, "valueForUndefinedKey:");
}

Value valueForKey(const Object& target, const String& key) { return objectValueForKey(target, key); }

namespace {

// A key path from outside (a rule file's predicate) may be long: it is walked key by key in a
// loop, and only a collection operator goes one level deeper (for the path after it), so the
// operators a path may hold are bounded.
constexpr int kMaxKeyPathOperators = 32;

Value walkKeyPath(Value v, const String& keyPath, int operatorsSeen) {
    const std::string& path = keyPath.utf8();
    std::size_t start = 0;
    while (true) {
        if (v.isNil()) return Value();
        const std::size_t dot = path.find('.', start);
        const String key(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (v.isArray() && isOperator(key)) {
            if (++operatorsSeen > kMaxKeyPathOperators)
                throw Exception(kInvalidArgumentException,
                                format("[NSArray valueForKeyPath:]: the key path holds more than %d collection "
                                       "operators.",
                                       kMaxKeyPathOperators));
            const String rest = dot == std::string::npos ? String() : String(path.substr(dot + 1));
            const Array items = v.array();
            return collectionOperator(items, key, rest, operatorsSeen);
        }
        v = valueForKey(v, key);
        if (dot == std::string::npos) return v;
        start = dot + 1;
    }
}

}  // namespace

Value valueForKeyPath(const Value& target, const String& keyPath) { return walkKeyPath(target, keyPath, 0); }

Value valueForKeyPath(const Object& target, const String& keyPath) {
    auto dot = keyPath.rangeOfString(".");
    if (dot.location == NotFound) return objectValueForKey(target, keyPath);
    return valueForKeyPath(objectValueForKey(target, keyPath.substringToIndex(dot.location)),
                           keyPath.substringFromIndex(dot.location + 1));
}

void setValueForKey(Object& target, const Value& value, const String& key) {
    if (auto* m = dynamic_cast<MutableDictionary*>(&target)) {
        m->setObjectForKey(value, key);
        return;
    }
    String cls = classNameOf(target);
    auto fields = ClassRegistry::shared().fieldTable(cls);
    if (auto* f = fieldNamed(*fields, key); f && f->set) {
        if (value.isNil() && f->isScalar()) {
            throw Exception(kInvalidArgumentException,
                            format("[%@ setNilValueForKey]: could not set nil as the value for the key %@.",
                                   receiverText(Value(refOf(target))), key));
        }
        if (value.isNil()) {
            f->set(target, Value());
            return;
        }
        if (auto v = coerceForField(*f, value, elementClassFor(cls, *f), false)) f->set(target, *v);
        return;
    }
    if (!key.isEmpty()) {
        String setter = String("set") + key.substringToIndex(1).uppercaseString() + key.substringFromIndex(1) + ":";
        if (respondsToSelector(target, setter)) {
            perform(target, setter, {value});
            return;
        }
    }
    undefinedKey(Value(refOf(target)), key, "setValue:forUndefinedKey:");
}

void setValueForKey(const Value& target, const Value& value, const String& key) {
    if (target.isNil()) return;
    if (target.isObject()) {
        if (auto o = target.object()) {
            if (auto m = target.mutableArray()) {
                for (auto& e : m->array()) setValueForKey(e, value, key);
                return;
            }
            setValueForKey(*o, value, key);
            return;
        }
    }
    if (target.isArray()) {
        for (auto& e : target.array()) setValueForKey(e, value, key);
        return;
    }
    throw Exception(
        kInvalidArgumentException,
        format("[%@ setValue:forKey:]: the value cannot be changed in place (key %@).", receiverText(target), key));
}

void setValueForKeyPath(const Value& target, const Value& value, const String& keyPath) {
    auto dot = keyPath.rangeOfString(".", BackwardsSearch);
    if (dot.location == NotFound) {
        setValueForKey(target, value, keyPath);
        return;
    }
    Value holder = valueForKeyPath(target, keyPath.substringToIndex(dot.location));
    setValueForKey(holder, value, keyPath.substringFromIndex(dot.location + 1));
}

}  // namespace px::rt
