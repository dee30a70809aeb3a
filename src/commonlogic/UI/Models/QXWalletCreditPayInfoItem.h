#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The credit still available and the instalment choices of consumer credit.
class QXWalletCreditPayInfoItem : public px::Object {
    PX_CLASS("QXWalletCreditPayInfoItem")
    static std::shared_ptr<QXWalletCreditPayInfoItem> create();
    static void registerClass();

    // Its own instalment_plan list (the plan items shared).
    std::shared_ptr<QXWalletCreditPayInfoItem> copy() const;

    px::String available_credit;
    // QXWalletCreditPlanItem objects, in answer order; nullptr when none was given.
    std::shared_ptr<px::MutableArray> instalment_plan;

protected:
    QXWalletCreditPayInfoItem() = default;
};

using QXWalletCreditPayInfoItemRef = std::shared_ptr<QXWalletCreditPayInfoItem>;

}  // namespace qxw
