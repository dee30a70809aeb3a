#include "safepay/RealNameAuth/Request/TulvanWalletRealNameRequstManager.h"

#include <px/system/Session.h>

#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"

namespace qxw {

std::shared_ptr<TulvanWalletRealNameRequstManager> TulvanWalletRealNameRequstManager::create() {
    return std::shared_ptr<TulvanWalletRealNameRequstManager>(new TulvanWalletRealNameRequstManager());
}

std::shared_ptr<TulvanWalletRealNameRequstManager> TulvanWalletRealNameRequstManager::shareInstance() {
    return px::system::session().singleton<TulvanWalletRealNameRequstManager>();
}

void TulvanWalletRealNameRequstManager::registerClass() {
    px::rt::ClassBuilder<TulvanWalletRealNameRequstManager>("NSObject").registerClass();
}

void TulvanWalletRealNameRequstManager::uploadImageWithWithCallBack(
    const TulvanWalletRealNameImgUploadRequestRef& request, UploadCallBack callBack) {
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
        request,
        [callBack](const px::Value&) {
            if (callBack) callBack(nullptr);
        },
        [callBack](const px::ErrorRef& error) {
            if (callBack) callBack(error);
        });
}

void TulvanWalletRealNameRequstManager::authApplyWithWithCallBack(
    const TulvanWalletRealNameAuthApplyRequestRef& request, ApplyCallBack callBack) {
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
        request,
        [callBack](const px::Value& answer) {
            if (!callBack) return;
            const px::Dictionary& d = answer.dictionary();
            const px::String ret = d.objectForKey("ret").stringValue();
            if (ret.integerValue() != 0) {
                px::String msg = d.objectForKey("msg").string();
                callBack(px::Error::create(msg.isNil() ? px::String("未知错误！") : msg, ret.integerValue()), nullptr);
                return;
            }
            auto result = px::rt::modelWithDictionary<QXWalletAuthApplyResultModel>(d.objectForKey("content"));
            if (!result) result = QXWalletAuthApplyResultModel::create();
            callBack(nullptr, result);
        },
        [callBack](const px::ErrorRef& error) {
            if (callBack) callBack(error, nullptr);
        });
}

}  // namespace qxw
