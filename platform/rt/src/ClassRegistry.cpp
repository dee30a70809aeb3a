/*
 * Keeps a table of class records by name and a second table from C++ type to name, and answers
 * questions about superclass chains from them. Records are immutable once stored: a change swaps
 * in a new record under the exclusive lock, so a reader can keep the one it holds without locking.
 * Merged field lists are cached under a separate mutex. Mutators change the tables first, release
 * the lock and then clear that cache, which also advances the generation that tells others about
 * the change.
 */
#include <px/rt/ClassRegistry.h>

#include <mutex>
#include <typeinfo>
#include <unordered_set>

namespace px::rt {

namespace {
// A chain longer than this is a registration loop; walking stops there.
constexpr std::size_t kMaxChainLength = 256;
}  // namespace

ClassRegistry& ClassRegistry::shared() {
    static ClassRegistry registry;
    return registry;
}

// A second registration under the same name replaces the whole record, and the latest name
// registered for a C++ type is the one classNameOf reports.
void ClassRegistry::registerClass(ClassInfo info) {
    // Name and type are copied out first because info is moved from two lines below.
    std::string key = info.name.utf8();
    auto type = info.type;
    auto record = std::make_shared<const ClassInfo>(std::move(info));
    std::unique_lock lock(mutex_);
    // The record replaced (if any) is released after the lock.
    std::swap(classes_[key], record);
    if (type) {
        auto [it, added] = typeNames_.try_emplace(*type, key);
        if (!added && it->second != key) it->second = key;
    }
    lock.unlock();
    record.reset();
    clearCache();
}

// Must run after the tables have changed. Cleared earlier, a concurrent fieldTable could read the
// old chain under the new cache generation and store a stale table.
void ClassRegistry::clearCache() {
    {
        std::lock_guard lock(cacheMutex_);
        // clear() wipes every bucket even of an empty table, and a run of registrations clears
        // it once per class.
        if (!fieldCache_.empty()) fieldCache_.clear();
        ++cacheGeneration_;
    }
    // After the change itself: whoever reads the new value sees the changed record.
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

bool ClassRegistry::unregisterClass(const String& name) {
    std::unique_lock lock(mutex_);
    auto it = classes_.find(name.utf8());
    if (it == classes_.end()) return false;
    if (it->second->type) {
        auto t = typeNames_.find(*it->second->type);
        // The type may have been registered again under another name since. With one type
        // registered as A and then B, removing A leaves the type mapped to B.
        if (t != typeNames_.end() && t->second == name.utf8()) typeNames_.erase(t);
    }
    classes_.erase(it);
    lock.unlock();
    clearCache();
    return true;
}

// A name already registered answers true and stays untouched, even if its superclass differs from
// the one given. The superclass must be registered already.
bool ClassRegistry::registerSubclass(const String& name, const String& superclass) {
    std::unique_lock lock(mutex_);
    if (classes_.count(name.utf8())) return true;
    auto sup = classes_.find(superclass.utf8());
    if (sup == classes_.end()) return false;
    ClassInfo info;
    info.name = name;
    info.superclass = superclass;
    // The factory is copied now, so replacing the superclass's record later does not change it
    // here. No C++ type is recorded for the new name, so this adds nothing to the type lookup in
    // classNameOf.
    info.factory = sup->second->factory;
    classes_[name.utf8()] = std::make_shared<const ClassInfo>(std::move(info));
    lock.unlock();
    clearCache();
    return true;
}

ClassInfoRef ClassRegistry::classNamed(const String& name) const {
    if (name.isNil()) return nullptr;
    std::shared_lock lock(mutex_);
    auto it = classes_.find(name.utf8());
    return it == classes_.end() ? nullptr : it->second;
}

std::vector<String> ClassRegistry::allClassNames() const {
    std::shared_lock lock(mutex_);
    std::vector<String> out;
    out.reserve(classes_.size());
    for (auto& [k, v] : classes_) out.push_back(v->name);
    return out;
}

ObjectRef ClassRegistry::createInstance(const String& name) const {
    auto info = classNamed(name);
    if (!info || !info->factory) return nullptr;
    // Runs without the registry lock, so a factory may itself use the registry.
    return info->factory();
}

String ClassRegistry::superclassOf(const String& name) const {
    auto info = classNamed(name);
    return info ? info->superclass : String();
}

// The records from the class itself up to its furthest registered superclass, held by reference so
// they outlive later changes. An unregistered superclass ends the walk, and so does a repeated
// name: A under B under A gives A, B.
std::vector<ClassInfoRef> ClassRegistry::chain(const String& name) const {
    std::vector<ClassInfoRef> out;
    std::shared_lock lock(mutex_);
    std::string current = name.utf8();
    if (name.isNil()) return out;
    std::unordered_set<std::string> seen;
    while (out.size() < kMaxChainLength && seen.insert(current).second) {
        auto it = classes_.find(current);
        if (it == classes_.end()) break;
        out.push_back(it->second);
        if (it->second->superclass.isEmpty()) break;
        current = it->second->superclass.utf8();
    }
    return out;
}

// Walks like chain but copies nothing. The visitor runs under the shared lock, so it must not call
// back into methods that take the lock.
bool ClassRegistry::findInChain(const String& name, const std::function<bool(const ClassInfo&)>& visit) const {
    if (name.isNil()) return false;
    std::shared_lock lock(mutex_);
    const std::string* current = &name.utf8();
    // A loop of superclasses only visits again what it visited: the step bound ends it.
    for (std::size_t step = 0; step < kMaxChainLength; ++step) {
        auto it = classes_.find(*current);
        if (it == classes_.end()) return false;
        if (visit(*it->second)) return true;
        if (it->second->superclass.isEmpty()) return false;
        // Points into the record itself, which stays alive because the lock is held for the whole
        // walk.
        current = &it->second->superclass.utf8();
    }
    return false;
}

// The nearest class wins, so an override with its own hook point hides the superclass's. Nil when
// the chain has none.
String ClassRegistry::hookPointOwner(const String& name, const String& selector) const {
    String owner;
    findInChain(name, [&](const ClassInfo& c) {
        for (auto& s : c.hookPoints) {
            if (s == selector) {
                owner = c.name;
                return true;
            }
        }
        return false;
    });
    return owner;
}

bool ClassRegistry::isSubclassOf(const String& name, const String& ancestor) const {
    if (name.isNil() || ancestor.isNil()) return false;
    // A class counts as its own subclass, but only when it is registered.
    if (name == ancestor) return classExists(name);
    if (findInChain(name, [&](const ClassInfo& c) { return c.name == ancestor; })) return true;
    // The ancestor may be named by a superclass that is not registered itself.
    auto c = chain(name);
    // Only the last record can name an unregistered superclass, since the walk stops there.
    return !c.empty() && c.back()->superclass == ancestor;
}

bool ClassRegistry::conformsTo(const String& className, const String& protocol) const {
    for (auto& c : chain(className)) {
        for (auto& p : c->protocols) {
            if (p == protocol) return true;
        }
    }
    return false;
}

// Looks up the exact dynamic type, so an instance of an unregistered C++ subclass is not taken for
// its base but asked for its own className, after the lock is released.
String ClassRegistry::classNameOf(const Object& o) const {
    {
        std::shared_lock lock(mutex_);
        auto it = typeNames_.find(std::type_index(typeid(o)));
        if (it != typeNames_.end()) return String(it->second);
    }
    return o.className();
}

String ClassRegistry::nameForType(std::type_index t) const {
    std::shared_lock lock(mutex_);
    auto it = typeNames_.find(t);
    return it == typeNames_.end() ? String() : String(it->second);
}

// Edits a copy and then publishes it, so records already handed out never change and a throwing
// callback leaves the old one in place. The callback runs under the exclusive lock and must not
// call the registry.
bool ClassRegistry::modify(const String& name, const std::function<void(ClassInfo&)>& change) {
    std::unique_lock lock(mutex_);
    auto it = classes_.find(name.utf8());
    if (it == classes_.end()) return false;
    ClassInfo copy = *it->second;
    change(copy);
    it->second = std::make_shared<const ClassInfo>(std::move(copy));
    lock.unlock();
    clearCache();
    return true;
}

// Passing nullopt lets lookups continue to the superclass's mapper, while an empty dictionary
// stops them at this class.
bool ClassRegistry::setCustomPropertyMapper(const String& name, std::optional<Dictionary> mapper) {
    return modify(name, [&](ClassInfo& c) { c.customPropertyMapper = std::move(mapper); });
}

bool ClassRegistry::setContainerPropertyGenericClass(const String& name, std::optional<Dictionary> classes) {
    return modify(name, [&](ClassInfo& c) { c.containerPropertyGenericClass = std::move(classes); });
}

bool ClassRegistry::addHookPoint(const String& name, const String& selector) {
    return modify(name, [&](ClassInfo& c) {
        for (auto& s : c.hookPoints) {
            if (s == selector) return;
        }
        c.hookPoints.push_back(selector);
    });
}

// The nearest mapper is used whole; it is not merged with those of superclasses.
std::optional<Dictionary> ClassRegistry::customPropertyMapperFor(const String& name) const {
    for (auto& c : chain(name)) {
        if (c->customPropertyMapper) return c->customPropertyMapper;
    }
    return std::nullopt;
}

std::optional<Dictionary> ClassRegistry::containerPropertyGenericClassFor(const String& name) const {
    for (auto& c : chain(name)) {
        if (c->containerPropertyGenericClass) return c->containerPropertyGenericClass;
    }
    return std::nullopt;
}

std::vector<Field> ClassRegistry::fieldsOf(const String& name) const { return *fieldTable(name); }

// The generation is read before the chain, so any change made while the table is being built shows
// up in the check at the end.
std::shared_ptr<const std::vector<Field>> ClassRegistry::fieldTable(const String& name) const {
    std::uint64_t generation;
    {
        std::lock_guard lock(cacheMutex_);
        auto it = fieldCache_.find(name.utf8());
        if (it != fieldCache_.end()) return it->second;
        generation = cacheGeneration_;
    }
    auto c = chain(name);
    std::vector<Field> out;
    // Goes from the root down, so inherited fields come first and a redeclared one keeps its
    // position but takes the subclass's definition. Base fields id, name and subclass fields name,
    // age give id, name, age, with name from the subclass.
    for (auto it = c.rbegin(); it != c.rend(); ++it) {
        for (auto& f : (*it)->fields) {
            bool replaced = false;
            for (auto& existing : out) {
                if (existing.name == f.name) {
                    existing = f;
                    replaced = true;
                    break;
                }
            }
            if (!replaced) out.push_back(f);
        }
    }
    auto table = std::make_shared<const std::vector<Field>>(std::move(out));
    std::lock_guard lock(cacheMutex_);
    if (generation != cacheGeneration_) return table;  // the chain changed meanwhile: not cached
    // Another thread may have made the same table meanwhile: everyone shares the first one.
    return fieldCache_.try_emplace(name.utf8(), table).first->second;
}

// For a registered class the registered chain decides alone; the C++ type test serves only objects
// whose class name is not registered.
bool isKindOf(const Object& o, const String& className) {
    auto& reg = ClassRegistry::shared();
    String own = reg.classNameOf(o);
    if (reg.classExists(own)) return reg.isSubclassOf(own, className);
    // An unregistered class: ask the C++ type behind the registered name.
    auto target = reg.classNamed(className);
    if (target && target->isInstance) return target->isInstance(o);
    return own == className;
}

bool isKindOf(const ObjectRef& o, const String& className) { return o && isKindOf(*o, className); }

bool isMemberOf(const ObjectRef& o, const String& className) {
    return o && ClassRegistry::shared().classNameOf(*o) == className;
}

bool conformsTo(const ObjectRef& o, const String& protocol) {
    return o && ClassRegistry::shared().conformsTo(ClassRegistry::shared().classNameOf(*o), protocol);
}

}  // namespace px::rt
