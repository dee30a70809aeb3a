#include "safepay/UI/Controllers/MobileRechargeResult/TulvanWalletMobileRechargeManager.h"

#include <px/system/Session.h>

#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultModelParse.h"
#include "safepay/UI/Controllers/MobileRechargeResult/TulvanWalletMobileRechargePayResultRequest.h"

namespace qxw {

std::shared_ptr<TulvanWalletMobileRechargeManager> TulvanWalletMobileRechargeManager::create() {
    return std::shared_ptr<TulvanWalletMobileRechargeManager>(new TulvanWalletMobileRechargeManager());
}

std::shared_ptr<TulvanWalletMobileRechargeManager> TulvanWalletMobileRechargeManager::sharedMobileRechargeManager() {
    return px::system::session().singleton<TulvanWalletMobileRechargeManager>();
}

void TulvanWalletMobileRechargeManager::registerClass() {
    px::rt::ClassBuilder<TulvanWalletMobileRechargeManager>("NSObject").registerClass();
}

void TulvanWalletMobileRechargeManager::fetchMobileRechargeOrderNoChargeTypeComplete(const px::String& orderNo,
                                                                                     int32_t chargeType,
                                                                                     Completion complete) {
    auto request = TulvanWalletMobileRechargePayResultRequest::create();
    request->orderNo = orderNo;
    request->chargeType = chargeType;
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
        request,
        [complete](const px::Value& answer) {
            if (complete)
                complete(QXWalletMobileRechargePayResultModelParse::parserMobileRechargePayResultModel(answer),
                         nullptr);
        },
        [complete](const px::ErrorRef& error) {
            if (complete) complete(nullptr, error);
        });
}

}  // namespace qxw
