#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

class UserConsumptionInfoItem;

// The answer of the amount calculation.
class QXWalletCalculatingMoneyResult : public px::Object {
    PX_CLASS("QXWalletCalculatingMoneyResult")
    static std::shared_ptr<QXWalletCalculatingMoneyResult> create();
    static void registerClass();

    std::shared_ptr<UserConsumptionInfoItem> userConsumptionInfo;
    std::shared_ptr<px::MutableArray> composite;  // CompositeCouponItem objects

protected:
    QXWalletCalculatingMoneyResult() = default;
};

using QXWalletCalculatingMoneyResultRef = std::shared_ptr<QXWalletCalculatingMoneyResult>;

}  // namespace qxw
