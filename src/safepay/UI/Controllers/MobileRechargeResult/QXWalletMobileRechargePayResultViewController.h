#pragma once
#include <cstdint>
#include <memory>
#include <px/rt/ClassRegistry.h>
#include <px/ui/Button.h>
#include <px/ui/ImageView.h>
#include <px/ui/Label.h>

#include "commonui/UI/Controllers/QXBaseVC/QXWalletBaseViewController.h"
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultModel.h"

namespace qxw {

// The result page of a paid mobile recharge ("充值结果"): the success icon, "付款成功", the
// description it was given, "完成" (the only way out: no back button, no swipe) and the order's
// promotion banner from the life-pay API, shown once a picture address arrives; a tap on it opens
// its link as a wallet web item. Sizes scale with the screen: r(x) = round(width / 375 * x).
class QXWalletMobileRechargePayResultViewController : public QXWalletBaseViewController {
    PX_CLASS("QXWalletMobileRechargePayResultViewController")
    static std::shared_ptr<QXWalletMobileRechargePayResultViewController> createWithPayDescChargeTypeOrderNo(
        const px::String& payDesc, int32_t chargeType, const px::String& orderNo);
    static void registerClass();
    virtual void initWithPayDescChargeTypeOrderNo(const px::String& payDesc, int32_t chargeType,
                                                  const px::String& orderNo);

    const px::String& payDesc() const { return payDesc_; }
    int32_t chargeType() const { return chargeType_; }
    const px::String& orderNo() const { return orderNo_; }
    const px::String& bannerLinkUrl() const { return bannerLinkUrl_; }

    px::ui::ImageViewRef iconImageView() const { return iconImageView_; }
    px::ui::LabelRef resultTitleLabel() const { return resultTitleLabel_; }
    px::ui::LabelRef payDescTitleLabel() const { return payDescTitleLabel_; }
    px::ui::ButtonRef finishButton() const { return finishButton_; }
    px::ui::ImageViewRef bannerImageView() const { return bannerImageView_; }
    px::ui::ButtonRef FAQButton() const { return FAQButton_; }

    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    void requestBannerInfo();
    // Shows the banner with the picture at the address, or hides it for an empty one.
    void updateBannerImage(const px::String& imgUrl);
    void finishButtonClicked(const px::ObjectRef& sender);
    void bannerTapped();

protected:
    QXWalletMobileRechargePayResultViewController() = default;
    friend struct px::ui::UiAccess;

private:
    void buildViews();
    void layoutViews();

    px::String payDesc_;
    int32_t chargeType_ = 0;
    px::String orderNo_;
    px::String bannerLinkUrl_;
    px::ui::ImageViewRef iconImageView_;
    px::ui::LabelRef resultTitleLabel_;
    px::ui::LabelRef payDescTitleLabel_;
    px::ui::ButtonRef finishButton_;
    px::ui::ImageViewRef bannerImageView_;
    px::ui::ButtonRef FAQButton_;
};

}  // namespace qxw
