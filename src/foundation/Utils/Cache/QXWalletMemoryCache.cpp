#include "foundation/Utils/Cache/QXWalletMemoryCache.h"

#include <algorithm>
#include <px/rt/Responds.h>

#include "foundation/Utils/Cache/QXWalletMemoryCacheManager.h"

namespace qxw {

std::shared_ptr<QXWalletMemoryCache> QXWalletMemoryCache::create() {
    auto cache = std::shared_ptr<QXWalletMemoryCache>(new QXWalletMemoryCache());
    cache->cacheItems_.reserve(32);
    return cache;
}

std::shared_ptr<QXWalletMemoryCache> QXWalletMemoryCache::defaultCache() {
    static const px::String owner(kQXWalletMemoryCacheDefaultOwner);
    return cacheForOwner(owner);
}

std::shared_ptr<QXWalletMemoryCache> QXWalletMemoryCache::cacheForOwner(const px::String& owner) {
    return QXWalletMemoryCacheManager::shareManager()->cacheForOwner(owner);
}

std::weak_ptr<px::Object> QXWalletMemoryCache::delegate() const {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    return delegate_;
}

void QXWalletMemoryCache::setDelegate(std::weak_ptr<px::Object> delegate) {
    const auto object = delegate.lock();
    std::lock_guard<std::recursive_mutex> g(mutex_);
    delegate_ = std::move(delegate);
    addDelegate_ = px::rt::responds<QXWalletMemoryCacheDelegate_didAddKey>(object);
    readDelegate_ = px::rt::responds<QXWalletMemoryCacheDelegate_didReadKey>(object);
    removeDelegate_ = px::rt::responds<QXWalletMemoryCacheDelegate_didRemoveKey>(object);
}

template <class P>
std::shared_ptr<P> QXWalletMemoryCache::lockedDelegate(const std::weak_ptr<P>& which) const {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    return which.lock();
}

bool QXWalletMemoryCache::setObjectForKey(const px::Value& object, const px::String& key) {
    return setObjectForKeyDependency(object, key, px::String());
}

bool QXWalletMemoryCache::setObjectForKeyDependency(const px::Value& object, const px::String& key,
                                                    const px::String& dependency) {
    if (object.isNil() || key.isNil()) return false;
    bool present;
    {
        std::lock_guard<std::recursive_mutex> g(mutex_);
        present = cacheItems_.count(key.utf8()) != 0;
        cacheItemForKey(key)->object = object;
        if (!dependency.isNil() && !dependency.isEmpty()) addDenpendencyForKey(dependency, key);
    }
    if (auto d = lockedDelegate(addDelegate_)) d->memoryCacheDidAddKey(*this, key);
    return present;
}

px::Value QXWalletMemoryCache::objectForKey(const px::String& key) {
    if (key.isNil()) return px::Value();
    QXWalletMemoryCacheItemRef item;
    {
        std::lock_guard<std::recursive_mutex> g(mutex_);
        auto it = cacheItems_.find(key.utf8());
        if (it == cacheItems_.end()) return px::Value();
        item = it->second;
    }
    if (auto d = lockedDelegate(readDelegate_)) d->memoryCacheDidReadKey(*this, key);
    std::lock_guard<std::recursive_mutex> g(mutex_);
    return item->object;
}

bool QXWalletMemoryCache::containsKey(const px::String& key) const {
    if (key.isNil()) return false;
    std::lock_guard<std::recursive_mutex> g(mutex_);
    return cacheItems_.count(key.utf8()) != 0;
}

bool QXWalletMemoryCache::removeObjectForKey(const px::String& key) {
    if (key.isNil()) return false;
    QXWalletMemoryCacheItemRef item;
    {
        std::lock_guard<std::recursive_mutex> g(mutex_);
        auto it = cacheItems_.find(key.utf8());
        if (it == cacheItems_.end()) return false;
        item = it->second;
        cacheItems_.erase(it);
    }
    if (auto d = lockedDelegate(removeDelegate_)) d->memoryCacheDidRemoveKey(*this, key);
    // The item is already gone, so a cycle of dependencies ends at the first key met twice.
    for (const px::String& dependent : item->dependencies) removeObjectForKey(dependent);
    return true;
}

std::shared_ptr<px::MutableArray> QXWalletMemoryCache::addArrayForKey(const px::Array& array, const px::String& key) {
    return addArrayForKeyDependency(array, key, px::String());
}

std::shared_ptr<px::MutableArray> QXWalletMemoryCache::addArrayForKeyDependency(const px::Array& array,
                                                                                const px::String& key,
                                                                                const px::String& dependency) {
    if (key.isNil()) return nullptr;
    std::shared_ptr<px::MutableArray> target;
    {
        std::lock_guard<std::recursive_mutex> g(mutex_);
        auto item = cacheItemForKey(key);
        if (item->object.isNil()) {
            target = px::MutableArray::create();
            item->object = px::Value(target);
        } else {
            target = item->object.mutableArray();
            // A key that holds something other than a shared array is left as it is.
            if (!target) return nullptr;
        }
        for (const px::Value& v : array) target->addObject(v);
        if (!dependency.isNil() && !dependency.isEmpty()) addDenpendencyForKey(dependency, key);
    }
    if (auto d = lockedDelegate(addDelegate_)) d->memoryCacheDidAddKey(*this, key);
    return target;
}

QXWalletMemoryCacheItemRef QXWalletMemoryCache::cacheItemForKey(const px::String& key) {
    std::lock_guard<std::recursive_mutex> g(mutex_);
    auto& slot = cacheItems_[key.utf8()];
    if (!slot) slot = QXWalletMemoryCacheItem::create();
    return slot;
}

void QXWalletMemoryCache::addDenpendencyForKey(const px::String& dependency, const px::String& key) {
    if (dependency.isNil() || dependency.isEmpty() || key.isNil() || dependency == key) return;
    std::lock_guard<std::recursive_mutex> g(mutex_);
    auto item = cacheItemForKey(key);
    auto& deps = item->dependencies;
    if (std::find(deps.begin(), deps.end(), dependency) == deps.end()) deps.push_back(dependency);
}

}  // namespace qxw
