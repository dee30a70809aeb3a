#include "foundation/Utils/Cache/QXWalletMemoryCacheItem.h"

namespace qxw {

std::shared_ptr<QXWalletMemoryCacheItem> QXWalletMemoryCacheItem::create() {
    auto item = std::shared_ptr<QXWalletMemoryCacheItem>(new QXWalletMemoryCacheItem());
    item->dependencies.reserve(6);
    return item;
}

}  // namespace qxw
