#include "commonlogic/UI/Models/QXWalletMiscItem.h"

namespace qxw {

std::shared_ptr<QXWalletMiscItem> QXWalletMiscItem::create() {
    return std::shared_ptr<QXWalletMiscItem>(new QXWalletMiscItem());
}

std::shared_ptr<QXWalletMiscItem> QXWalletMiscItem::copy() const {
    auto c = create();
    c->nopass_msg = nopass_msg;
    return c;
}

void QXWalletMiscItem::registerClass() {
    px::rt::ClassBuilder<QXWalletMiscItem>("NSObject")
        .field("nopass_msg", &QXWalletMiscItem::nopass_msg)
        .field("cashback_desc", &QXWalletMiscItem::cashback_desc)
        .registerClass();
}

}  // namespace qxw
