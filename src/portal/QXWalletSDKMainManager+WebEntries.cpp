#include "portal/QXWalletSDKMainManager.h"
#include "portal/QXWalletSDKMainManagerImpl.h"

#include <px/base/Format.h>
#include <px/base/Json.h>
#include <px/base/KeyedArchive.h>
#include <px/base/Log.h>
#include <px/base/PercentEncoding.h>
#include <px/base/URL.h>
#include <px/crypto/Random.h>
#include <px/device/DeviceInfo.h>
#include <px/rt/Responds.h>
#include <px/rt/Selector.h>
#include <px/storage/Bundle.h>
#include <px/storage/FileManager.h>
#include <px/storage/UserDefaults.h>

#include "commonlogic/Logic/Manager/QXWalletUserInfoManager.h"
#include "commonlogic/Utils/NetWork/TulvanWalletNetworkClient.h"
#include "commonlogic/Utils/QXWTNetLogic/QXWTNetLogic.h"
#include "commonlogic/Utils/TulvanWalletCommonLogicConstant.h"
#include "commonlogic/Utils/URLUtils/QXWTURLUtils.h"
#include "foundation/Utils/Cache/QXWalletMemoryCache.h"
#include "foundation/Utils/Network/QXWalletCheckNetwork.h"
#include "portal/Logic/Request/TulvanWalletInterfaceRequest.h"
#include "portal/Utils/QXWalletBlockObject.h"
#include "portal/Utils/QXWalletPortalSupport.h"
#include "safepay/Logic/Manager/QXWalletPayMainManager.h"
#include "safepay/Utils/Public/QXWalletPaySDKPublic.h"
#include "security/Utils/Encrypt/LibPolarssl/TulvanWalletEncrypt.h"

