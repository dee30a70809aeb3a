#include "foundation/Utils/Service/QXWalletServiceInfo.h"

namespace qxw {

std::shared_ptr<QXWalletServiceInfo> QXWalletServiceInfo::create() {
    return std::shared_ptr<QXWalletServiceInfo>(new QXWalletServiceInfo());
}

px::ObjectRef QXWalletServiceInfo::object() const {
    std::lock_guard<std::recursive_mutex> g(lock_);
    return object_;
}

void QXWalletServiceInfo::setObject(px::ObjectRef object) {
    std::lock_guard<std::recursive_mutex> g(lock_);
    object_ = std::move(object);
}

}  // namespace qxw
