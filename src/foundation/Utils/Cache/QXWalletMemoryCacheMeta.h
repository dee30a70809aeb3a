#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"

namespace qxw {

// One record of the recency list: a key in a cache.
class QXWalletMemoryCacheMeta : public px::Object {
    PX_CLASS("QXWalletMemoryCacheMeta")
    static std::shared_ptr<QXWalletMemoryCacheMeta> create(const px::String& key, const QXWalletMemoryCacheRef& cache);

    px::String key;
    QXWalletMemoryCacheRef cache;

    // Equal keys and the very same cache object.
    bool isEqual(const px::Object& other) const override;
    std::size_t hash() const override;

protected:
    QXWalletMemoryCacheMeta() = default;
};

using QXWalletMemoryCacheMetaRef = std::shared_ptr<QXWalletMemoryCacheMeta>;

}  // namespace qxw
