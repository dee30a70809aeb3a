#pragma once
#include <px/base/Value.h>

#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultModel.h"

namespace qxw {

// Reads the banner answer {"ret", "msg", "content": {"banner": {"imgUrl", "linkUrl"}}}.
class QXWalletMobileRechargePayResultModelParse {
public:
    // The model when the answer's content is an object (its banner only when that is an object,
    // its texts only when they are texts); nil otherwise.
    static QXWalletMobileRechargePayResultModelRef parserMobileRechargePayResultModel(const px::Value& answer);
};

}  // namespace qxw
