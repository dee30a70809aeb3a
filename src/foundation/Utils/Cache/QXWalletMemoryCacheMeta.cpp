#include "foundation/Utils/Cache/QXWalletMemoryCacheMeta.h"

#include <functional>

namespace qxw {

std::shared_ptr<QXWalletMemoryCacheMeta> QXWalletMemoryCacheMeta::create(const px::String& key,
                                                                         const QXWalletMemoryCacheRef& cache) {
    auto meta = std::shared_ptr<QXWalletMemoryCacheMeta>(new QXWalletMemoryCacheMeta());
    meta->key = key;
    meta->cache = cache;
    return meta;
}

bool QXWalletMemoryCacheMeta::isEqual(const px::Object& other) const {
    auto o = dynamic_cast<const QXWalletMemoryCacheMeta*>(&other);
    return o && o->key == key && o->cache == cache;
}

std::size_t QXWalletMemoryCacheMeta::hash() const { return std::hash<std::string>()(key.utf8()); }

}  // namespace qxw
