#include "commonlogic/UI/Models/QXWalletAccountInfo.h"

namespace qxw {

std::shared_ptr<QXWalletAccountInfo> QXWalletAccountInfo::create() {
    return std::shared_ptr<QXWalletAccountInfo>(new QXWalletAccountInfo());
}

std::shared_ptr<QXWalletAccountInfo> QXWalletAccountInfo::copy() const {
    auto c = create();
    *c = *this;
    return c;
}

void QXWalletAccountInfo::registerClass() {
    px::rt::ClassBuilder<QXWalletAccountInfo>("NSObject")
        .field("can_amount", &QXWalletAccountInfo::can_amount)
        .registerClass();
}

}  // namespace qxw
