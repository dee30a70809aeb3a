#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The user's balance account.
class QXWalletAccountInfo : public px::Object {
    PX_CLASS("QXWalletAccountInfo")
    static std::shared_ptr<QXWalletAccountInfo> create();
    static void registerClass();

    std::shared_ptr<QXWalletAccountInfo> copy() const;

    px::String can_amount;  // the balance the user can spend, cents as decimal text

protected:
    QXWalletAccountInfo() = default;
};

using QXWalletAccountInfoRef = std::shared_ptr<QXWalletAccountInfo>;

}  // namespace qxw
