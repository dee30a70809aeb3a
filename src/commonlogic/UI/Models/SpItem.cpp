#include "commonlogic/UI/Models/SpItem.h"

namespace qxw {

std::shared_ptr<SpItem> SpItem::create() { return std::shared_ptr<SpItem>(new SpItem()); }

std::shared_ptr<SpItem> SpItem::copy() const {
    auto c = create();
    *c = *this;
    return c;
}

void SpItem::registerClass() {
    px::rt::ClassBuilder<SpItem>("NSObject")
        .field("sp_company", &SpItem::sp_company)
        .field("goods_name", &SpItem::goods_name)
        .field("seller_user_id", &SpItem::seller_user_id)
        .registerClass();
}

}  // namespace qxw
