#pragma once
#include <functional>
#include <memory>

#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>
#include <px/base/Value.h>

namespace qxw {

// A callback carried inside a parameter dictionary (a module's launch options), for the module
// to call with its result.
class QXWalletBlockObject : public px::Object {
    PX_CLASS("QXWalletBlockObject")
    using Block = std::function<void(const px::Value&)>;
    static std::shared_ptr<QXWalletBlockObject> create(Block block) {
        std::shared_ptr<QXWalletBlockObject> o(new QXWalletBlockObject());
        o->block = std::move(block);
        return o;
    }
    void call(const px::Value& result) const {
        if (block) block(result);
    }
    Block block;

protected:
    QXWalletBlockObject() = default;
};

}  // namespace qxw
