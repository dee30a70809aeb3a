#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/Value.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// How an order amount splits over points, balance and card. Amounts are cents
// as decimal texts, kept as given.
class UserConsumptionInfoItem : public px::Object {
    PX_CLASS("UserConsumptionInfoItem")
    static std::shared_ptr<UserConsumptionInfoItem> create();
    static void registerClass();

    // Carries every field as its getter answers it.
    std::shared_ptr<UserConsumptionInfoItem> copy() const;

    px::String total_amount;
    px::String balance_amount;
    px::String balance_trans_amount;
    px::String score_trans_amount;
    px::String total_discount_amount;
    px::String activity_no;
    px::String coupon_no;
    px::String amount_before_channel;
    px::String cashback_desc;
    px::String bankCode;               // the bank of the channel activity
    px::String channel_activity_desc;  // the text of the card part's channel activity
    px::String easypay_least_amount;   // the least the card part may pay
    px::String balance_select_desc;    // the balance line's text in the chooser
    px::String easypay_select_desc;    // the card line's text in the chooser

    // nil when the stored text is exactly "0".
    px::String balance_pay_amount() const;
    void setBalance_pay_amount(const px::String& v) { balance_pay_amount_ = v; }
    // nil when the stored text is "0" or reads as the number zero ("0.00").
    px::String easypay_amount() const;
    void setEasypay_amount(const px::String& v) { easypay_amount_ = v; }
    // nil when the stored text is exactly "0".
    px::String score_pay_amount() const;
    void setScore_pay_amount(const px::String& v) { score_pay_amount_ = v; }
    // nil when the stored text is empty.
    px::String channel_activity_id() const;
    void setChannel_activity_id(const px::String& v) { channel_activity_id_ = v; }

protected:
    UserConsumptionInfoItem() = default;

private:
    px::String balance_pay_amount_;
    px::String easypay_amount_;
    px::String score_pay_amount_;
    px::String channel_activity_id_;
};

using UserConsumptionInfoItemRef = std::shared_ptr<UserConsumptionInfoItem>;

}  // namespace qxw