namespace qxw {

namespace {

constexpr const char* kLoginDataKey = "QXWallet_DefaultInterface_Local_LoginData_Key";
constexpr const char* kUnLoginDataKey = "QXWallet_DefaultInterface_Local_UnLoginData_Key";
constexpr const char* kUserIdKey = "QXWallet_User_Id";
constexpr const char* kWalletUDIDKey = "walletUDID";
constexpr const char* kInterfaceFile = "walletInterface.cfg";
constexpr const char* kCouponPage = "content/mywallet/h5/sdk_page/sdk_quan_manager.html";
constexpr const char* kShareCallBackNotification = "TulvanWallet_KwelApp_CallShare_CallBack_Notification";
// The production sites (settings; these are the built-in values): a payment host starting with
// the first opens the coupon page on the second.
constexpr const char* kProductionPayHostKey = "QXWalletProductionPayHost";
constexpr const char* kProductionWalletHostKey = "QXWalletProductionWalletHost";
constexpr const char* kBuiltInProductionPayHost = "https://pay.tulvan.com/";
constexpr const char* kBuiltInProductionWalletHost = "https://wallet.tulvan.com/";

std::shared_ptr<px::storage::UserDefaults> defaults() { return px::storage::UserDefaults::standardUserDefaults(); }

px::String setting(const char* key, const char* builtIn) {
    px::String v = defaults()->stringForKey(key);
    return v.isEmpty() ? px::String(builtIn) : v;
}

px::Value unarchivedDictionary(const char* key) {
    px::Data data = defaults()->dataForKey(key);
    if (data.isNil()) return px::Value();
    px::Value v = px::KeyedUnarchiver::unarchiveObjectWithData(data);
    return v.isDictionary() ? v : px::Value();
}

void archiveDictionary(const px::Value& v, const char* key) {
    if (!v.isDictionary()) return;
    px::Data data = px::KeyedArchiver::archivedDataWithRootObject(v);
    if (!data.isNil()) defaults()->setObjectForKey(data, key);
}

// The login cookie text and its two encrypted forms.
struct Credentials {
    px::String atbc, key;
};

Credentials currentCredentials() {
    auto userInfo = QXWalletUserInfoManager::shareUserInfoManager();
    return {QXWTEncryptedLoginCookie(userInfo->loginToken(), userInfo->sToken(), userInfo->getTPL()),
            TulvanWalletEncrypt::safePayGetPW()};
}

// A script function name a page may ask to be called back: letters, digits, "_" and "$", not
// starting with a digit.
bool isPlainIdentifier(const px::String& s) {
    const std::string t = s.isNil() ? std::string() : s.utf8();
    if (t.empty() || (t[0] >= '0' && t[0] <= '9')) return false;
    for (unsigned char c : t)
        if (!(std::isalnum(c) || c == '_' || c == '$')) return false;
    return true;
}

}  // namespace

// ----- interface data -----------------------------------------------------------------------

px::Value QXWalletSDKMainManager::loadLocalFileData() {
    auto bundle = px::storage::Bundle::resourceBundle();
    if (!bundle) return px::Value();
    const px::String path = bundle->pathForResource(kInterfaceFile, px::String());
    if (path.isEmpty()) return px::Value();
    px::Data data = px::storage::FileManager::defaultManager()->contentsAtPath(path);
    if (data.isNil()) return px::Value();
    px::Value top = px::JSONSerialization::JSONObjectWithData(data, px::JSONSerialization::MutableContainers);
    if (!top.isDictionary()) return px::Value();
    px::Value content = top.dictionary().objectForKey("content");
    if (!content.isDictionary()) return px::Value();
    px::Value unlogin = content.dictionary().objectForKey("unlogin_data");
    return unlogin.isDictionary() ? unlogin : px::Value();
}

px::Value QXWalletSDKMainManager::walletDefaultInterfaceData() {
    px::String id;
    if (auto privacy = QXWalletContext::sharedContext()->findServiceByNameAs<QXWalletSecurityCenterPrivacyService>(
            kQXWalletSecurityCenterPrivacyServiceName))
        id = privacy->fetchLoginID();
    auto d = defaults();
    if (!id.isEmpty() && id != d->stringForKey(kUserIdKey)) d->removeObjectForKey(kLoginDataKey);
    if (!id.isEmpty()) d->setObjectForKey(id, kUserIdKey);
    else d->removeObjectForKey(kUserIdKey);
    d->synchronize();
    if (px::Value login = unarchivedDictionary(kLoginDataKey); !login.isNil()) return login;
    if (px::Value unlogin = unarchivedDictionary(kUnLoginDataKey); !unlogin.isNil()) return unlogin;
    return loadLocalFileData();
}

px::Value QXWalletSDKMainManager::walletInterfaceWithDelegateBlock(const px::ObjectRef& vc, InterfaceBlock block) {
    if (!sdkPublicInit(vc)) {
        if (!vc) return px::Value();
        // Wired without a view controller: the flows still reach the host.
        impl_->wireFlowsToDelegate();
    }
    px::Value cached = walletDefaultInterfaceData();

    auto request = TulvanWalletInterfaceRequest::create();
    if (auto privacy = privacyService()) request->isOpenSecurity = privacy->isPrivacyOpen();
    TulvanWalletNetworkClient::shareNetworkClient()->getDataWithRequestSuccessBlockFailureBlock(
        request,
        [block](const px::Value& answer) {
            if (!block || !answer.isDictionary()) return;
            px::Value content = answer.dictionary().objectForKey("content");
            if (!content.isDictionary()) return;
            px::Value login = content.dictionary().objectForKey("login_data");
            px::Value unlogin = content.dictionary().objectForKey("unlogin_data");
            archiveDictionary(login, kLoginDataKey);
            archiveDictionary(unlogin, kUnLoginDataKey);
            defaults()->synchronize();
            block(0, px::String(), login.isDictionary() ? login.dictionary() : px::Dictionary());
        },
        [block](const px::ErrorRef& error) {
            // The client reports the request's result code and message as the error's code and domain.
            if (block)
                block(error ? static_cast<int>(error->code()) : kTulvanWalletResultFailure,
                      error ? error->domain() : px::String(), px::Dictionary());
        });
    return cached;
}

// ----- service items ------------------------------------------------------------------------

int QXWalletSDKMainManager::accessWalletServiceWithDelegateItemDicRootVCSender(const px::ObjectRef& vc,
                                                                               const px::Value& item,
                                                                               const px::ObjectRef& rootVC,
                                                                               const px::Value& sender) {
    if (!item.isDictionary()) return kQXWalletEntryException;
    const px::Dictionary d = item.dictionary();
    const px::Value typeValue = d.objectForKey("type");
    // The type's text form: a missing type reads "(null)" and so is kept (and opens nothing).
    const px::String type = typeValue.isNil()    ? px::String("(null)")
                            : typeValue.isNull() ? px::String("<null>")
                                                 : typeValue.stringValue();
    const px::Value linkValue = d.objectForKey("link_addr");
    if (type.isEmpty() || !linkValue.isString() || linkValue.stringValue().isEmpty()) return kQXWalletEntryException;
    auto cache = QXWalletMemoryCache::defaultCache();
    cache->setObjectForKey(type, "outerAccessType");
    cache->setObjectForKey(linkValue, "outerAccessLinkAddr");
    return accessWalletServiceWithDelegateTypeLinkAddrRootVCSender(vc, type, linkValue.stringValue(), rootVC, sender);
}

int QXWalletSDKMainManager::accessWalletServiceWithDelegateTypeLinkAddrRootVCSender(const px::ObjectRef& vc,
                                                                                    const px::String& type,
                                                                                    const px::String& link,
                                                                                    const px::ObjectRef& rootVC,
                                                                                    const px::Value& sender) {
    return accessWalletServiceWithDelegateTypeLinkAddrRootVCWalletVCSender(vc, type, link, rootVC, nullptr, sender);
}

int QXWalletSDKMainManager::accessWalletServiceWithDelegateTypeLinkAddrRootVCWalletVCSender(
    const px::ObjectRef& vc, const px::String& type, const px::String& link, const px::ObjectRef& rootVC,
    const px::ObjectRef& walletVC, const px::Value& sender) {
    curComeInType = kQXWalletComeInNone;
    if (auto root = std::dynamic_pointer_cast<px::ui::ViewController>(rootVC)) setRootViewController(root);
    if (!sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
    if (link.isEmpty()) return kQXWalletEntryException;
    if (type == "1") {
        enterWebItemWithLinkAddr(link);
    } else if (type == "2") {
        enterOutWebItemWithLinkAddrWalletVC(link, walletVC);
    } else if (type == "3") {
        enterNAItemWithTypeSender(static_cast<int>(link.intValue()), sender);
    } else if (type == "4") {
        enterOutNAItemWithType(static_cast<int>(link.intValue()));
    }
    return kQXWalletEntryStarted;
}

int QXWalletSDKMainManager::enterWebItemWithLinkAddr(const px::String& link) {
    if (!QXWalletCheckNetwork::checkNetWorkIsOk()) {
        portal::showNoNetworkToast(2000);
        return kQXWalletEntryNoNetwork;
    }
    return accessKwelAppTitleStore_noExistShareDelegate(urlPublicParametersWithLinkAddr(link), "", "", useKwelAppShare,
                                                        delegate());
}

void QXWalletSDKMainManager::enterOutWebItemWithLinkAddrWalletVC(const px::String& link,
                                                                 const px::ObjectRef& walletVC) {
    if (auto open = px::rt::responds<QXWalletSDKMainManagerDelegate_QXWalletOpenUrlWithController>(delegate())) {
        open->QXWalletOpenUrlWithController(link, std::dynamic_pointer_cast<px::ui::ViewController>(walletVC));
        return;
    }
    enterWebItemWithLinkAddr(link);
}

void QXWalletSDKMainManager::enterNAItemWithTypeSender(int type, const px::Value& sender) {
    auto m = getInstance();
    const px::ObjectRef host = m->delegate();
    switch (type) {
    case 100:
        m->startWalletWithDelegate(host);
        break;
    case 101:
        m->accessWalletWithBalanceDelegate(host);
        break;
    case 103:
        m->myTradeSender = sender.isObject() ? sender.object() : nullptr;
        m->accessWalletMyTradeDelegateSender(host, sender);
        break;
    case 104:
        m->couponManagementDelegateWithParameters(host, px::Dictionary());
        break;
    case 105:
        m->accessWalletMyBindCardWithDelegate(host);
        break;
    case 106:
        m->accessWalletSecurityCenterDelegate(host);
        break;
    case 107:
        m->accessWalletPointsDelegate(host);
        break;
    case 201:
        m->accessWalletPhoneChargeWithDelegate(host);
        break;
    case 202:
        m->accessWalletSuperTransferWithDelegate(host);
        break;
    case 206:
        m->accessWalletDataStreamRechargeWithDelegate(host);
        break;
    case 301: {
        // The sender, when it is a callback object, receives the scan result.
        ScanBarcodeResultBlock block;
        if (auto box = std::dynamic_pointer_cast<QXWalletBlockObject>(sender.isObject() ? sender.object() : nullptr))
            block = [box](const px::Value& v) { box->call(v); };
        m->accessScanDelegateWithBlock(host, block);
        break;
    }
    case 302:
        m->accessBScanCDelegate(host);
        break;
    default:
        break;
    }
}

void QXWalletSDKMainManager::enterOutNAItemWithType(int type) {
    if (type != 301) return;
    if (auto sweep = px::rt::responds<QXWalletSDKMainManagerDelegate_QXWalletSDKEnterO2OSweep>(delegate())) {
        sweep->QXWalletSDKEnterO2OSweep(px::Value(px::ObjectRef(self<QXWalletSDKMainManager>())));
        return;
    }
    accessScanDelegateWithBlock(delegate(), nullptr);
}

int QXWalletSDKMainManager::openWebPageByWalletSDKWithDelegateUrlRootVCSender(const px::ObjectRef& vc,
                                                                              const px::String& url,
                                                                              const px::ObjectRef& rootVC,
                                                                              const px::Value&) {
    auto root = std::dynamic_pointer_cast<px::ui::ViewController>(rootVC);
    if (!root || url.isEmpty()) return kQXWalletEntryException;
    setRootViewController(root);
    if (!sdkPublicInit(vc)) return kQXWalletEntrySetupFailed;
    return enterWebItemWithLinkAddr(url);
}

// ----- links with the login -----------------------------------------------------------------

px::String QXWalletSDKMainManager::urlPublicParametersWithLinkAddr(const px::String& link) {
    if (link.isEmpty()) return "";
    // The login and the session key go to the wallet's own sites only.
    if (!QXWTIsWalletHostURL(link)) return link;
    const Credentials c = currentCredentials();
    px::String url = link;
    url += url.containsString("?") ? "&" : "?";
    if (!url.containsString("atbc=")) url += px::format("atbc=%@", TulvanWalletCommonLogicConstant::encodeURL(c.atbc));
    if (!url.containsString("key="))
        url += px::format(url.containsString("atbc=") ? "&key=%@" : "key=%@",
                          TulvanWalletCommonLogicConstant::encodeURL(c.key));
    return url;
}

void QXWalletSDKMainManager::updataCookiesAndOpenUrl(const px::Dictionary& params) {
    auto userInfo = QXWalletUserInfoManager::shareUserInfoManager();
    userInfo->updateCookies();
    const Credentials c = currentCredentials();
    px::String base = TulvanWalletCommonLogicConstant::shareConstant()->payApiHttpsHost();
    if (base.hasPrefix(setting(kProductionPayHostKey, kBuiltInProductionPayHost)))
        base = setting(kProductionWalletHostKey, kBuiltInProductionWalletHost);
    // Every name and value is escaped, so none can add a parameter or a fragment of its own.
    px::String address = px::format("%@%@?ua=%@&atbc=%@&key=%@", base, px::String(kCouponPage),
                                    encodeURL(userInfo->getQxWalletUA()), encodeURL(c.atbc), encodeURL(c.key));
    for (const px::String& key : params.allKeys()) {
        const px::Value v = params.objectForKey(key);
        address +=
            px::format("&%@=%@", encodeURL(key), encodeURL(v.isNil() || v.isNull() ? px::String("") : v.stringValue()));
    }
    if (auto coupons = px::rt::responds<QXWalletSDKMainManagerDelegate_QXWalletViewTheCoupons>(delegate())) {
        coupons->QXWalletViewTheCoupons(address);
        return;
    }
    accessKwelAppTitleStore_noExistShareDelegate(address, "", "", useKwelAppShare, delegate());
}

// ----- share --------------------------------------------------------------------------------

void QXWalletSDKMainManager::callShare(const px::dispatch::Notification& n) {
    auto object = std::dynamic_pointer_cast<px::MutableDictionary>(n.object);
    if (!object) return;
    const px::Dictionary d = object->dictionary();
    auto share =
        px::rt::responds<QXWalletSDKMainManagerDelegate_shareContentLinkUrlImageUrlSuccessBlockFailBlock>(delegate());
    if (!share) return;
    // The page names the function to call back; only a plain function name is accepted.
    auto callBack = [](const px::String& function) {
        return [function](const px::Value&) {
            if (!isPlainIdentifier(function)) return;
            px::dispatch::NotificationCenter::defaultCenter()->postNotification(
                kShareCallBackNotification, nullptr, px::Dictionary{{"script", px::format("%@()", function)}});
        };
    };
    auto text = [&d](const char* key) {
        const px::Value v = d.objectForKey(key);
        return v.isString() ? v.stringValue() : px::String();
    };
    share->shareContentLinkUrlImageUrlSuccessBlockFailBlock(text("title"), text("content"), text("linkUrl"),
                                                            text("imageUrl"), callBack(text("successcallback")),
                                                            callBack(text("errorcallback")));
}

// ----- small operations ---------------------------------------------------------------------

px::String QXWalletSDKMainManager::getDeviceIdentifier() {
    auto d = defaults();
    px::String id = d->stringForKey(kWalletUDIDKey);
    if (!id.isEmpty()) return id;
    if (auto host = px::rt::responds<QXWalletSDKMainManagerDelegate_getDeviceIdentifier>(delegate())) {
        id = host->getDeviceIdentifier();
    } else {
        px::device::DeviceInfo device;
        px::String raw = device.systemVersionAtLeast("7.0") ? device.identifierForVendor() : macaddress();
        if (!raw.isEmpty()) id = QXWalletPaySDKPublic::safePayMD5(raw);
    }
    if (id.isEmpty()) id = QXWalletPaySDKPublic::safePayMD5(px::crypto::uuidString());
    d->setObjectForKey(id, kWalletUDIDKey);
    return id;
}

px::String QXWalletSDKMainManager::macaddress() {
    // The platform gives applications no link-level address of its interfaces. The failure goes
    // through the log, which the host routes, not to the standard output.
    px::log::warning("Error: if_nametoindex error");
    return px::String();
}

px::String QXWalletSDKMainManager::walletUserAgent() {
    return QXWalletUserInfoManager::shareUserInfoManager()->getQxWalletUA();
}

px::String QXWalletSDKMainManager::encodeURL(const px::String& text) {
    if (text.isNil()) return "";
    // Printable ASCII stays, except the reserved and unsafe characters.
    static const px::CharacterSet kAllowed = px::asciiCharacterSet([](unsigned char c) {
        static constexpr std::string_view kEscaped = ":/?#[]@!$ &'()*+,;=\"<>%{}|\\^~`";
        return c >= 0x21 && c < 0x7F && kEscaped.find(char(c)) == std::string_view::npos;
    });
    return px::percentEncodeBytes(text.utf8(), kAllowed);
}

px::String QXWalletSDKMainManager::decodeURL(const px::String& text) {
    px::String decoded = px::stringByRemovingPercentEncoding(text);
    return decoded.isNil() ? text : decoded;
}

}  // namespace qxw
