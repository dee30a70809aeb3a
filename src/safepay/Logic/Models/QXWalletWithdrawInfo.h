#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The answer of a balance withdraw.
class QXWalletWithdrawInfo : public px::Object {
    PX_CLASS("QXWalletWithdrawInfo")
    static std::shared_ptr<QXWalletWithdrawInfo> create();
    static void registerClass();

    px::String estimated_msg;
    px::String cash_amount;

protected:
    QXWalletWithdrawInfo() = default;
};

using QXWalletWithdrawInfoRef = std::shared_ptr<QXWalletWithdrawInfo>;

}  // namespace qxw
