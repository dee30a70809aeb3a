#pragma once
#include <functional>
#include <memory>
#include <px/base/Error.h>
#include <px/base/Object.h>
#include <px/rt/ClassRegistry.h>

#include "safepay/RealNameAuth/Model/QXWalletAuthApplyResultModel.h"
#include "safepay/RealNameAuth/Request/TulvanWalletRealNameAuthApplyRequest.h"
#include "safepay/RealNameAuth/Request/TulvanWalletRealNameImgUploadRequest.h"

namespace qxw {

// Sends the two requests of the ID-photo step; callbacks run on the main queue.
class TulvanWalletRealNameRequstManager : public px::Object {
    PX_CLASS("TulvanWalletRealNameRequstManager")
    static std::shared_ptr<TulvanWalletRealNameRequstManager> create();
    static std::shared_ptr<TulvanWalletRealNameRequstManager> shareInstance();
    static void registerClass();

    using UploadCallBack = std::function<void(const px::ErrorRef& error)>;
    using ApplyCallBack = std::function<void(const px::ErrorRef& error, const QXWalletAuthApplyResultModelRef& result)>;

    // nil on success (the answer's content is not read), else the client's error.
    void uploadImageWithWithCallBack(const TulvanWalletRealNameImgUploadRequestRef& request, UploadCallBack callBack);
    // (nil, the accepted application's texts) or (the error, nil); a refusal without a message
    // reads "未知错误！".
    void authApplyWithWithCallBack(const TulvanWalletRealNameAuthApplyRequestRef& request, ApplyCallBack callBack);

protected:
    TulvanWalletRealNameRequstManager() = default;
};

}  // namespace qxw
