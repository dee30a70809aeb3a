#include "foundation/Utils/Cache/QXWalletMemoryCacheManager.h"

#include <algorithm>
#include <px/system/Session.h>

namespace qxw {

std::shared_ptr<QXWalletMemoryCacheManager> QXWalletMemoryCacheManager::create() {
    return std::shared_ptr<QXWalletMemoryCacheManager>(new QXWalletMemoryCacheManager());
}

std::shared_ptr<QXWalletMemoryCacheManager> QXWalletMemoryCacheManager::shareManager() {
    return px::system::session().singleton<QXWalletMemoryCacheManager>();
}

QXWalletMemoryCacheRef QXWalletMemoryCacheManager::cacheForOwner(const px::String& owner) {
    std::lock_guard<std::mutex> g(mapMutex_);
    auto& slot = cacheMap_[owner.utf8()];
    if (!slot) {
        slot = QXWalletMemoryCache::create();
        slot->setDelegate(self<QXWalletMemoryCacheManager>());
    }
    return slot;
}

std::vector<QXWalletMemoryCacheMetaRef> QXWalletMemoryCacheManager::cacheMetas() const {
    std::lock_guard<std::recursive_mutex> g(metasMutex_);
    return cacheMetas_;
}

QXWalletMemoryCacheMetaRef QXWalletMemoryCacheManager::findMetaByKeyAndCache(const px::String& key,
                                                                             const QXWalletMemoryCacheRef& cache) {
    if (key.isNil() || !cache) return nullptr;
    std::lock_guard<std::recursive_mutex> g(metasMutex_);
    for (const auto& meta : cacheMetas_)
        if (meta->key == key && meta->cache == cache) return meta;
    return nullptr;
}

void QXWalletMemoryCacheManager::removeMeta(const QXWalletMemoryCacheMetaRef& meta) {
    if (!meta) return;
    std::lock_guard<std::recursive_mutex> g(metasMutex_);
    auto it = std::find(cacheMetas_.begin(), cacheMetas_.end(), meta);
    if (it != cacheMetas_.end()) cacheMetas_.erase(it);
}

void QXWalletMemoryCacheManager::touchKeyInCache(const px::String& key, const QXWalletMemoryCacheRef& cache) {
    if (key.isNil() || !cache) return;
    std::lock_guard<std::recursive_mutex> g(metasMutex_);
    auto meta = findMetaByKeyAndCache(key, cache);
    // Already the most recent, and the cap would not cut the list: it would come out the same.
    if (meta && cacheMetas_.back() == meta && cacheMetas_.size() - 1 <= static_cast<uint64_t>(maxCount_)) return;
    if (meta) removeMeta(meta);
    else meta = QXWalletMemoryCacheMeta::create(key, cache);
    // The cap is checked before the append, so the list holds at most maxCount + 1 records.
    if (cacheMetas_.size() > static_cast<uint64_t>(maxCount_)) cacheMetas_.erase(cacheMetas_.begin());
    cacheMetas_.push_back(meta);
}

void QXWalletMemoryCacheManager::memoryCacheDidAddKey(QXWalletMemoryCache& cache, const px::String& key) {
    touchKeyInCache(key, cache.self<QXWalletMemoryCache>());
}

void QXWalletMemoryCacheManager::memoryCacheDidReadKey(QXWalletMemoryCache& cache, const px::String& key) {
    touchKeyInCache(key, cache.self<QXWalletMemoryCache>());
}

void QXWalletMemoryCacheManager::memoryCacheDidRemoveKey(QXWalletMemoryCache& cache, const px::String& key) {
    removeMeta(findMetaByKeyAndCache(key, cache.self<QXWalletMemoryCache>()));
}

void QXWalletMemoryCacheManager::didReceiveMemoryWarning(const px::Value&) {
    std::lock_guard<std::recursive_mutex> g(metasMutex_);
    const auto snapshot = cacheMetas_;
    for (const auto& meta : snapshot) meta->cache->removeObjectForKey(meta->key);
    cacheMetas_.clear();
}

}  // namespace qxw
