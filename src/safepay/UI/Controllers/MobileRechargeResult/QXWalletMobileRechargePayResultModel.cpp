/*
 * Creates the two data objects of a banner answer and registers their classes with the runtime,
 * each directly under NSObject. Both are plain holders that the parser fills after creation.
 */
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultModel.h"

namespace qxw {

std::shared_ptr<QXWalletMobileRechargePayResultBannerModel> QXWalletMobileRechargePayResultBannerModel::create() {
    // The constructor is protected, so std::make_shared could not call it; a member function can,
    // hence the explicit new.
    return std::shared_ptr<QXWalletMobileRechargePayResultBannerModel>(
        new QXWalletMobileRechargePayResultBannerModel());
}

void QXWalletMobileRechargePayResultBannerModel::registerClass() {
    px::rt::ClassBuilder<QXWalletMobileRechargePayResultBannerModel>("NSObject").registerClass();
}

std::shared_ptr<QXWalletMobileRechargePayResultModel> QXWalletMobileRechargePayResultModel::create() {
    return std::shared_ptr<QXWalletMobileRechargePayResultModel>(new QXWalletMobileRechargePayResultModel());
}

void QXWalletMobileRechargePayResultModel::registerClass() {
    px::rt::ClassBuilder<QXWalletMobileRechargePayResultModel>("NSObject").registerClass();
}

}  // namespace qxw
