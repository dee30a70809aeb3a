#include "commonlogic/Logic/Request/TulvanWalletUserInfoRequest.h"

#include <px/base/Format.h>

#include "commonlogic/Logic/Request/QXWalletFingerprintInfoSource.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"

namespace qxw {

namespace {

inline constexpr int32_t kTulvanWalletMethodGET = 1;
inline constexpr const char* kWalletUserInfoPath = "_u/wireless/user_info/";
inline constexpr int32_t kSceneWalletUserInfo = 6;
inline constexpr int32_t kSceneRecharge = 3;
inline constexpr int32_t kSceneBindCard = 8;
inline constexpr int32_t kSceneVerifyCard = 9;

// The fingerprint-payment parameters of a pay scene: both texts (escaped for the query), or nothing.
px::String fingerprintParameters() {
    auto source = QXWalletFingerprintInfoSource::current();
    if (!source) return px::String::empty();
    px::String tokenCode, serialNum;
    source->fingerprintInfoIsExist([&](const px::Value& info) {
        px::Value token = info["tokenCode"], serial = info["serialNum"];
        if (token.isString()) tokenCode = token.string();
        if (serial.isString()) serialNum = serial.string();
    });
    if (tokenCode.isEmpty() || serialNum.isEmpty()) return px::String::empty();
    return px::format("&f_token_code=%@", TulvanWalletRequest::encodeURL(tokenCode)) +
           px::format("&f_serial_num=%@", TulvanWalletRequest::encodeURL(serialNum));
}

}  // namespace

std::shared_ptr<TulvanWalletUserInfoRequest> TulvanWalletUserInfoRequest::create() {
    auto r = std::shared_ptr<TulvanWalletUserInfoRequest>(new TulvanWalletUserInfoRequest());
    r->init();
    return r;
}

px::String TulvanWalletUserInfoRequest::pathForOrderType(const std::shared_ptr<QXWalletOrderInfo>& order) {
    if (!order) return kWalletUserInfoPath;
    switch (order->order_type) {
    case 6:
        return kWalletUserInfoPath;
    case 0:
    case 7:
        return "api/0/pay/0/wireless/0/direct";
    case 1:
        return "api/0/pay/0/wireless/0/reservable/0/";
    case 2:
        return "api/0/pay/0/wireless/0/transfer2card/0/";
    case 3:
        return "api/0/pay/0/wireless/0/charge_request/0";
    case 5:
        return "api/0/pay/0/wireless/0/cashdesk/0";
    case 8:
        return "wireless/0/card_add/0";
    case 9:
        return "cashdesk/cobaltpay/voice/userinfo";
    default:
        return px::String();
    }
}

px::String TulvanWalletUserInfoRequest::requestURL() {
    px::String path = pathForOrderType(orderInfo_);
    if (path.isNil()) return px::String();
    return TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost() + path;
}

int32_t TulvanWalletUserInfoRequest::requestMethod() {
    return orderInfo_ && orderInfo_->order_type != kSceneWalletUserInfo ? kTulvanWalletMethodGET
                                                                        : kTulvanWalletMethodPOST;
}

px::Value TulvanWalletUserInfoRequest::requestParams() {
    if (orderInfo_ && orderInfo_->bindParamInfo) return px::Value(orderInfo_->bindParamInfo);
    return params_;
}

px::String TulvanWalletUserInfoRequest::requestGetParamsString() {
    int32_t scene = orderInfo_ ? orderInfo_->order_type : 0;
    // The amount is escaped like every value the request puts into its query; the host's order
    // string goes out exactly as the host signed it.
    if (orderInfo_ && scene == kSceneRecharge)
        return px::format("?total_amount=%@", encodeURL(orderInfo_->total_amount));
    if (orderInfo_ && !orderInfo_->orderInfo.isEmpty()) return orderInfo_->orderInfo;
    if (scene == kSceneWalletUserInfo || scene == kSceneBindCard) return px::String::empty();
    if (scene == kSceneVerifyCard) return "?version=1";
    return fingerprintParameters();
}

void TulvanWalletUserInfoRequest::registerClass() {
    px::rt::ClassBuilder<TulvanWalletUserInfoRequest>("TulvanWalletRequest").registerClass();
}

}  // namespace qxw
