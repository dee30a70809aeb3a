#include "safepay/safepayModule.h"

#include "safepay/Logic/Models/ModifyMobilePasswordInfo.h"
#include "safepay/Logic/Models/QXWalletBSCPayInfo.h"
#include "safepay/Logic/Models/QXWalletBScanCBigAmoutItem.h"
#include "safepay/Logic/Models/QXWalletBScanCSmallAmoutItem.h"
#include "safepay/Logic/Models/QXWalletCalculatingMoneyResult.h"
#include "safepay/Logic/Models/QXWalletMethodsOfPayItem.h"
#include "safepay/Logic/Models/QXWalletOriginalAoumtItem.h"
#include "safepay/Logic/Models/QXWalletPayInfo.h"
#include "safepay/Logic/Models/QXWalletPayResultShowInfoItem.h"
#include "safepay/Logic/Models/QXWalletVcodeInfo.h"
#include "safepay/Logic/Models/QXWalletVcodeResultInfo.h"
#include "safepay/Logic/Models/QXWalletWithdrawInfo.h"
#include "safepay/UI/Models/Result/QXWalletCashBackDialogDetailItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultBusinessResultItem.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultModel.h"
#include "safepay/UI/Controllers/MobileRechargeResult/QXWalletMobileRechargePayResultViewController.h"
#include "safepay/UI/Controllers/MobileRechargeResult/TulvanWalletMobileRechargeManager.h"
#include "safepay/UI/Controllers/MobileRechargeResult/TulvanWalletMobileRechargePayResultRequest.h"
#include "safepay/UI/Controllers/PayVC/QXWTCashDeskViewModel.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCashDeskViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewController.h"
#include "safepay/UI/Controllers/PayVC/QXWalletCompositePayViewModel.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewController.h"
#include "safepay/UI/Controllers/Public/Password/QXWalletPaymentPasswordViewModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultViewModel.h"
#include "safepay/UI/Controllers/Public/Result/QXWalletPaymentResultViewController.h"
#include "safepay/UI/Controllers/Public/Result/QXWTResultItemOTD.h"
#include "safepay/UI/Views/Result/QXWalletPaymentAmountDetailCell.h"
#include "safepay/UI/Views/Result/QXWalletRedEnvelopeView.h"
#include "safepay/UI/Views/Result/TulvanWalletCashBackDialogView.h"
#include "safepay/UI/Controllers/Public/VerificationCode/QXWalletSMSVerificationCodeViewController.h"
#include "safepay/UI/Controllers/Public/WebCashDesk/QXWalletPayWebViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXConfirmPayViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXInfoBaseViewoController.h"
#include "safepay/UI/Controllers/SchemePay/QXInfoModelLayout.h"
#include "safepay/UI/Controllers/SchemePay/QXOrderInfoViewCell.h"
#include "safepay/UI/Controllers/SchemePay/QXOrderTitleView.h"
#include "safepay/UI/Controllers/SchemePay/QXPaySuccessTitleView.h"
#include "safepay/UI/Controllers/SchemePay/QXPaySuccessViewController.h"
#include "safepay/UI/Controllers/SchemePay/QXWalletMiniStartpageViewController.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel.h"
#include "safepay/UI/ViewModel/CardViewModel/QXWalletSMSVerificationCodeViewModel_VerifyCard.h"
#include "safepay/UI/ViewModel/QXWalletPayBaseViewModel.h"
#include "safepay/UI/Views/Password/QXWalletPaymentPasswordView.h"
#include "safepay/UI/Views/VerificationCode/QXWalletSMSVerificationCodeButton.h"
#include "safepay/UI/Views/VerificationCode/QXWalletSMSVerificationCodeView.h"
#include "safepay/Utils/Context/QXWTEnviroment.h"
#include "safepay/Utils/Context/TulvanWallet_SafePayAppDelegate.h"
#include "safepay/UI/Controllers/Fingerprint/QXFPTestViewController.h"
#include "safepay/UI/Controllers/Fingerprint/TulvanWallet_SecurityAppDelegate.h"
#include "safepay/Logic/Request/TulvanWalletPayRequest.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewModel.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListRealNameAuthViewModel.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListViewController.h"
#include "safepay/UI/Controllers/CardList/QXWalletPayCardListViewModel.h"
#include "safepay/UI/Views/ProgressBar/QXWalletPayProgressFactory.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressSecView.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"
#include "safepay/Logic/Models/QXWalletCheckCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletGetCardInfoResult.h"
#include "safepay/Logic/Models/QXWalletBindResult.h"
#include "safepay/Logic/Models/QXWalletBankItem.h"
#include "safepay/Logic/Models/QXWalletChannelBankListResult.h"
#include "safepay/UI/Models/Result/QXWalletPayResultPayInfoItem.h"
#include "safepay/UI/Models/Result/QXWalletPayResultInfo.h"
#include "safepay/UI/Models/Result/QXWalletBSCPayResultInfo.h"
#include "safepay/Logic/Parser/TulvanWalletPayBankCardParser.h"
#include "safepay/Logic/Parser/TulvanWalletSafePayPayParser.h"
#include "safepay/RealNameAuth/Manager/QXWalletRealNameAuthManager.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckCardInfoRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayGetCardInfoRequest.h"
#include "safepay/Logic/Request/TulvanWalletBankInfoRequest.h"
#include "safepay/Logic/Request/TulvanWalletSendSMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletTransferSendSMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletChannelBankListRequest.h"
#include "safepay/Logic/Request/TulvanWalletFindPasswordGetVcodeRequest.h"
#include "safepay/Logic/Request/TulvanWalletFindPasswordCheckVcodeRequest.h"
#include "safepay/Logic/Request/QXWTFindPasswordCheckVcodeRequest.h"
#include "safepay/Logic/Models/QXWTFindPasswordCheckVCodeRsp.h"
#include "safepay/Logic/Request/TulvanWalletFindPwdBankCardListRequest.h"
#include "safepay/Logic/Request/TulvanWalletCardSignRequest.h"
#include "safepay/Logic/Request/TulvanWalletRequestAuthAppleySMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletRealnameVerifySMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayBindCardRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayActiveCompleteRequest.h"
#include "safepay/Logic/Request/TulvanWalletBSCPayBScanCRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckResultRequest.h"
#include "safepay/Logic/Request/TulvanWalletCalculatingMoneyRequest.h"
#include "safepay/Logic/Request/QXWalletBalanceWithdrawalsRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayVerifiedSMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayDoPayRequest.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayBankCardManager.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPasswordManager.h"
#include "safepay/Logic/Request/TulvanWalletPayPasswordRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordCheckRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordVerifyRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayMobilePasswordModifyRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayResetPasswordRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayResetPasswordBySMSRequest.h"
#include "safepay/Logic/Request/TulvanWalletPayCheckPCPasswordRequest.h"
#include "safepay/Logic/Request/TulvanWalletPaySetPwdWithPCPwdRequest.h"
#include "safepay/Logic/Request/TulvanWalletRealnameCheckPasswordRequest.h"
#include "safepay/Logic/Parser/TulvanWalletSafePayPasswordParser.h"
#include "safepay/RealNameAuth/RealNameAuthClasses.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayLogic.h"
#include "safepay/Logic/Manager/TulvanWalletSafePayPayManager.h"
#include "safepay/UI/Controllers/SupportBankList/QXWalletSupportBankListViewController.h"

