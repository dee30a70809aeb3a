#pragma once
#include <memory>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>
#include <px/ui/View.h>

namespace qxw {

// The header the card screens put over their table while an order is paid: the amount in large
// type, under it the tappable discount or coupon line with its arrow, above it a red cash-back
// line or a grey hint line. The owner writes every text; the view only places its subviews and
// shows or hides them by its two flags at the next layout pass.
class QXWalletPayAmountHeadView : public px::ui::View {
    PX_CLASS("QXWalletPayAmountHeadView")
    static std::shared_ptr<QXWalletPayAmountHeadView> createWithFrame(const px::ui::Rect& frame);
    void initWithFrame(const px::ui::Rect& frame) override;

    // Touch-up-inside of the discount line goes to the target's action.
    void setCouponClickTargeHandle(const std::weak_ptr<px::Object>& target, px::ui::Control::Action action);

    bool shouldSelectOtherDiscountOrCoupon() const { return shouldSelectOtherDiscountOrCoupon_; }
    void setShouldSelectOtherDiscountOrCoupon(bool s) { shouldSelectOtherDiscountOrCoupon_ = s; }
    bool shouldShowCashBack() const { return shouldShowCashBack_; }
    void setShouldShowCashBack(bool s) { shouldShowCashBack_ = s; }

    px::ui::LabelRef cashBackLabel() const { return cashBackLabel_; }
    px::ui::LabelRef hintLabel() const { return hintLabel_; }
    px::ui::LabelRef orderAmountLabel() const { return orderAmountLabel_; }
    px::ui::ButtonRef discountBtn() const { return discountBtn_; }
    px::ui::ImageViewRef discountImageView() const { return discountImageView_; }

    void layoutSubviews() override;

protected:
    QXWalletPayAmountHeadView() = default;
    friend struct px::ui::UiAccess;

private:
    px::ui::LabelRef cashBackLabel_, hintLabel_, orderAmountLabel_;
    px::ui::ButtonRef discountBtn_;
    px::ui::ImageViewRef discountImageView_;
    bool shouldSelectOtherDiscountOrCoupon_ = false;
    bool shouldShowCashBack_ = false;
};

using QXWalletPayAmountHeadViewRef = std::shared_ptr<QXWalletPayAmountHeadView>;

}  // namespace qxw
