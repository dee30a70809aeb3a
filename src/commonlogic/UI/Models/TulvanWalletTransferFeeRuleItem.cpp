#include "commonlogic/UI/Models/TulvanWalletTransferFeeRuleItem.h"

namespace qxw {

std::shared_ptr<TulvanWalletTransferFeeRuleItem> TulvanWalletTransferFeeRuleItem::create() {
    return std::shared_ptr<TulvanWalletTransferFeeRuleItem>(new TulvanWalletTransferFeeRuleItem());
}

void TulvanWalletTransferFeeRuleItem::registerClass() {
    px::rt::ClassBuilder<TulvanWalletTransferFeeRuleItem>("NSObject")
        .field("key", &TulvanWalletTransferFeeRuleItem::key)
        .field("desc", &TulvanWalletTransferFeeRuleItem::desc)
        .field("fee_detail", &TulvanWalletTransferFeeRuleItem::fee_detail)
        .field("fee_upper_limit", &TulvanWalletTransferFeeRuleItem::fee_upper_limit)
        .field("fee_lower_limit", &TulvanWalletTransferFeeRuleItem::fee_lower_limit)
        .registerClass();
}

}  // namespace qxw
