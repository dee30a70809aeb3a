#pragma once
#include <memory>
#include <vector>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/String.h>
#include <px/base/Value.h>

namespace qxw {

// One value of a memory cache, with the keys removed together with it.
class QXWalletMemoryCacheItem : public px::Object {
    PX_CLASS("QXWalletMemoryCacheItem")
    static std::shared_ptr<QXWalletMemoryCacheItem> create();

    px::Value object;
    bool expired = false;
    // Keys removed after this item's key is removed.
    std::vector<px::String> dependencies;

protected:
    QXWalletMemoryCacheItem() = default;
};

using QXWalletMemoryCacheItemRef = std::shared_ptr<QXWalletMemoryCacheItem>;

}  // namespace qxw
