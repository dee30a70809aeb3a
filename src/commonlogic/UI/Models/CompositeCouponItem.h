#pragma once
#include <cstdint>
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// One discount activity or coupon offered for a payment.
class CompositeCouponItem : public px::Object {
    PX_CLASS("CompositeCouponItem")
    static std::shared_ptr<CompositeCouponItem> create();
    static void registerClass();

    std::shared_ptr<CompositeCouponItem> copy() const;

    int32_t compositeType = 0;  // 1 discount activity, 2 coupon
    px::String id_;
    px::String description_;
    px::String discount_amount;
    bool selectable = false;
    bool selected = false;
    px::String select_state_desc;
    px::String icon_url;

protected:
    CompositeCouponItem() = default;
};

using CompositeCouponItemRef = std::shared_ptr<CompositeCouponItem>;

}  // namespace qxw
