#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// One instalment choice of consumer credit.
class QXWalletCreditPlanItem : public px::Object {
    PX_CLASS("QXWalletCreditPlanItem")
    static std::shared_ptr<QXWalletCreditPlanItem> create();
    static void registerClass();

    std::shared_ptr<QXWalletCreditPlanItem> copy() const;

    px::String instalment;
    px::String rate;
    px::String amount;

protected:
    QXWalletCreditPlanItem() = default;
};

using QXWalletCreditPlanItemRef = std::shared_ptr<QXWalletCreditPlanItem>;

}  // namespace qxw
