#include "commonlogic/UI/Models/QXWalletSessionItem.h"

namespace qxw {

std::shared_ptr<QXWalletSessionItem> QXWalletSessionItem::create() {
    return std::shared_ptr<QXWalletSessionItem>(new QXWalletSessionItem());
}

std::shared_ptr<QXWalletSessionItem> QXWalletSessionItem::copy() const {
    auto c = create();
    *c = *this;
    return c;
}

void QXWalletSessionItem::registerClass() {
    px::rt::ClassBuilder<QXWalletSessionItem>("NSObject")
        .field("service", &QXWalletSessionItem::service)
        .field("session_id", &QXWalletSessionItem::session_id)
        .field("session_content", &QXWalletSessionItem::session_content)
        .registerClass();
}

}  // namespace qxw
