#include "commonlogic/UI/Models/CompositeCouponItem.h"

namespace qxw {

std::shared_ptr<CompositeCouponItem> CompositeCouponItem::create() {
    return std::shared_ptr<CompositeCouponItem>(new CompositeCouponItem());
}

std::shared_ptr<CompositeCouponItem> CompositeCouponItem::copy() const {
    auto c = create();
    *c = *this;
    return c;
}

void CompositeCouponItem::registerClass() {
    px::rt::ClassBuilder<CompositeCouponItem>("NSObject")
        .field("compositeType", &CompositeCouponItem::compositeType)
        .field("id_", &CompositeCouponItem::id_)
        .field("description_", &CompositeCouponItem::description_)
        .field("discount_amount", &CompositeCouponItem::discount_amount)
        .field("selectable", &CompositeCouponItem::selectable)
        .field("selected", &CompositeCouponItem::selected)
        .field("select_state_desc", &CompositeCouponItem::select_state_desc)
        .field("icon_url", &CompositeCouponItem::icon_url)
        .registerClass();
}

}  // namespace qxw
