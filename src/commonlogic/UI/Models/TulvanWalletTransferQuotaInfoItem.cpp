#include "commonlogic/UI/Models/TulvanWalletTransferQuotaInfoItem.h"

namespace qxw {

std::shared_ptr<TulvanWalletTransferQuotaInfoItem> TulvanWalletTransferQuotaInfoItem::create() {
    return std::shared_ptr<TulvanWalletTransferQuotaInfoItem>(new TulvanWalletTransferQuotaInfoItem());
}

void TulvanWalletTransferQuotaInfoItem::registerClass() {
    px::rt::ClassBuilder<TulvanWalletTransferQuotaInfoItem>("NSObject")
        .field("times", &TulvanWalletTransferQuotaInfoItem::times)
        .field("quota", &TulvanWalletTransferQuotaInfoItem::quota)
        .field("single_limit", &TulvanWalletTransferQuotaInfoItem::single_limit)
        .field("user_desc", &TulvanWalletTransferQuotaInfoItem::user_desc)
        .registerClass();
}

}  // namespace qxw
