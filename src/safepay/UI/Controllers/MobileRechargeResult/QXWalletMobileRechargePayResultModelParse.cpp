/*
 * Turns the decoded banner answer into model objects, checking the type of each value before
 * reading it, so that a malformed answer loses only the parts that are wrong.
 */
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultModelParse.h"

namespace qxw {

QXWalletMobileRechargePayResultModelRef QXWalletMobileRechargePayResultModelParse::parserMobileRechargePayResultModel(
    const px::Value& answer) {
    const px::Value content = answer["content"];
    if (!content.isDictionary()) return nullptr;
    auto model = QXWalletMobileRechargePayResultModel::create();
    const px::Value banner = content["banner"];
    if (banner.isDictionary()) {
        model->banner = QXWalletMobileRechargePayResultBannerModel::create();
        // A field of another type leaves its default string: without a picture address the result
        // screen hides the banner, without a link a tap does nothing.
        if (banner["imgUrl"].isString()) model->banner->imgUrl = banner["imgUrl"].string();
        if (banner["linkUrl"].isString()) model->banner->linkUrl = banner["linkUrl"].string();
    }
    return model;
}

}  // namespace qxw
