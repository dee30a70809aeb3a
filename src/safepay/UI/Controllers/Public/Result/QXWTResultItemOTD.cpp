/*
 * Makes the blank record that the result model fills for one table row, and registers its title
 * and detail by name.
 */
#include "safepay/UI/Controllers/Public/Result/QXWTResultItemOTD.h"

namespace qxw {

std::shared_ptr<QXWTResultItemOTD> QXWTResultItemOTD::create() {
    return std::shared_ptr<QXWTResultItemOTD>(new QXWTResultItemOTD());
}

void QXWTResultItemOTD::registerClass() {
    using C = QXWTResultItemOTD;
    px::rt::ClassBuilder<C> b("NSObject");
    b.field("title", &C::title);
    b.field("detail", &C::detail);
    b.registerClass();
}

}  // namespace qxw
