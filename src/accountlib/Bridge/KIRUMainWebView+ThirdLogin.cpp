// The login page host's social-account results and its bind and shared-account loads.
#include <px/dispatch/NotificationCenter.h>
#include <px/storage/CookieStorage.h>

#include "accountlib/Bridge/KIRULoginPlugin.h"
#include "accountlib/Bridge/KIRUMainWebView.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Login/KIRULoginParamManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/NativeLogin/KIRULoginManager.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUClientXMLReader.h"
#include "accountlib/Utils/KIRUDataHelper.h"
#include "accountlib/Utils/KIRUInternalDefines.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

namespace {
// A value of a result as text: texts as they are, numbers as their text, else empty.
px::String textOrEmpty(const px::Value& v) {
    if (v.isString()) return v.string();
    if (v.isNumber()) return v.stringValue();
    return px::String::empty();
}
px::String encode(const px::String& s) {
    const px::String e = KIRUStringAdditions::kiru_urlEncode(s.isNil() ? px::String::empty() : s);
    return e.isNil() ? px::String::empty() : e;
}
}  // namespace

KIRUMainWebView::ThirdLoginResult KIRUMainWebView::thirdLoginResultOfPage(const px::String& text) {
    ThirdLoginResult out;
    const px::String body =
        text.isNil() ? px::String() : text.stringByTrimmingCharactersInSet(px::CharacterSet::whitespaceAndNewline());
    if (!KIRUClientXMLReader::isClientText(body)) return out;
    const px::Dictionary result = KIRUClientXMLReader::dictionaryWithXMLString(body);
    out.code = long(result["error_code"].integerValue());
    const px::Value dataValue = result["data"];
    if (!dataValue.isDictionary()) {
        out.kind = out.code == 21 ? ThirdLoginResult::ServiceOffline : ThirdLoginResult::Failed;
        return out;
    }
    out.data = dataValue.dictionary();
    px::Dictionary& data = out.data;
    auto model = KIRUTOLoginModel::create();
    model->setUid(textOrEmpty(data["qxuid"]));
    model->setQxuss(textOrEmpty(data["qxuss"]));
    model->setDisplayname(textOrEmpty(data["display_name"]));
    if (model->uid().isEmpty() || model->qxuss().isEmpty() || model->displayname().isEmpty()) {
        out.kind = ThirdLoginResult::Failed;
        return out;
    }
    KIRUDataHelper::parseStokenList(data);
    model->setUname(textOrEmpty(data["passport_uname"]));
    model->setPortrait(textOrEmpty(data["portrait"]));
    model->setOauthType(px::String(std::to_string(long(data["os_type"].integerValue()))));
    model->setOs_headImgURLString(textOrEmpty(data["os_headurl"]));
    model->setIncompleteUser(data["incomplete_user"].integerValue() != 0);
    out.model = model;
    if (data["guidebind"].integerValue() != 0) out.kind = ThirdLoginResult::GuideBind;
    else if (data["notice_offline"].integerValue() != 0) out.kind = ThirdLoginResult::OfflineNotice;
    else out.kind = ThirdLoginResult::Succeeded;
    return out;
}

bool KIRUMainWebView::readThirdLoginResult(long& code) {
    // A normalisation page's result is the normalisation's own; a page that is not an https
    // page of an account host reports nothing.
    if (parseAccountNormalization() || !bridgeTrusted()) return false;
    ThirdLoginResult result = thirdLoginResultOfPage(stringByEvaluatingJavaScriptFromString("document.body.innerHTML"));
    code = result.code;
    switch (result.kind) {
    case ThirdLoginResult::None:
        return false;
    case ThirdLoginResult::ServiceOffline:
        renRenOffLineType_ = 100;
        return false;
    case ThirdLoginResult::Failed:
        thirdLoginFailedWithCode(code);
        return true;
    default:
        break;
    }
    KIRULoginShareService::sharedInstance()->addPtokenAndStokenList(result.data);
    result.model->setApp(KIRUMainManager::sharedManager()->appName());
    if (result.kind == ThirdLoginResult::GuideBind) {
        renRenOffLineType_ = 101;
        renRenTOLoginModel_ = result.model;
        std::weak_ptr<KIRUMainWebView> weak = mainSelf();
        setRenRenOffLineBindMobileFinishHandler([weak](const px::ErrorRef&) {
            if (auto v = weak.lock()) v->handleThirdLoginSucceedWithTOLoginModel(v->renRenTOLoginModel_);
        });
    } else if (result.kind == ThirdLoginResult::OfflineNotice) {
        renRenOffLineType_ = 102;
        renRenTOLoginModel_ = result.model;
    } else {
        thirdLoginSucceeded_ = true;
        handleThirdLoginSucceedWithTOLoginModel(result.model);
    }
    return false;
}

