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
#include "safepay/Logic/Request/TulvanWalletPayRequest.h"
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
}
}  // namespace qxw::safepay
