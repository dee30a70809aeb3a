/*
 * Holds the parts of a split payment and hides the ones that pay nothing. Four fields are private
 * and read through getters that turn a zero amount or an empty id into nil, while their setters
 * store the text untouched. The registry and copy() both go through those getters, so neither
 * passes on the raw text of these four.
 */
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"

namespace qxw {

std::shared_ptr<UserConsumptionInfoItem> UserConsumptionInfoItem::create() {
    return std::shared_ptr<UserConsumptionInfoItem>(new UserConsumptionInfoItem());
}

px::String UserConsumptionInfoItem::balance_pay_amount() const {
    return balance_pay_amount_ == "0" ? px::String() : balance_pay_amount_;
}

px::String UserConsumptionInfoItem::easypay_amount() const {
    // Wider than the other two amount getters: "0.00" reads as 0.0 and gives nil here, whereas
    // balance_pay_amount() and score_pay_amount() would return "0.00" unchanged.
    if (easypay_amount_ == "0" || (!easypay_amount_.isNil() && easypay_amount_.doubleValue() == 0.0)) {
        return px::String();
    }
    return easypay_amount_;
}

px::String UserConsumptionInfoItem::score_pay_amount() const {
    return score_pay_amount_ == "0" ? px::String() : score_pay_amount_;
}

px::String UserConsumptionInfoItem::channel_activity_id() const {
    return channel_activity_id_.isEmpty() ? px::String() : channel_activity_id_;
}

std::shared_ptr<UserConsumptionInfoItem> UserConsumptionInfoItem::copy() const {
    auto c = create();
    *c = *this;
    // The assignment above brought over the raw private texts, so these four setters must come
    // after it. A stored score_pay_amount_ of "0" is therefore nil in the copy itself, not just in
    // what its getter returns.
    c->setBalance_pay_amount(balance_pay_amount());
    c->setEasypay_amount(easypay_amount());
    c->setScore_pay_amount(score_pay_amount());
    c->setChannel_activity_id(channel_activity_id());
    return c;
}

void UserConsumptionInfoItem::registerClass() {
    using C = UserConsumptionInfoItem;
    // Makes a registry field from a getter and setter pair instead of a data member. The two
    // member pointers are captured by value, so the accessors stay usable after this function has
    // returned. Binding a private text directly would let a "0" through to registry readers.
    auto derived = [](const char* name, px::String (C::*get)() const, void (C::*set)(const px::String&)) {
        return px::rt::fieldOf<C, px::String>(
            name, [get](const C& c) { return (c.*get)(); }, [set](C& c, px::String v) { (c.*set)(v); });
    };
    px::rt::ClassBuilder<C>("NSObject")
        .field("total_amount", &C::total_amount)
        .field("balance_amount", &C::balance_amount)
        .field(derived("balance_pay_amount", &C::balance_pay_amount, &C::setBalance_pay_amount))
        .field("balance_trans_amount", &C::balance_trans_amount)
        .field(derived("easypay_amount", &C::easypay_amount, &C::setEasypay_amount))
        .field(derived("score_pay_amount", &C::score_pay_amount, &C::setScore_pay_amount))
        .field("score_trans_amount", &C::score_trans_amount)
        .field("total_discount_amount", &C::total_discount_amount)
        .field("activity_no", &C::activity_no)
        .field("coupon_no", &C::coupon_no)
        .field(derived("channel_activity_id", &C::channel_activity_id, &C::setChannel_activity_id))
        .field("amount_before_channel", &C::amount_before_channel)
        .field("cashback_desc", &C::cashback_desc)
        .field("bankCode", &C::bankCode)
        .field("channel_activity_desc", &C::channel_activity_desc)
        .field("easypay_least_amount", &C::easypay_least_amount)
        .field("balance_select_desc", &C::balance_select_desc)
        .field("easypay_select_desc", &C::easypay_select_desc)
        .registerClass();
}

}  // namespace qxw