namespace qxw::safepay {
void registerClasses() {
    QXWalletPayResultBusinessResultItem::registerClass();
    QXWalletCashBackDialogDetailItem::registerClass();
    ModifyMobilePasswordInfo::registerClass();
    QXWalletBSCPayInfo::registerClass();
    QXWalletBScanCBigAmoutItem::registerClass();
    QXWalletBScanCSmallAmoutItem::registerClass();
    QXWalletCalculatingMoneyResult::registerClass();
    QXWalletMethodsOfPayItem::registerClass();
    QXWalletOriginalAoumtItem::registerClass();
    QXWalletPayInfo::registerClass();
    QXWalletPayResultShowInfoItem::registerClass();
    QXWalletVcodeInfo::registerClass();
    QXWalletVcodeResultInfo::registerClass();
    QXWalletWithdrawInfo::registerClass();
    TulvanWalletPayRequest::registerClass();
    QXWalletPaySDKPublic::registerClass();
    QXWalletPayMainManager::registerClass();
    TulvanWallet_SafePayAppDelegate::registerClass();
    // The fingerprint check screen and the security module's application delegate.
    px::rt::ClassBuilder<QXFPTestViewController>("QXWalletBaseViewController").registerClass();
    px::rt::ClassBuilder<TulvanWallet_SecurityAppDelegate>("NSObject")
        .protocol(kQXWalletApplicationDelegateProtocol)
        .registerClass();
    QXWTEnviroment::registerClass();
    QXWalletPaymentPasswordViewModel::registerClass();
    QXWalletSupportBankListViewController::registerClass();
    QXWalletPaymentPasswordViewController::registerClass();
    QXWalletPayBaseViewModel::registerClass();
    QXWalletSMSVerificationCodeViewModel::registerClass();
    QXWalletSMSVerificationCodeViewModel_VerifyCard::registerClass();
    QXWalletSMSVerificationCodeViewController::registerClass();
    QXWalletSMSVerificationCodeView::registerClass();
    QXWalletPaymentPasswordView::registerClass();
    QXWalletPaymentPasswordItemView::registerClass();
    QXWalletSMSVerificationCodeButton::registerClass();
    QXWTCashDeskViewModel::registerClass();
    QXWalletCashDeskViewController::registerClass();
    QXWalletCompositePayViewModel::registerClass();
    QXWalletCompositePayViewController::registerClass();
    QXWalletMiniStartpageViewController::registerClass();
    QXConfirmPayViewController::registerClass();
    QXInfoModelLayout::registerClass();
    QXInfoAdditionLayout::registerClass();
    QXOrderInfoViewCell::registerClass();
    QXInfoBaseViewoController::registerClass();
    QXOrderTitleView::registerClass();
    QXPaySuccessTitleView::registerClass();
    QXPaySuccessViewController::registerClass();
    QXWTResultViewModel::registerClass();
    QXWalletPaymentResultViewController::registerClass();
    QXWTResultItemOTD::registerClass();
    QXWalletPaymentResultHeaderView::registerClass();
    QXWalletPaymentResultFooterView::registerClass();
    QXWalletPaymentAmountDetailCell::registerClass();
    TulvanWalletCashBackDialogView::registerClass();
    TulvanWalletCashBackSlideView::registerClass();
    QXWalletRedEnvelopeView::registerClass();
    QXWalletPayWebViewController::registerClass();
    QXWalletPayWebHandler::registerClass();
    QXWalletMobileRechargePayResultViewController::registerClass();
    QXWalletMobileRechargePayResultModel::registerClass();
    QXWalletMobileRechargePayResultBannerModel::registerClass();
    TulvanWalletMobileRechargePayResultRequest::registerClass();
    TulvanWalletMobileRechargeManager::registerClass();
    QXWalletPayLogicPulic::registerClass();
    TulvanWalletSafePayBankCardManager::registerClass();
    TulvanWalletSafePayPasswordManager::registerClass();
    TulvanWalletPayPasswordRequest::registerClass();
    TulvanWalletPayMobilePasswordCheckRequest::registerClass();
    TulvanWalletPayMobilePasswordVerifyRequest::registerClass();
    TulvanWalletPayMobilePasswordModifyRequest::registerClass();
    TulvanWalletPayResetPasswordRequest::registerClass();
    TulvanWalletPayResetPasswordBySMSRequest::registerClass();
    TulvanWalletPayCheckPCPasswordRequest::registerClass();
    TulvanWalletPaySetPwdWithPCPwdRequest::registerClass();
    TulvanWalletRealnameCheckPasswordRequest::registerClass();
    TulvanWalletSafePayPasswordParser::registerClass();
    registerRealNameAuthClasses();
    TulvanWalletSafePayLogic::registerClass();
    TulvanWalletSafePayPayManager::registerClass();
    QXWalletCardElementsViewModel::registerClass();
    QXWalletCardElementsViewModel_AlreadyBindCardVerify::registerClass();
    QXWalletCardElementsViewModel_AddCardVerify::registerClass();
    QXWalletCardElementsViewController::registerClass();
    QXWalletPayCardListViewModel::registerClass();
    QXWalletPayCardListViewModelVerifyCard::registerClass();
    QXWalletCardListRealNameAuthViewModel::registerClass();
    QXWalletCardListViewController::registerClass();
    QXWalletProgressSecView::registerClass();
    QXWalletProgressBarView::registerClass();
    QXWalletPayProgressFactory::registerClass();
    QXWalletCheckCardInfoResult::registerClass();
    QXWalletGetCardInfoResult::registerClass();
    QXWalletBindResult::registerClass();
    QXWalletBankItem::registerClass();
    QXWalletChannelBankListResult::registerClass();
    QXWalletPayResultPayInfoItem::registerClass();
    QXWalletPayResultInfo::registerClass();
    QXWalletBSCPayResultInfo::registerClass();
    TulvanWalletPayBankCardParser::registerClass();
    TulvanWalletSafePayPayParser::registerClass();
    TulvanWalletPayCheckCardInfoRequest::registerClass();
    TulvanWalletPayGetCardInfoRequest::registerClass();
    TulvanWalletBankInfoRequest::registerClass();
    TulvanWalletSendSMSRequest::registerClass();
    TulvanWalletTransferSendSMSRequest::registerClass();
    TulvanWalletChannelBankListRequest::registerClass();
    TulvanWalletFindPasswordGetVcodeRequest::registerClass();
    TulvanWalletFindPasswordCheckVcodeRequest::registerClass();
    QXWTFindPasswordCheckVcodeRequest::registerClass();
    QXWTFindPasswordCheckVCodeRsp::registerClass();
    TulvanWalletFindPwdBankCardListRequest::registerClass();
    TulvanWalletCardSignRequest::registerClass();
    TulvanWalletRequestAuthAppleySMSRequest::registerClass();
    TulvanWalletRealnameVerifySMSRequest::registerClass();
    TulvanWalletPayBindCardRequest::registerClass();
    TulvanWalletPayActiveCompleteRequest::registerClass();
    TulvanWalletBSCPayBScanCRequest::registerClass();
    TulvanWalletPayCheckResultRequest::registerClass();
    TulvanWalletCalculatingMoneyRequest::registerClass();
    QXWalletBalanceWithdrawalsRequest::registerClass();
    TulvanWalletPayVerifiedSMSRequest::registerClass();
    TulvanWalletPayDoPayRequest::registerClass();
}
}  // namespace qxw::safepay
