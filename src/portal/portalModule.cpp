#include "portal/Utils/QXWalletPortalSupport.h"
#include "portal/portalModule.h"

#include <px/rt/ClassRegistry.h>

#include "portal/Logic/schemePahy/QWAppPayHandler.h"
#include "portal/Logic/schemePahy/QXWalletSchemePayInfo.h"
#include "portal/QXWalletSDKMainManager.h"
#include "portal/Logic/Model/QXWalletPortalModels.h"
#include "portal/Logic/Request/TulvanWalletInterfaceRequest.h"
#include "portal/Logic/Request/TulvanWalletTransferRecvCountRequest.h"
#include "portal/Plugin/QXWalletSDKPluginProtocol.h"
#include "portal/Utils/QXWalletBlockObject.h"
#include "portal/Service/QXWalletOTPLoginService.h"

namespace qxw::portal {

namespace {

using Manager = QXWalletSDKMainManager;
using Args = px::rt::Arguments;

px::Value arg(const Args& a, std::size_t i) { return i < a.size() ? a[i] : px::Value(); }
px::ObjectRef objectArg(const Args& a, std::size_t i) {
    px::Value v = arg(a, i);
    return v.isObject() ? v.object() : nullptr;
}
px::Dictionary dictionaryArg(const Args& a, std::size_t i) { return portal::resultDictionaryOf(arg(a, i)); }
// A callback argument (a block object), else the one the manager kept for this entry.
std::function<void(const px::Value&)> blockArg(const Args& a, std::size_t i,
                                               const std::function<void(const px::Value&)>& kept) {
    if (auto box = std::dynamic_pointer_cast<QXWalletBlockObject>(objectArg(a, i)))
        return [box](const px::Value& v) { box->call(v); };
    return kept;
}

// The module entries by their selectors: the login events start a waiting entry again by name.
void addModuleEntrySelectors(px::rt::ClassBuilder<Manager>& b) {
    auto one = [&b](const char* selector, int (Manager::*entry)(const px::ObjectRef&)) {
        b.method(selector, [entry](Manager& m, const Args& a) { return (m.*entry)(objectArg(a, 0)); });
    };
    one("accessWalletPhoneChargeWithDelegate:", &Manager::accessWalletPhoneChargeWithDelegate);
    one("accessWalletDataStreamRechargeWithDelegate:", &Manager::accessWalletDataStreamRechargeWithDelegate);
    one("accessWalletSuperTransferWithDelegate:", &Manager::accessWalletSuperTransferWithDelegate);
    one("accessBScanCDelegate:", &Manager::accessBScanCDelegate);
    one("accessWalletMyBindCardWithDelegate:", &Manager::accessWalletMyBindCardWithDelegate);
    one("accessWalletSecurityCenterDelegate:", &Manager::accessWalletSecurityCenterDelegate);
    one("accessWalletMyTradeDelegate:", &Manager::accessWalletMyTradeDelegate);
    one("accessWalletPointsDelegate:", &Manager::accessWalletPointsDelegate);
    one("accessWalletWithBalanceDelegate:", &Manager::accessWalletWithBalanceDelegate);
    one("accessWalletWithDrawDelegate:", &Manager::accessWalletWithDrawDelegate);
    one("startWalletWithDelegate:", &Manager::startWalletWithDelegate);
    one("accessWalletPasswordWithDelegate:", &Manager::accessWalletPasswordWithDelegate);
    one("accessFingerprintSettingWithDelegate:", &Manager::accessFingerprintSettingWithDelegate);
    one("accessFreePasswordSettingWithDelegate:", &Manager::accessFreePasswordSettingWithDelegate);
    b.method("accessWalletMyTradeDelegate:Sender:",
             [](Manager& m, const Args& a) { return m.accessWalletMyTradeDelegateSender(objectArg(a, 0), arg(a, 1)); });
    b.method("accessBScanCDelegate:NeedCallBack:", [](Manager& m, const Args& a) {
        return m.accessBScanCDelegateNeedCallBack(objectArg(a, 0), arg(a, 1).boolValue());
    });
    b.method("couponManagementDelegate:withParameters:", [](Manager& m, const Args& a) {
        return m.couponManagementDelegateWithParameters(objectArg(a, 0), dictionaryArg(a, 1));
    });
    b.method("parseO2OBarcode:withDelegate:", [](Manager& m, const Args& a) {
        return m.parseO2OBarcodeWithDelegate(arg(a, 0).stringValue(), objectArg(a, 1));
    });
    b.method("accessScanDelegate:WithBlock:", [](Manager& m, const Args& a) {
        return m.accessScanDelegateWithBlock(objectArg(a, 0), blockArg(a, 1, m.scanBarcodeResultBlock));
    });
    b.method("accessSpeakerRecognitionDelegate:Type:Parmas:CompletionBlock:", [](Manager& m, const Args& a) {
        return m.accessSpeakerRecognitionDelegateTypeParmasCompletionBlock(
            objectArg(a, 0), static_cast<int>(arg(a, 1).intValue()), dictionaryArg(a, 2),
            blockArg(a, 3, m.speaRecogBlock));
    });
    b.method("accessKwelApp:title:store_no:existShare:Delegate:", [](Manager& m, const Args& a) {
        return m.accessKwelAppTitleStore_noExistShareDelegate(arg(a, 0).stringValue(), arg(a, 1).stringValue(),
                                                              arg(a, 2).stringValue(), arg(a, 3).boolValue(),
                                                              objectArg(a, 4));
    });
    // Jumps the modules ask for.
    b.method("safeCenterWithController:",
             [](Manager& m, const Args& a) { m.safeCenterWithController(objectArg(a, 0)); });
    b.method("jumpToMyTrade:", [](Manager& m, const Args& a) { m.jumpToMyTrade(arg(a, 0)); });
    b.method("jumpToMyBalance:", [](Manager& m, const Args& a) { m.jumpToMyBalance(arg(a, 0)); });
    b.method("leaveBalanceToMyBank:", [](Manager& m, const Args& a) { m.leaveBalanceToMyBank(arg(a, 0)); });
    b.method("gotoMyTradeVC:", [](Manager& m, const Args& a) { m.gotoMyTradeVC(arg(a, 0)); });
    b.method("clearBSCTimeRecode", [](Manager& m) { m.clearBSCTimeRecode(); });
    // The host's delegate and the wallet service items, for the pay screens' links.
    b.method("delegate", [](Manager& m) { return px::Value(m.delegate()); });
    b.method("accessWalletServiceWithDelegate:type:linkAddr:rootVC:sender:", [](Manager& m, const Args& a) {
        return m.accessWalletServiceWithDelegateTypeLinkAddrRootVCSender(
            objectArg(a, 0), arg(a, 1).stringValue(), arg(a, 2).stringValue(), objectArg(a, 3), arg(a, 4));
    });
}

}  // namespace

void registerClasses() {
    using px::rt::ClassBuilder;
    ClassBuilder<QXWalletSDKMainManager> manager("NSObject");
    manager.factory([]() -> px::ObjectRef { return nullptr; });  // the host reaches it through getInstance only
    addModuleEntrySelectors(manager);
    manager.registerClass();
    ClassBuilder<TulvanWallet_PortalAppDelegate>("NSObject").protocol("QXWalletContextDelegate").registerClass();
    ClassBuilder<QWAppPayHandler>("QWAppHandler")
        .method("pay:", [](QWAppPayHandler& h,
                           const px::rt::Arguments& a) { h.pay(a.empty() ? px::Dictionary() : a.at(0).dictionary()); })
        .registerClass();
    ClassBuilder<QXWalletSchemePayInfo>("NSObject").registerClass();
    ClassBuilder<QXWalletBlockObject>("NSObject").factory([]() -> px::ObjectRef { return nullptr; }).registerClass();
    ClassBuilder<QXWalletSDKPluginProtocol>("NSObject")
        .protocol("KPXRazPluginDelegate")
        .protocol("QXWalletSDKMainManagerDelegate")
        .protocol("QXWalletSDKLoginDelegate")
        .registerClass();
    ClassBuilder<TulvanWalletInterfaceRequest>("TulvanWalletRequest").registerClass();
    ClassBuilder<TulvanWalletTransferRecvCountRequest>("TulvanWalletRequest").registerClass();
    ClassBuilder<QXWalletFocusItemObj>("NSObject").registerClass();
    ClassBuilder<QXWalletRootListItemObj>("NSObject").registerClass();
    ClassBuilder<TulvanWalletTransferIdentifyCardResponse>("NSObject").registerClass();
    ClassBuilder<TulvanWalletTransferOrderResponse>("NSObject").registerClass();
    QXWalletOTPLoginService::registerClass();
}

}  // namespace qxw::portal
