#pragma once
#include <memory>
#include <px/base/Object.h>
#include <px/base/String.h>
#include <px/rt/ClassRegistry.h>

namespace qxw {

// The promotion banner of a mobile-recharge result: its picture and its link.
class QXWalletMobileRechargePayResultBannerModel : public px::Object {
    PX_CLASS("QXWalletMobileRechargePayResultBannerModel")
    static std::shared_ptr<QXWalletMobileRechargePayResultBannerModel> create();
    static void registerClass();
    px::String imgUrl;
    px::String linkUrl;

protected:
    QXWalletMobileRechargePayResultBannerModel() = default;
};

// The answer of the banner request: its banner (nil when the answer has none).
class QXWalletMobileRechargePayResultModel : public px::Object {
    PX_CLASS("QXWalletMobileRechargePayResultModel")
    static std::shared_ptr<QXWalletMobileRechargePayResultModel> create();
    static void registerClass();
    std::shared_ptr<QXWalletMobileRechargePayResultBannerModel> banner;

protected:
    QXWalletMobileRechargePayResultModel() = default;
};

using QXWalletMobileRechargePayResultModelRef = std::shared_ptr<QXWalletMobileRechargePayResultModel>;

}  // namespace qxw
