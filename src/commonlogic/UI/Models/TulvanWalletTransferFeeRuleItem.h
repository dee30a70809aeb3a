#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <px/base/Date.h>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Model.h>

#include "commonlogic/UI/Models/TulvanWalletTransferFeeDetail.h"

namespace qxw {

// The fee rule of a transfer.
class TulvanWalletTransferFeeRuleItem : public px::rt::Model {
    PX_CLASS("TulvanWalletTransferFeeRuleItem")
    static std::shared_ptr<TulvanWalletTransferFeeRuleItem> create();
    static void registerClass();

    px::String key;
    px::String desc;
    std::vector<std::shared_ptr<TulvanWalletTransferFeeDetail>> fee_detail;
    px::String fee_upper_limit;
    px::String fee_lower_limit;

protected:
    TulvanWalletTransferFeeRuleItem() = default;
};

using TulvanWalletTransferFeeRuleItemRef = std::shared_ptr<TulvanWalletTransferFeeRuleItem>;

}  // namespace qxw
