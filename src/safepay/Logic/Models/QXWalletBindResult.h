#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// What binding a card answered.
class QXWalletBindResult : public px::Object {
    PX_CLASS("QXWalletBindResult")
    static std::shared_ptr<QXWalletBindResult> create();
    static void registerClass();

    px::String notify;
    px::String activity_desc;
    px::String retMsg;

protected:
    QXWalletBindResult() = default;
};

using QXWalletBindResultRef = std::shared_ptr<QXWalletBindResult>;

}  // namespace qxw
