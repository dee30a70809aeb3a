#include "commonlogic/commonlogicModule.h"

#include <px/rt/ClassRegistry.h>

#include "commonlogic/Service/QXWalletConfigChannelImpl.h"
#include "commonlogic/Service/QXWalletConfigURLImpl.h"
#include "commonlogic/Service/QXWalletSecurityCenterPrivacyServiceImpl.h"
#include "commonlogic/Utils/QXWTUIAlertShareDelegate.h"
#include "commonlogic/Utils/QXWalletPublicHost.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "commonlogic/Utils/TulvanWallet_CommonLogicAppDelegate.h"

#include "commonlogic/UI/Models/QXWalletIdentityTypeItem.h"
#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfoItem.h"
#include "commonlogic/UI/Models/QXWalletBankCardProtocolInfo.h"
#include "commonlogic/UI/Models/QXWalletCardInfo.h"
#include "commonlogic/UI/Models/QXWalletAccountInfo.h"
#include "commonlogic/UI/Models/UserConsumptionInfoItem.h"
#include "commonlogic/UI/Models/PayPostInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPayInfoItem.h"
#include "commonlogic/UI/Models/QXWalletCreditPlanItem.h"
#include "commonlogic/UI/Models/CompositeCouponItem.h"
#include "commonlogic/UI/Models/SpItem.h"
#include "commonlogic/UI/Models/QXWalletSessionItem.h"
#include "commonlogic/UI/Models/QXWalletMiscItem.h"
#include "commonlogic/UI/Models/QXWalletUserInfo.h"
#include "commonlogic/UI/Models/QXWalletOrderInfo.h"
#include "commonlogic/UI/Models/QXWalletUserResultInfo.h"
#include "commonlogic/Logic/Request/TulvanWalletUserInfoRequest.h"
#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Utils/CookieUtils/QXWalletCookieUtils.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "commonlogic/Utils/NetWork/TulvanWalletRequest.h"
#include "commonlogic/Service/QXWalletPushNotificationImpl.h"
#include "commonlogic/UI/Models/TulvanWalletTransQueryInfoItem.h"
#include "commonlogic/UI/Models/TulvanWalletTransferFeeDetail.h"
#include "commonlogic/UI/Models/TulvanWalletTransferFeeRuleItem.h"
#include "commonlogic/UI/Models/TulvanWalletTransferPayeeInfoItem.h"
#include "commonlogic/UI/Models/TulvanWalletTransferQuotaInfoItem.h"
#include "commonlogic/UI/Models/TulvanWalletTransferUserQuotaItem.h"
#include "commonlogic/Utils/QXWTModel/QXWTCopyBaseModel.h"
#include "commonlogic/Utils/QXWTNetwork/QXWTNetClient.h"
#include "commonlogic/Utils/QXWTNetwork/QXWTRequest.h"
#include "commonlogic/Utils/QXWTNetwork/QXWTRspModel.h"
#include "commonlogic/Utils/QXWTNetwork/QXWTServerRsp.h"

namespace qxw::commonlogic {
void registerClasses() {
    QXWalletIdentityTypeItem::registerClass();
    QXWalletBankCardProtocolInfoItem::registerClass();
    QXWalletBankCardProtocolInfo::registerClass();
    QXWalletCardInfo::registerClass();
    QXWalletAccountInfo::registerClass();
    UserConsumptionInfoItem::registerClass();
    PayPostInfoItem::registerClass();
    QXWalletCreditPayItem::registerClass();
    QXWalletCreditPayInfoItem::registerClass();
    QXWalletCreditPlanItem::registerClass();
    CompositeCouponItem::registerClass();
    SpItem::registerClass();
    QXWalletSessionItem::registerClass();
    QXWalletMiscItem::registerClass();
    QXWalletUserInfo::registerClass();
    QXWalletOrderInfo::registerClass();
    QXWalletUserResultInfo::registerClass();
    // First-generation requests and their client.
    px::rt::ClassBuilder<TulvanWalletRequest>("NSObject").registerClass();
    px::rt::ClassBuilder<TulvanWalletNetworkClient>("NSObject").registerClass();
    px::rt::ClassBuilder<QXWalletCookieUtils>("NSObject").registerClass();
    TulvanWalletUserInfoRequest::registerClass();
    QXWalletUserInfoManager::registerClass();
    // Configuration, version and channel, privacy.
    px::rt::ClassBuilder<TulvanWalletCommonLogicConstant>("NSObject").registerClass();
    px::rt::ClassBuilder<QXWalletPublicHost>("NSObject").registerClass();
    px::rt::ClassBuilder<QXWalletConfigURLImpl>("NSObject")
        .protocol(kQXWalletServiceProtocol)
        .protocol(kQXWalletConfigURLProtocol)
        .registerClass();
    px::rt::ClassBuilder<QXWalletConfigChannelImpl>("NSObject")
        .protocol(kQXWalletServiceProtocol)
        .protocol(kQXWalletConfigChannelProtocol)
        .registerClass();
    px::rt::ClassBuilder<QXWalletSecurityCenterPrivacyServiceImpl>("NSObject")
        .protocol(kQXWalletServiceProtocol)
        .protocol(kQXWalletSecurityCenterPrivacyServiceProtocol)
        .registerClass();
    px::rt::ClassBuilder<TulvanWallet_CommonLogicAppDelegate>("NSObject")
        .protocol(kQXWalletApplicationDelegateProtocol)
        .registerClass();
    px::rt::ClassBuilder<QXWTUIAlertShareDelegate>("NSObject").protocol("UIAlertViewDelegate").registerClass();
    // Second-generation requests, their envelopes and the model base.
    QXWTRequest::registerClass();
    QXWTNetClient::registerClass();
    QXWTServerRsp::registerClass();
    QXWTRspModel::registerClass();
    QXWTCopyBaseModel::registerClass();
    // Push.
    QXWalletPushNotificationImpl::registerClass();
    // Transfer models.
    TulvanWalletTransQueryInfoItem::registerClass();
    TulvanWalletTransferPayeeInfoItem::registerClass();
    TulvanWalletTransferFeeDetail::registerClass();
    TulvanWalletTransferFeeRuleItem::registerClass();
    TulvanWalletTransferQuotaInfoItem::registerClass();
    TulvanWalletTransferUserQuotaItem::registerClass();
}
}  // namespace qxw::commonlogic
