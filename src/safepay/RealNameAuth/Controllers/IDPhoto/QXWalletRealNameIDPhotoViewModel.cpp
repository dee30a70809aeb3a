#include "safepay/RealNameAuth/Controllers/IDPhoto/QXWalletRealNameIDPhotoViewModel.h"

#include "safepay/RealNameAuth/Request/TulvanWalletRealNameRequstManager.h"

namespace qxw {

std::shared_ptr<QXWalletRealNameIDPhotoViewModel> QXWalletRealNameIDPhotoViewModel::create() {
    return std::shared_ptr<QXWalletRealNameIDPhotoViewModel>(new QXWalletRealNameIDPhotoViewModel());
}

void QXWalletRealNameIDPhotoViewModel::registerClass() {
    px::rt::ClassBuilder<QXWalletRealNameIDPhotoViewModel>("NSObject").registerClass();
}

bool QXWalletRealNameIDPhotoViewModel::uplodButtonEnable() const {
    return capturePositiveImage_ && captureOppositeImage_;
}

void QXWalletRealNameIDPhotoViewModel::uploadImageFrontOrBackWith(int64_t side, Completion completion) {
    auto request = TulvanWalletRealNameImgUploadRequest::create();
    request->front_or_back = side;
    request->dataImage = side == 1 ? capturePositiveImage_ : captureOppositeImage_;
    TulvanWalletRealNameRequstManager::shareInstance()->uploadImageWithWithCallBack(
        request, [request, completion](const px::ErrorRef& error) {
            request->dataImage = nullptr;  // the request's copy goes with the answer
            if (completion) completion(error);
        });
}

void QXWalletRealNameIDPhotoViewModel::uploadFont(Completion completion) {
    std::weak_ptr<QXWalletRealNameIDPhotoViewModel> weak =
        std::static_pointer_cast<QXWalletRealNameIDPhotoViewModel>(shared_from_this());
    uploadImageFrontOrBackWith(1, [weak, completion](const px::ErrorRef& error) {
        auto me = weak.lock();
        if (!me) return;
        if (error) {
            if (completion) completion(error);
            return;
        }
        me->uploadType = kQXWalletIDPhotoUploadBack;
        me->uploadBack(completion);
    });
}

void QXWalletRealNameIDPhotoViewModel::uploadBack(Completion completion) {
    std::weak_ptr<QXWalletRealNameIDPhotoViewModel> weak =
        std::static_pointer_cast<QXWalletRealNameIDPhotoViewModel>(shared_from_this());
    uploadImageFrontOrBackWith(2, [weak, completion](const px::ErrorRef& error) {
        auto me = weak.lock();
        if (!me) return;
        if (error) {
            if (completion) completion(error);
            return;
        }
        me->uploadType = kQXWalletIDPhotoApply;
        me->authAppley(completion);
    });
}

void QXWalletRealNameIDPhotoViewModel::authAppley(Completion completion) {
    std::weak_ptr<QXWalletRealNameIDPhotoViewModel> weak =
        std::static_pointer_cast<QXWalletRealNameIDPhotoViewModel>(shared_from_this());
    TulvanWalletRealNameRequstManager::shareInstance()->authApplyWithWithCallBack(
        TulvanWalletRealNameAuthApplyRequest::create(),
        [weak, completion](const px::ErrorRef& error, const QXWalletAuthApplyResultModelRef& result) {
            if (auto me = weak.lock()) {
                me->resultModel = error ? nullptr : result;
                // Once the application is accepted the photos are the server's: none stays here.
                if (!error) {
                    me->capturePositiveImage_ = nullptr;
                    me->captureOppositeImage_ = nullptr;
                }
            }
            if (completion) completion(error);
        });
}

void QXWalletRealNameIDPhotoViewModel::uploadImageAndSure(Completion completion) {
    if (uploadType == kQXWalletIDPhotoUploadFront) return uploadFont(std::move(completion));
    if (uploadType == kQXWalletIDPhotoUploadBack) return uploadBack(std::move(completion));
    authAppley(std::move(completion));
}

}  // namespace qxw
