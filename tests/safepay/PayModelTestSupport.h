#pragma once
#include <cstdint>
#include <memory>

#include "commonlogic/UI/Models/CompositeCouponItem.h"

namespace qxw::testsupport {

// A discount item of the pay split: type 1 an activity, 2 a coupon.
inline std::shared_ptr<CompositeCouponItem> compositeItem(int32_t type, const char* id, bool selected) {
    auto c = CompositeCouponItem::create();
    c->compositeType = type;
    c->id_ = id;
    c->selected = selected;
    return c;
}

}  // namespace qxw::testsupport
