#include "commonlogic/UI/Models/TulvanWalletTransferPayeeInfoItem.h"

namespace qxw {

std::shared_ptr<TulvanWalletTransferPayeeInfoItem> TulvanWalletTransferPayeeInfoItem::create() {
    return std::shared_ptr<TulvanWalletTransferPayeeInfoItem>(new TulvanWalletTransferPayeeInfoItem());
}

void TulvanWalletTransferPayeeInfoItem::registerClass() {
    px::rt::ClassBuilder<TulvanWalletTransferPayeeInfoItem>("NSObject")
        .field("payee_recv_type", &TulvanWalletTransferPayeeInfoItem::payee_recv_type)
        .field("payee_id", &TulvanWalletTransferPayeeInfoItem::payee_id)
        .field("payee_true_name", &TulvanWalletTransferPayeeInfoItem::payee_true_name)
        .field("payee_mobile", &TulvanWalletTransferPayeeInfoItem::payee_mobile)
        .field("payee_email", &TulvanWalletTransferPayeeInfoItem::payee_email)
        .field("payee_username", &TulvanWalletTransferPayeeInfoItem::payee_username)
        .field("payee_account", &TulvanWalletTransferPayeeInfoItem::payee_account)
        .field("payee_head_image", &TulvanWalletTransferPayeeInfoItem::payee_head_image)
        .field("payee_err_info", &TulvanWalletTransferPayeeInfoItem::payee_err_info)
        .field("notify_payee_mobile", &TulvanWalletTransferPayeeInfoItem::notify_payee_mobile)
        .field("notify_payee_mobile_back", &TulvanWalletTransferPayeeInfoItem::notify_payee_mobile_back)
        .registerClass();
}

}  // namespace qxw
