#include "safepay/RealNameAuth/RealNameAuthClasses.h"

#include "safepay/RealNameAuth/Controllers/IDAuth/QXWalletIDAuthViewController.h"
#include "safepay/RealNameAuth/Controllers/IDAuth/QXWalletIDAuthViewModel.h"
#include "safepay/RealNameAuth/Controllers/IDPhoto/QXWalletRealNameIDPhotoView.h"
#include "safepay/RealNameAuth/Controllers/IDPhoto/QXWalletRealNameIDPhotoViewController.h"
#include "safepay/RealNameAuth/Controllers/IDPhoto/QXWalletRealNameIDPhotoViewModel.h"
#include "safepay/RealNameAuth/Controllers/IDScan/QXWalletRealNameIDScanView.h"
#include "safepay/RealNameAuth/Controllers/IDScan/QXWalletRealNameIDScanViewController.h"
#include "safepay/RealNameAuth/Controllers/Result/QXWalletRealNameResultViewController.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthApplyResultModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthBankCardModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthStep.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthStepConfig.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserAuth_result_wordsModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserModel.h"
#include "safepay/RealNameAuth/Model/QXWalletAuthUserRepair_dataModel.h"
#include "safepay/RealNameAuth/Model/QXWalletPrePassInfo.h"
#include "safepay/RealNameAuth/Request/QXWalletIdentityCodeVerifyRequest.h"
#include "safepay/RealNameAuth/Request/QXWalletRealNameConfirmBankCardRequest.h"
#include "safepay/RealNameAuth/Request/TulvanWalletGetAuthUserInfoRequest.h"
#include "safepay/RealNameAuth/Request/TulvanWalletGetReAuthUserInfoRequest.h"
#include "safepay/RealNameAuth/Request/TulvanWalletRealNameAuthApplyRequest.h"
#include "safepay/RealNameAuth/Request/TulvanWalletRealNameImgUploadRequest.h"
#include "safepay/RealNameAuth/Request/TulvanWalletRealNameRequstManager.h"
#include "safepay/RealNameAuth/ViewModel/QXWalletCardElementsViewModel_RealNameAuth.h"
#include "safepay/RealNameAuth/Views/QXWalletAuthResultView.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthApplyResultView.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameAuthHeaderView.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameResultFailedView.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameResultInReviewView.h"
#include "safepay/RealNameAuth/Views/QXWalletRealNameResultSuccessedView.h"

namespace qxw {

void registerRealNameAuthClasses() {
    QXWalletAuthStep::registerClass();
    QXWalletAuthStepConfig::registerClass();
    QXWalletPrePassInfo::registerClass();
    QXWalletAuthUserRepair_dataModel::registerClass();
    QXWalletAuthBankCardModel::registerClass();
    QXWalletAuthUserAuth_result_wordsModel::registerClass();
    QXWalletAuthApplyResultModel::registerClass();
    QXWalletAuthUserModel::registerClass();
    TulvanWalletGetAuthUserInfoRequest::registerClass();
    TulvanWalletGetReAuthUserInfoRequest::registerClass();
    QXWalletIdentityCodeVerifyRequest::registerClass();
    TulvanWalletRealNameImgUploadRequest::registerClass();
    TulvanWalletRealNameAuthApplyRequest::registerClass();
    QXWalletRealNameConfirmBankCardRequest::registerClass();
    TulvanWalletRealNameRequstManager::registerClass();
    QXWalletRealNameAuthManager::registerClass();
    QXWalletRealNameAuthHeaderView::registerClass();
    QXWalletCardElementsViewModel_RealNameAuth::registerClass();
    QXWalletIDAuthViewModel::registerClass();
    QXWalletIDAuthViewController::registerClass();
    QXWalletRealNameIDScanView::registerClass();
    QXWalletRealNameIDScanViewController::registerClass();
    QXWalletRealNameIDPhotoViewModel::registerClass();
    QXWalletRealNameIDPhotoView::registerClass();
    QXWalletRealNameIDPhotoViewController::registerClass();
    QXWalletRealNameResultSuccessedView::registerClass();
    QXWalletRealNameResultInReviewView::registerClass();
    QXWalletRealNameResultFailedView::registerClass();
    QXWalletRealNameAuthApplyResultView::registerClass();
    QXWalletAuthResultView::registerClass();
    QXWalletRealNameResultViewController::registerClass();
}

}  // namespace qxw
