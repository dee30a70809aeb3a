#include "portal/Utils/QXWalletPortalSupport.h"
#include "portal/Plugin/QXWalletSDKPluginProtocol.h"

#include <px/base/Json.h>
#include <px/base/Log.h>
#include <px/rt/ClassRegistry.h>
#include <px/rt/Responds.h>
#include <px/rt/Selector.h>
#include <px/storage/Bundle.h>
#include <px/system/Session.h>
#include <px/ui/Font.h>
#include <px/ui/ImageNamed.h>

#include "portal/QXWalletSDKMainManager.h"
#include "portal/Utils/QXWalletBlockObject.h"
#include "portal/Utils/TulvanWalletSDKPublic.h"

namespace qxw {

namespace {

constexpr const char* kMainApplicationClass = "KPXRazApplication";
constexpr const char* kShareImageClass = "KPXRazShareImageObject";
constexpr const char* kPluginId = "hub.plugin.walletsdk";
constexpr const char* kFeedBackURL =
    "tulvanhubapp://utilsfeedback?params=%7B%22source%22%3A%22wallet%22%7D&miniver=5.3.5.0";
constexpr const char* kO2OSweepURL =
    "tulvanhubapp://"
    "invokePlug?action=open&params=%7B%0A%20%20%22log_header%22%20%3A%20%22%22%2C%0A%20%20%22extra_info%22%20%3A%20%7B%"
    "0A%20%20%20%20%22from%22%20%3A%20%224%22%0A%20%20%7D%2C%0A%20%20%22url%22%20%3A%20%22%22%2C%0A%20%20%22log_url%22%"
    "20%3A%20%22%22%2C%0A%20%20%22plugin_id%22%20%3A%20%22hub.plugin.barcodedetection%22%0A%7D&minver=6.9.0";

// The main application, when it is there.
px::ObjectRef mainApplication() {
    if (!px::rt::classRespondsToSelector(kMainApplicationClass, "sharedInstance")) return nullptr;
    return px::rt::performClassSelector(kMainApplicationClass, "sharedInstance").object();
}

px::Value ask(const char* selector, const px::rt::Arguments& args = {}) {
    auto app = mainApplication();
    if (!app || !px::rt::respondsToSelector(app, selector)) return px::Value();
    return px::rt::perform(app, selector, args);
}

px::String text(const px::Value& v) {
    px::String s = v.isString() ? v.stringValue() : px::String();
    return s.isNil() ? px::String("") : s;
}

px::Value box(QXWalletBlockObject::Block block) {
    return px::Value(px::ObjectRef(QXWalletBlockObject::create(std::move(block))));
}

// The two values of a two-value callback.
std::pair<px::Value, px::Value> pairOf(const px::Value& v) {
    if (!v.isArray()) return {v, px::Value()};
    const px::Array& a = v.array();
    return {a.count() > 0 ? a.objectAtIndex(0) : px::Value(), a.count() > 1 ? a.objectAtIndex(1) : px::Value()};
}

px::Dictionary dictionaryOf(const px::Value& v) { return portal::resultDictionaryOf(v); }

bool isDictionary(const px::Value& v) {
    return v.isDictionary() || std::dynamic_pointer_cast<px::MutableDictionary>(v.object()) != nullptr;
}

}  // namespace

std::shared_ptr<QXWalletSDKPluginProtocol> QXWalletSDKPluginProtocol::create() {
    return std::shared_ptr<QXWalletSDKPluginProtocol>(new QXWalletSDKPluginProtocol());
}

std::shared_ptr<QXWalletSDKPluginProtocol> QXWalletSDKPluginProtocol::sharedInstance() {
    return px::system::session().singleton<QXWalletSDKPluginProtocol>();
}

px::ui::ViewControllerRef QXWalletSDKPluginProtocol::mainNavigationViewController() {
    return std::dynamic_pointer_cast<px::ui::ViewController>(ask("mainNavigationViewController").object());
}

void QXWalletSDKPluginProtocol::report(int code, const px::Value& result) {
    if (apsCallback) apsCallback(code, result);
}

// ----- texts --------------------------------------------------------------------------------

px::Value QXWalletSDKPluginProtocol::parseJSONStringToNSDictionary(const px::String& json) {
    if (json.isNil()) return px::Value();
    return px::JSONSerialization::JSONObjectWithString(
        json, px::JSONSerialization::MutableContainers | px::JSONSerialization::MutableLeaves);
}

px::String QXWalletSDKPluginProtocol::DicToJsonString(const px::Value& object) {
    if (!px::JSONSerialization::isValidJSONObject(object)) return px::String();
    return px::JSONSerialization::stringWithJSONObject(object, px::JSONSerialization::PrettyPrinted);
}

px::String QXWalletSDKPluginProtocol::encodeURL(const px::String& s) { return QXWalletSDKMainManager::encodeURL(s); }

px::String QXWalletSDKPluginProtocol::decodeFromPercentEscapeString(const px::String& s) {
    if (s.isNil()) return px::String();
    std::string t = s.utf8();
    for (char& c : t)
        if (c == '+') c = ' ';
    return px::stringByRemovingPercentEncoding(px::String(t));
}

bool QXWalletSDKPluginProtocol::splitAction(const px::String& action, px::String& name, px::String& value) {
    if (action.isNil()) return false;
    const std::string t = action.utf8();
    const std::size_t at = t.find("?param=");
    if (at == std::string::npos) return false;
    std::size_t end = 0;
    while (end < t.size() && ((t[end] >= 'a' && t[end] <= 'z') || (t[end] >= 'A' && t[end] <= 'Z'))) ++end;
    name = px::String(t.substr(0, end));
    value = px::String(t.substr(at + 7));
    return true;
}

// ----- plug-in interface --------------------------------------------------------------------

px::ui::ViewControllerRef
QXWalletSDKPluginProtocol::rootPluginViewControllerWithOpenURLSourceApplicationSourceObjcectCallFromOutterSdkParams(
    const px::URLRef&, const px::String&, const px::Value&, bool, const px::Value&) {
    auto m = QXWalletSDKMainManager::getInstance();
    m->setRootViewController(mainNavigationViewController());
    m->setQxwallethomeTabDelegate(self<QXWalletSDKPluginProtocol>());
    if (auto bundle = px::storage::Bundle::resourceBundle()) {
        m->setQxWalletNavBackNormalImage(
            px::ui::imageWithContentsOfFile(bundle->pathForResource("nav_back_normal@2x", "png")));
        m->setQxWalletNavBackHighlightImage(
            px::ui::imageWithContentsOfFile(bundle->pathForResource("nav_back_highlighted@2x", "png")));
    }
    m->setQxWalletNavGobackColor(TulvanWalletSDKPublic::colorWithStr("#333333"));
    m->setQxWalletNavTitleFont(px::ui::Font::systemFontOfSize(20));
    m->setQxWalletNavGobackFont(px::ui::Font::systemFontOfSize(17));
    m->setQxWalletNavGobackTitle("");  // the main application's back text ("StringBack"); none here
    m->setQxWalletNavBacktitleEdgeInset({0, 0, 0, 0});
    m->setQxWalletNavBackimageEdgeInset({0, -0.5, 0, 0});
    return m->walletTabHomePageWithDelegateParams(self<QXWalletSDKPluginProtocol>(), px::Value());
}

bool QXWalletSDKPluginProtocol::applicationOpenURLSourceApplicationSourceObjcectCallFromOutterSdkParams(
    const px::ObjectRef&, const px::URLRef& url, const px::String&, const px::Value&, bool, const px::Value&) {
    if (!url) return false;
    const px::String query = url->query();
    if (query.isNil()) return false;
    const std::string q = query.utf8();
    const std::size_t start = q.find("params=");
    if (start == std::string::npos) return false;
    const std::size_t end = q.find('&', start + 7);
    if (end == std::string::npos) return false;
    const px::Value parsed =
        parseJSONStringToNSDictionary(decodeFromPercentEscapeString(px::String(q.substr(start + 7, end - start - 7))));
    const px::Value target = dictionaryOf(parsed).objectForKey("url");
    if (!target.isString()) return false;
    startQXWalletSDKWillStartLaunchWithOptions(target.stringValue(), parsed);
    return true;
}

bool QXWalletSDKPluginProtocol::pluginHandleWithParameters(const px::Dictionary& parameters) {
    const px::Value userinfo = parameters.objectForKey("userinfo");
    if (!isDictionary(userinfo)) return false;
    // The main application's result callback: a block object called with [code, result].
    if (auto callback =
            std::dynamic_pointer_cast<QXWalletBlockObject>(dictionaryOf(userinfo).objectForKey("payresult").object()))
        apsCallback = [callback](int code, const px::Value& result) {
            callback->call(px::Array{px::Value(static_cast<long long>(code)), result});
        };
    else apsCallback = nullptr;
    px::String name, value;
    if (!splitAction(parameters.objectForKey("action").stringValue(), name, value)) return false;
    auto m = QXWalletSDKMainManager::getInstance();
    if (name == "safepay") {
        doPay(value);
    } else if (name == "dobindcard") {
        dobindCard(parseJSONStringToNSDictionary(value));
    } else if (name == "schemepay") {
        const px::Dictionary d = dictionaryOf(parseJSONStringToNSDictionary(value));
        if (d.contains("name") && d.contains("scheme")) {
            auto app = QWConnectApplication::create();
            app->setName(d.objectForKey("name").stringValue());
            app->setUrlScheme(d.objectForKey("scheme").stringValue());
            m->registerURLHandlerAppSchemeDelete(app, d.objectForKey("scheme").stringValue(),
                                                 self<QXWalletSDKPluginProtocol>());
        } else if (d.contains("openurl")) {
            m->applicationOpenURLSourceApplicationAnnotation(
                nullptr, px::URL::URLWithString(d.objectForKey("openurl").stringValue()), px::String(), px::Value());
        }
    }
    // "polymerpay" and "polymerpayThird": aggregated payments are not part of this SDK.
    return false;
}

// ----- entries ------------------------------------------------------------------------------

int QXWalletSDKPluginProtocol::startQXWalletSDKWillStartLaunchWithOptions(const px::String& action, const px::Value&) {
    px::String name, value;
    if (!splitAction(action, name, value)) return 6;
    if (name == "tulvanwallet") return apsEnterTulvanWalletPortal(parseJSONStringToNSDictionary(value));
    if (name == "safepay") return doPay(value);
    return 0;  // "polymerpay" among them: no aggregated payment here
}

int QXWalletSDKPluginProtocol::apsEnterTulvanWalletPortal(const px::Value& item) {
    if (!isDictionary(item)) return 6;
    return QXWalletSDKMainManager::getInstance()->accessWalletServiceWithDelegateItemDicRootVCSender(
        self<QXWalletSDKPluginProtocol>(), px::Value(dictionaryOf(item)), mainNavigationViewController(), px::Value());
}

int QXWalletSDKPluginProtocol::doPay(const px::String& order) {
    return QXWalletSDKMainManager::getInstance()->doPayWithOrderInfoParamsDelegate(order, px::Value(),
                                                                                   self<QXWalletSDKPluginProtocol>());
}

int QXWalletSDKPluginProtocol::dobindCard(const px::Value& params) {
    if (!isDictionary(params) || !dictionaryOf(params).contains("bindInfos")) return 0;
    auto m = QXWalletSDKMainManager::getInstance();
    m->setRootViewController(mainNavigationViewController());
    return m->doBindCardDelegate(px::Value(dictionaryOf(params)), self<QXWalletSDKPluginProtocol>());
}

// ----- host delegate answers ----------------------------------------------------------------

bool QXWalletSDKPluginProtocol::isLogin() {
    const px::Value v = ask("isLoggedIn");
    return v.isString() ? !v.stringValue().isEmpty() : v.boolValue();
}

void QXWalletSDKPluginProtocol::loginWithDelegateWithController(const px::ObjectRef& loginDelegate,
                                                                const px::ObjectRef&) {
    std::weak_ptr<px::Object> weak = loginDelegate;
    ask("loginWithType:src:completion:",
        {px::String("tulvanwallet"), px::String("tulvanwallet"), box([weak](const px::Value& ok) {
             auto d = std::dynamic_pointer_cast<QXWalletSDKLoginDelegate>(weak.lock());
             if (!d) return;
             if (ok.boolValue()) {
                 d->QXWalletSDKLoginSuccessedWithLoginTypeToken(0, px::String());
                 d->QXWalletSDKLoginSuccessedAfterLoginViewDidDisappearWithLoginTypeToken(0, px::String());
             } else {
                 d->QXWalletSDKLoginFailedWithErrorCodeErrorMsg(0, px::String());
                 d->QXWalletSDKLoginFailedAfterLoginViewDidDisappearWithErrorCodeErrorMsg(0, px::String());
             }
         })});
}

px::Value QXWalletSDKPluginProtocol::QXWalletLoginInfo(const px::String&) {
    if (!isLogin()) return px::Value();
    return px::Dictionary{{"uid", text(ask("getPassportUID"))},
                          {"qxuss", text(ask("getPassportQXUSS"))},
                          {"uname", text(ask("getRegisterUsername"))},
                          {"displayname", text(ask("getUsername"))}};
}

void QXWalletSDKPluginProtocol::QXWalletPayResultWithCodePayDesc(int code, const px::String& payDesc) {
    report(code, payDesc);
}
void QXWalletSDKPluginProtocol::QXPolymerWalletPayResultWithCodePayDesc(int code, const px::String& payDesc) {
    report(code, payDesc);
}
void QXWalletSDKPluginProtocol::QXWalletDidBindCardResultCodeInfo(int code, const px::String& info) {
    report(code, info);
}
void QXWalletSDKPluginProtocol::schemePayDidExit() { report(-1, px::Value()); }

void QXWalletSDKPluginProtocol::QXWalletOpenUrlWithController(const px::String& json,
                                                              const px::ui::ViewControllerRef&) {
    ask("executeCommandWithJSon:", {json});
}
void QXWalletSDKPluginProtocol::QXWalletViewTheBusinessWithController(const px::String& json,
                                                                      const px::ui::ViewControllerRef&) {
    ask("executeCommandWithJSon:", {json});
}
void QXWalletSDKPluginProtocol::QXWalletSDKEnterFeedBack(const px::Value&) {
    QXWalletOpenUrlWithController(DicToJsonString(px::Dictionary{{"url", kFeedBackURL}}), nullptr);
}
void QXWalletSDKPluginProtocol::QXWalletSDKEnterO2OSweep(const px::Value&) {
    QXWalletOpenUrlWithController(DicToJsonString(px::Dictionary{{"url", kO2OSweepURL}}), nullptr);
}

void QXWalletSDKPluginProtocol::shareContentLinkUrlImageUrlSuccessBlockFailBlock(
    const px::String& title, const px::String& content, const px::String& linkUrl, const px::String& imageUrl,
    std::function<void(const px::Value&)> successBlock, std::function<void(const px::Value&)> failBlock) {
    px::Value thumb;
    if (px::rt::classRespondsToSelector(kShareImageClass, "imageObjectWithURL:"))
        thumb = px::rt::performClassSelector(kShareImageClass, "imageObjectWithURL:", {imageUrl});
    ask("shareTitle:description:thumbImage:URL:completionHandler:",
        {title, content, thumb, linkUrl, box([successBlock, failBlock](const px::Value& v) {
             auto [error, result] = pairOf(v);
             const px::Value both = px::Array{error, result};
             if (error.isNil()) {
                 if (successBlock) successBlock(both);
             } else if (failBlock) {
                 failBlock(both);
             }
         })});
}

px::Value QXWalletSDKPluginProtocol::QXWalletAsynCLLocation() {
    const px::Dictionary info = dictionaryOf(ask("getCurrentLocationInfo"));
    if (info.allKeys().empty()) return px::Value();
    return px::Dictionary{{"latitude", px::Value(info.objectForKey("wgs84latitude").doubleValue())},
                          {"longitude", px::Value(info.objectForKey("wgs84longitude").doubleValue())}};
}

void QXWalletSDKPluginProtocol::QXWalletAsynCLLocationCallback(std::function<void(int, const px::Value&)> callback) {
    ask("updateLocationInfoAppendingPluginID:completionBlock:",
        {px::String(kPluginId), box([callback](const px::Value& v) {
             auto [status, location] = pairOf(v);
             if (status.intValue() == 0 && callback) callback(0, location);
         })});
}

}  // namespace qxw