void KIRUMainWebView::thirdLoginFailedWithCode(long code) {
    if (auto d = KIRULoginManager::sharedManager()->loginDelegate())
        d->kiruLoginManagerDidLoginFailed(getThirdLoginFailErrorWithCode(code));
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(kLoginFailNotification);
}

void KIRUMainWebView::handleThirdLoginSucceedWithTOLoginModel(const KIRUTOLoginModelRef& model) {
    if (!model) return;
    auto manager = KIRUMainManager::sharedManager();
    if (qorvidConnecting()) {
        if (model->incompleteUser()) KIRULoginShareService::sharedInstance()->updateCurrentLoginModel(model);
        else manager->persistentModel(model);
        if (const auto& handler = qorvidBindCompletionHandler()) handler(px::Value(), nullptr);
        return;
    }
    px::Dictionary extra;
    extra.setObjectForKey(model->incompleteUser(), "incomplete_user");
    if (model->incompleteUser()) manager->loginService()->handleUnshareLoginWithModelExtraInfo(model, extra);
    else manager->loginService()->handleLoginWithModelExtraInfo(model, extra);
    if (auto d = KIRULoginManager::sharedManager()->loginDelegate())
        d->kiruLoginManagerDidLoginSucceed(KIRULoginModel::initWithDictionary(model->toDictionary()));
}

void KIRUMainWebView::handleThirdLoadFailedWithError(const px::ErrorRef& error) {
    if (qorvidConnecting()) {
        if (const auto& handler = qorvidBindCompletionHandler()) handler(px::Value(), error);
        return;
    }
    reportFailure(error);
}

void KIRUMainWebView::cancelAllRequest() {
    if (auto plugin = std::dynamic_pointer_cast<KIRULoginPlugin>(loginPlugin_)) plugin->cancelAllRequest();
}

void KIRUMainWebView::loadSharedLoginAccountsIfPossible() {
    const auto shared = KIRUMainManager::sharedManager()->sharedLoginModelList();
    if (!shared || shared->empty()) {
        setHidden(true);
        return;
    }
    std::weak_ptr<KIRUMainWebView> weak = mainSelf();
    KIRULoginManager::sharedManager()->setSwitchToNativeInterfaceForLoginBlock([weak] {
        if (auto v = weak.lock()) v->setHidden(true);
    });
    load(KIRUMainManager::sharedManager()->enhancedShareLoginURL());
}

bool KIRUMainWebView::isMkeyExistedInCookieForURL(const px::URLRef& url) {
    if (!url) return false;
    for (const auto& cookie : px::storage::CookieStorage::sharedHTTPCookieStorage()->cookiesForURL(url)) {
        if (!cookie || cookie->name() != "mkey") continue;
        for (const px::String& domain : KIRUCookieManager::defaultCookieDomains())
            if (KIRUCookieManager::isDomainWithin(cookie->domain(), domain)) return true;
    }
    return false;
}

void KIRUMainWebView::loadWeiXinBindURLWithCode(const px::String& code) {
    auto params = KIRULoginParamManager::sharedInstance();
    const px::String mkey = params->mkey();
    const px::String appId = params->wxAppId();
    // Without the code, the mkey or the app id nothing loads.
    if (code.isEmpty() || mkey.isEmpty() || appId.isEmpty()) return;
    const px::String base = KIRUMainManager::sharedManager()->weixinLoginURLString();
    if (base.isEmpty()) return;
    auto url = px::URL::URLWithString(base + "?display=native&code=" + encode(code) + "&mkey=" + encode(mkey) +
                                      "&appid=" + encode(appId));
    if (!url) return;
    if (!isMkeyExistedInCookieForURL(url)) {
        if (auto cookie = KIRUCookieManager::createCookie("mkey", mkey, "." + url->host(), "/", std::nullopt, false)) {
            loadCookies(url, {cookie});
            return;
        }
    }
    load(url);
}

void KIRUMainWebView::loadQQBindURLWithAccessTokenOpenIdQqAppId(const px::String& accessToken, const px::String& openId,
                                                                const px::String& qqAppId) {
    // Every value is needed; nothing loads without one.
    if (accessToken.isEmpty() || openId.isEmpty() || qqAppId.isEmpty()) return;
    auto manager = KIRUMainManager::sharedManager();
    const px::String act = KIRUInternalDefines::thirdBindValueForMode(manager->shareBindMode());
    const px::String query = "client=ios&adapter=3&clientfrom=native&tpl=" + encode(manager->tpl()) +
                             "&type=15&access_token=" + encode(accessToken) + "&osuid=" + encode(openId) +
                             "&appid=" + encode(qqAppId) + "&act=" + encode(act);
    const px::String base = manager->sinaSSOLoginUrl();
    if (base.isEmpty()) return;
    load(px::URL::URLWithString(base + "?" + query));
}

}  // namespace qxw
