#pragma once
#include <memory>
#include <mutex>
#include <unordered_map>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include "foundation/Utils/Cache/QXWalletMemoryCacheItem.h"

namespace qxw {

class QXWalletMemoryCache;

// Optional messages to a memory cache's delegate, each sent after a capability test.
class QXWalletMemoryCacheDelegate_didAddKey {
public:
    virtual ~QXWalletMemoryCacheDelegate_didAddKey() = default;
    virtual void memoryCacheDidAddKey(QXWalletMemoryCache& cache, const px::String& key) = 0;
};
class QXWalletMemoryCacheDelegate_didReadKey {
public:
    virtual ~QXWalletMemoryCacheDelegate_didReadKey() = default;
    virtual void memoryCacheDidReadKey(QXWalletMemoryCache& cache, const px::String& key) = 0;
};
class QXWalletMemoryCacheDelegate_didRemoveKey {
public:
    virtual ~QXWalletMemoryCacheDelegate_didRemoveKey() = default;
    virtual void memoryCacheDidRemoveKey(QXWalletMemoryCache& cache, const px::String& key) = 0;
};

// A key/value store of flow state. Thread-safe; the delegate (the manager) is told of every
// add, read and removal outside the cache's own lock.
class QXWalletMemoryCache : public px::Object {
    PX_CLASS("QXWalletMemoryCache")
    static std::shared_ptr<QXWalletMemoryCache> create();

    // The shared cache every part of the SDK uses.
    static std::shared_ptr<QXWalletMemoryCache> defaultCache();
    static std::shared_ptr<QXWalletMemoryCache> cacheForOwner(const px::String& owner);

    // True when the key was present (its value replaced); a nil object changes nothing (false).
    bool setObjectForKey(const px::Value& object, const px::String& key);
    // As above; a non-empty dependency is removed whenever the key is removed.
    bool setObjectForKeyDependency(const px::Value& object, const px::String& key, const px::String& dependency);
    px::Value objectForKey(const px::String& key);
    bool containsKey(const px::String& key) const;
    bool removeObjectForKey(const px::String& key);
    // Appends to the key's shared array (made when missing); nullptr for a nil key.
    std::shared_ptr<px::MutableArray> addArrayForKey(const px::Array& array, const px::String& key);
    std::shared_ptr<px::MutableArray> addArrayForKeyDependency(const px::Array& array, const px::String& key,
                                                               const px::String& dependency);
    // The key's item, made empty and stored when missing.
    QXWalletMemoryCacheItemRef cacheItemForKey(const px::String& key);
    // Records that `dependency` goes when `key` goes.
    void addDenpendencyForKey(const px::String& dependency, const px::String& key);

    std::weak_ptr<px::Object> delegate() const;
    void setDelegate(std::weak_ptr<px::Object> delegate);

protected:
    QXWalletMemoryCache() = default;

private:
    template <class P>
    std::shared_ptr<P> lockedDelegate(const std::weak_ptr<P>& which) const;
    mutable std::recursive_mutex mutex_;
    std::unordered_map<std::string, QXWalletMemoryCacheItemRef> cacheItems_;
    std::weak_ptr<px::Object> delegate_;
    // What the delegate answers, asked once when it is set: a read or a write then only locks it.
    std::weak_ptr<QXWalletMemoryCacheDelegate_didAddKey> addDelegate_;
    std::weak_ptr<QXWalletMemoryCacheDelegate_didReadKey> readDelegate_;
    std::weak_ptr<QXWalletMemoryCacheDelegate_didRemoveKey> removeDelegate_;
};

using QXWalletMemoryCacheRef = std::shared_ptr<QXWalletMemoryCache>;

inline constexpr const char* kQXWalletMemoryCacheDefaultOwner = "com.tulvan.wallet.foundation.QXWalletMemoryCache";

}  // namespace qxw
