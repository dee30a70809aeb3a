#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The cashier session of a verify-card answer.
class QXWalletSessionItem : public px::Object {
    PX_CLASS("QXWalletSessionItem")
    static std::shared_ptr<QXWalletSessionItem> create();
    static void registerClass();

    std::shared_ptr<QXWalletSessionItem> copy() const;

    px::String service;
    px::String session_id;
    px::Dictionary session_content;

protected:
    QXWalletSessionItem() = default;
};

using QXWalletSessionItemRef = std::shared_ptr<QXWalletSessionItem>;

}  // namespace qxw
