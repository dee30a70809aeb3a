#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/Value.h>
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Cache/QXWalletMemoryCacheMeta.h"

namespace qxw {

// Holds the caches by owner and a recency list of the keys written or read, which the purge
// empties. The list is capped: past maxCount records the oldest record (not its value) goes.
class QXWalletMemoryCacheManager : public px::Object,
                                   public QXWalletMemoryCacheDelegate_didAddKey,
                                   public QXWalletMemoryCacheDelegate_didReadKey,
                                   public QXWalletMemoryCacheDelegate_didRemoveKey {
    PX_CLASS("QXWalletMemoryCacheManager")
    static std::shared_ptr<QXWalletMemoryCacheManager> create();
    static std::shared_ptr<QXWalletMemoryCacheManager> shareManager();

    QXWalletMemoryCacheRef cacheForOwner(const px::String& owner);
    void touchKeyInCache(const px::String& key, const QXWalletMemoryCacheRef& cache);
    QXWalletMemoryCacheMetaRef findMetaByKeyAndCache(const px::String& key, const QXWalletMemoryCacheRef& cache);
    void removeMeta(const QXWalletMemoryCacheMetaRef& meta);
    // The purge: removes every tracked key from its cache and empties the list.
    void didReceiveMemoryWarning(const px::Value& notification = px::Value());

    void memoryCacheDidAddKey(QXWalletMemoryCache& cache, const px::String& key) override;
    void memoryCacheDidReadKey(QXWalletMemoryCache& cache, const px::String& key) override;
    void memoryCacheDidRemoveKey(QXWalletMemoryCache& cache, const px::String& key) override;

    int64_t maxCount() const { return maxCount_; }
    // A snapshot of the recency list, oldest first.
    std::vector<QXWalletMemoryCacheMetaRef> cacheMetas() const;

protected:
    QXWalletMemoryCacheManager() = default;

private:
    mutable std::mutex mapMutex_;
    std::unordered_map<std::string, QXWalletMemoryCacheRef> cacheMap_;
    mutable std::recursive_mutex metasMutex_;
    std::vector<QXWalletMemoryCacheMetaRef> cacheMetas_;
    int64_t maxCount_ = 150;
};

using QXWalletMemoryCacheManagerRef = std::shared_ptr<QXWalletMemoryCacheManager>;

}  // namespace qxw
