/*
 * Builds the quota record, exposes its five fields to the class registry under their own names,
 * and reduces user_status to a yes or no answer.
 */
#include "commonlogic/UI/Models/TulvanWalletTransferUserQuotaItem.h"

namespace qxw {

std::shared_ptr<TulvanWalletTransferUserQuotaItem> TulvanWalletTransferUserQuotaItem::create() {
    return std::shared_ptr<TulvanWalletTransferUserQuotaItem>(new TulvanWalletTransferUserQuotaItem());
}

void TulvanWalletTransferUserQuotaItem::registerClass() {
    px::rt::ClassBuilder<TulvanWalletTransferUserQuotaItem>("NSObject")
        .field("times", &TulvanWalletTransferUserQuotaItem::times)
        .field("quota", &TulvanWalletTransferUserQuotaItem::quota)
        .field("single_limit", &TulvanWalletTransferUserQuotaItem::single_limit)
        .field("user_desc", &TulvanWalletTransferUserQuotaItem::user_desc)
        .field("user_status", &TulvanWalletTransferUserQuotaItem::user_status)
        .registerClass();
}

bool TulvanWalletTransferUserQuotaItem::isRealUser() const {
    // The status may arrive as a text or as a number, so both are brought to one text before
    // parsing: the number 4 and the text "4" both give true, while 1 gives false. A missing status
    // stops here.
    if (!user_status.isString() && !user_status.isNumber()) return false;
    const px::String text = user_status.isString() ? user_status.string() : user_status.stringValue();
    if (text.isNil() || text.isEmpty()) return false;
    const int value = text.intValue();
    return value == 0 || value == 4;
}

}  // namespace qxw
