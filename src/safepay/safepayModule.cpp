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
#include "safepay/Logic/Request/TulvanWalletPayRequest.h"
#include "safepay/Logic/Public/QXWalletPayLogicPulic.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewController.h"
#include "safepay/UI/Controllers/CardElements/QXWalletCardElementsViewModel.h"
#include "safepay/UI/Controllers/CardList/QXWalletCardListViewController.h"
#include "safepay/UI/Controllers/CardList/QXWalletPayCardListViewModel.h"
#include "safepay/UI/Views/ProgressBar/QXWalletPayProgressFactory.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressBarView.h"
#include "safepay/UI/Views/ProgressBar/QXWalletProgressSecView.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"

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
    QXWalletPayLogicPulic::registerClass();
    QXWalletCardElementsViewModel::registerClass();
    QXWalletCardElementsViewModel_AlreadyBindCardVerify::registerClass();
    QXWalletCardElementsViewModel_AddCardVerify::registerClass();
    QXWalletCardElementsViewController::registerClass();
    QXWalletPayCardListViewModel::registerClass();
    QXWalletPayCardListViewModelVerifyCard::registerClass();
    QXWalletCardListViewController::registerClass();
    QXWalletProgressSecView::registerClass();
    QXWalletProgressBarView::registerClass();
    QXWalletPayProgressFactory::registerClass();
}
}  // namespace qxw::safepay
