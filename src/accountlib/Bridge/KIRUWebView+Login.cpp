// The web login results of the account web view: the login proxy's answer.
#include <px/base/Json.h>
#include <px/dispatch/NotificationCenter.h>

#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Manager/KIRUMainManagerDelegate.h"
#include "accountlib/Models/KIRUTOLoginModel.h"
#include "accountlib/NativeLogin/KIRULoginManager.h"
#include "accountlib/Network/KIRUHTTPService.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUClientXMLReader.h"
#include "accountlib/Utils/KIRUDataHelper.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/KIRUURLFactory.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"

namespace qxw {

namespace {
constexpr const char* kServerErrorText = "服务器错误，请重试";
constexpr long kServerErrorCode = 500;

using KIRUDictionaryAddition::kiru_stringForKey;

void reportLoginFailure(const px::Value& errorInfo) {
    px::ErrorRef error;
    if (errorInfo.isDictionary()) {
        px::String message = kiru_stringForKey(errorInfo, "errmsg");
        if (message.isEmpty()) message = kServerErrorText;
        error = px::Error::create(message, long(KIRUDictionaryAddition::kiru_integerForKey(errorInfo, "errno")));
    } else {
        error = px::Error::create(kServerErrorText, kServerErrorCode);
    }
    if (auto d = KIRULoginManager::sharedManager()->loginDelegate()) d->kiruLoginManagerDidLoginFailed(error);
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(kLoginFailNotification);
}
}  // namespace

void KIRUWebView::loadLoginVerifyWithURLString(const px::String& url) {
    parseEnhancedLogin_ = true;
    auto u = px::URL::URLWithString(url);
    if (u) loadRequest(px::net::URLRequest::create(u->absoluteString()));
}

bool KIRUWebView::isLoginProxyURL(const px::URLRef& url) {
    // The proxy's answer holds a session: only over https from the account domain.
    if (!url || url->scheme().lowercaseString() != "https") return false;
    px::String host = url->host();
    if (host.isNil()) return false;
    if (url->port()) host = host + ":" + px::String(std::to_string(*url->port()));
    const px::String domain = KIRUURLFactory::factory()->getCurrentDomainName();
    return !domain.isEmpty() && host.lowercaseString() == domain.lowercaseString() && url->path() == "/wp/login/proxy";
}

void KIRUWebView::fetchLoginProxyResult(const px::URLRef& url) {
    KIRUHTTPService::sharedInstance()->getWithInterfaceParamsSuccessFailure(
        url->absoluteString(), px::Value(), [](const px::Data& data) { handleLoginProxyAnswer(data.utf8String()); },
        [](const px::ErrorRef&) { handleLoginProxyAnswer(px::String()); });
}

bool KIRUWebView::readLoginProxyAnswer(const px::String& text, px::Dictionary& login, px::Value& errorInfo) {
    login = px::Dictionary();
    errorInfo = px::Value();
    const px::Value answer = KIRUJSONUtility::objectFromJSONString(px::Value(text));
    const px::Value xml = answer["data"]["xml"];
    if (!xml.isString() || !xml.string().hasPrefix("<client>")) return false;
    errorInfo = KIRUClientXMLReader::dictionaryWithXMLString(xml.string())["data"];
    const px::Value res = errorInfo["res"];
    if (!res.isDictionary()) return false;
    px::Dictionary info = res.dictionary();
    for (const char* key : {"uid", "qxuss", "displayname"})
        if (kiru_stringForKey(info, key).isEmpty()) return false;
    KIRUDataHelper::parseStokenList(info);
    login = info;
    return true;
}

void KIRUWebView::handleLoginProxyAnswer(const px::String& text) {
    px::Dictionary info;
    px::Value errorInfo;
    if (!readLoginProxyAnswer(text, info, errorInfo)) return reportLoginFailure(errorInfo);
    auto model = KIRUTOLoginModel::create();
    model->setUid(kiru_stringForKey(info, "uid"));
    model->setQxuss(kiru_stringForKey(info, "qxuss"));
    model->setDisplayname(kiru_stringForKey(info, "displayname"));
    KIRULoginShareService::sharedInstance()->addPtokenAndStokenList(px::Value(info));
    model->setUname(kiru_stringForKey(info, "uname"));
    auto manager = KIRUMainManager::sharedManager();
    model->setApp(manager->appName());
    const bool unshared = manager->quickUserLogin() || manager->quickUserSignUp();
    px::dispatch::NotificationCenter::defaultCenter()->postNotification(
        unshared ? kUnsharedLoginSucceedNotification : kLoginSucceedNotification, model);
    auto loginManager = KIRULoginManager::sharedManager();
    if (auto d = loginManager->loginDelegate())
        d->kiruLoginManagerDidLoginSucceed(KIRULoginModel::initWithDictionary(px::Value(model->toDictionary())));
    const px::String accounttype = kiru_stringForKey(info, "accounttype");
    const px::String ubi = kiru_stringForKey(info, "ubi");
    if (!accounttype.isEmpty() && !ubi.isEmpty())
        loginManager->saveLoginActionInfo(
            px::Value(px::Dictionary{{"uid", model->uid()}, {"accounttype", accounttype}, {"ubi", ubi}}));
}

}  // namespace qxw
