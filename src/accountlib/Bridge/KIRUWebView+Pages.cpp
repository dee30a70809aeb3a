// The account pages the web view loads with the session token, and the results they report:
// account normalisation, modify password, bind management, the account-offline finish and the
// inline login of a partner account.
#include <px/base/Log.h>
#include <px/dispatch/Queue.h>
#include <px/storage/CookieStorage.h>

#include "accountlib/Bridge/KIRUWebView.h"
#include "accountlib/Config/KIRUSettings.h"
#include "accountlib/Cookie/KIRUCookieManager.h"
#include "accountlib/Login/KIRULoginService.h"
#include "accountlib/Manager/KIRUMainManager.h"
#include "accountlib/Models/KIRUTOLoginModel.h"
#include "accountlib/Network/KIRUInterfaceFactory.h"
#include "accountlib/Share/KIRULoginShareService.h"
#include "accountlib/Utils/KIRUClientXMLReader.h"
#include "accountlib/Utils/KIRUDataHelper.h"
#include "accountlib/Utils/KIRUJSONUtility.h"
#include "accountlib/Utils/NSDictionary+KIRUDictionaryAddition.h"
#include "accountlib/Utils/NSString+KIRUStringAdditions.h"

namespace qxw {

namespace {
using KIRUDictionaryAddition::kiru_stringForKey;

constexpr const char* kServerErrorText = "服务器错误，请重试";
constexpr long kServerErrorCode = 500;
constexpr long kEmptyTokenCode = 160102;

// The text of a URL with the first `name` + value replaced by `name` + `value` (the value runs
// to the next "&" or "#"); without a match: unchanged, or with "&" + name + value appended.
px::String replaceParameter(const px::String& url, const std::string& name, const std::string& value,
                            bool caseInsensitive, bool appendWhenMissing) {
    if (url.isNil()) return url;
    const std::string text = url.utf8();
    std::string haystack = text, needle = name;
    if (caseInsensitive) {
        for (auto& c : haystack) c = char(std::tolower(static_cast<unsigned char>(c)));
        for (auto& c : needle) c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    const auto at = haystack.find(needle);
    // A match needs a character after "=" (as "name=." reads).
    if (at == std::string::npos || at + needle.size() >= text.size())
        return appendWhenMissing ? px::String(text + "&" + name + value) : url;
    const auto valueStart = at + needle.size();
    auto valueEnd = text.find_first_of("&#", valueStart);
    if (valueEnd == std::string::npos) valueEnd = text.size();
    return px::String(text.substr(0, valueStart) + value + text.substr(valueEnd));
}

px::String urlText(const px::URLRef& url) { return url ? url->absoluteString() : px::String(); }

template <class Block, class... Args>
void callOnMain(const Block& block, Args... args) {
    if (!block) return;
    px::dispatch::Queue::main()->async([block, args...] { block(args...); });
}
}  // namespace

px::String KIRUWebView::recordIndexURLText(const px::String& url) {
    return replaceParameter(url, "banner=", "1", true, true);
}

px::String KIRUWebView::bindURLText(const px::String& url) {
    return replaceParameter(url, "adapter=", "3", false, false);
}

void KIRUWebView::setSessionCookie(const px::String& qxuss) {
    KIRUCookieManager::deleteBindQxussCookie();
    KIRUCookieManager::setQxussToCookie(qxuss);
}

void KIRUWebView::loadCookiesPersistentQxuss(const px::URLRef& url, const std::vector<px::storage::CookieRef>& cookies,
                                             const px::String&) {
    loadCookies(url, cookies);
}

// ---- account normalisation ----------------------------------------------------------------------

void KIRUWebView::loadAccountNormalizationURLWithQxussCallback(const px::String& qxuss, LoginResultBlock callback) {
    loadAccountNormalizationURLWithQxussShouldInputPasswordCallback(qxuss, false, std::move(callback));
}

void KIRUWebView::loadAccountNormalizationURLWithQxussPersistentQxussCallback(const px::String& qxuss,
                                                                              const px::String&,
                                                                              LoginResultBlock callback) {
    loadAccountNormalizationURLWithQxussCallback(qxuss, std::move(callback));
}

void KIRUWebView::loadAccountNormalizationURLWithQxussShouldInputPasswordCallback(const px::String& qxuss,
                                                                                  bool shouldInputPassword,
                                                                                  LoginResultBlock callback) {
    parseAccountNormalization_ = true;
    accountNormalizationBlock_ = std::move(callback);
    px::String url = KIRUInterfaceFactory::factory()->accountNormalizationUrl();
    if (!shouldInputPassword) url += "&simplify=1";
    const px::String tpl = KIRUStringAdditions::kiru_urlEncode(KIRUMainManager::sharedManager()->tpl());
    url += "&tpl=" + (tpl.isNil() ? px::String::empty() : tpl);
    setSessionCookie(qxuss);
    load(px::URL::URLWithString(url));
}

void KIRUWebView::parseAccountNormalizationResult() {
    if (!bridgeTrusted()) return;
    const px::String body = stringByEvaluatingJavaScriptFromString("document.body.innerHTML");
    if (!KIRUClientXMLReader::isClientText(body)) return;
    const px::Value dataValue = KIRUClientXMLReader::dictionaryWithXMLString(body)["data"];
    auto block = accountNormalizationBlock_;
    if (!dataValue.isDictionary()) {
        // A broken result page: an error, and the current account stays as it is.
        callOnMain(block, KIRULoginModelRef(), px::Error::create(kServerErrorText, kServerErrorCode));
        return;
    }
    px::Dictionary data = dataValue.dictionary();
    const px::Value errnoValue = data["errno"];
    const long code = long(KIRUDictionaryAddition::kiru_integerForKey(data, "errno"));
    if (!errnoValue.isNil() && code != 0) {
        px::String message = kiru_stringForKey(data, "errmsg");
        if (message.isNil()) message = "未知错误";
        callOnMain(block, KIRULoginModelRef(), px::Error::create(message, code));
        return;
    }
    KIRUDataHelper::parseStokenList(data);
    if (kiru_stringForKey(data, "uid").isEmpty() || kiru_stringForKey(data, "qxuss").isEmpty()) {
        // A success without an account would replace the current one with an empty one.
        callOnMain(block, KIRULoginModelRef(), px::Error::create(kServerErrorText, kServerErrorCode));
        return;
    }
    auto share = KIRULoginShareService::sharedInstance();
    share->addPtokenAndStokenList(px::Value(data));
    if (!block) return;
    auto model = KIRULoginModel::initWithDictionary(px::Value(data));
    share->updateCurrentLoginModel(KIRUTOLoginModel::initWithDictionary(px::Value(data)));
    callOnMain(block, model, px::ErrorRef());
}

// ---- modify password -------------------------------------------------------------------------

void KIRUWebView::loadModifyPasswordURLWithQxussCallback(const px::String& qxuss, LoginResultBlock callback) {
    parseModifyPassword_ = true;
    modifyPasswordBlock_ = std::move(callback);
    setSessionCookie(qxuss);
    load(KIRUMainManager::sharedManager()->changePasswordUrl());
}

void KIRUWebView::loadModifyPasswordURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String&,
                                                                        LoginResultBlock callback) {
    loadModifyPasswordURLWithQxussCallback(qxuss, std::move(callback));
}

px::String KIRUWebView::modifyPasswordCompletionPrefix() {
    px::String home = KIRUSettings::shared()->stringForSetting("mobileHomeURL");
    if (home.isEmpty()) return px::String();
    while (home.hasSuffix("/")) home = home.substringToIndex(home.length() - 1);
    return home + "/?__wp-action=modify_pwd";
}

namespace {
// The session cookie of the account domain (a setting): the first "QXUSS" cookie within it.
px::String accountSessionCookie() {
    const std::vector<px::String> domains = KIRUCookieManager::defaultCookieDomains();
    if (domains.empty()) return px::String();
    for (const auto& c : px::storage::CookieStorage::sharedHTTPCookieStorage()->cookies())
        if (c->name() == "QXUSS" && KIRUCookieManager::isDomainWithin(c->domain(), domains.front())) return c->value();
    return px::String();
}

void savePtokenOfCookies() {
    auto manager = KIRUMainManager::sharedManager();
    auto current = manager->currentLoginModel();
    const px::String old = current ? current->qxuss() : px::String();
    const px::String qxuss = KIRUCookieManager::getQxussFromCookie();
    const px::String ptoken = KIRUCookieManager::getPtokenFromCookie();
    auto share = KIRULoginShareService::sharedInstance();
    share->deletePtokenForQxuss(old);
    if (!qxuss.isEmpty() && !ptoken.isEmpty()) {
        share->addPtokenAndStokenList(px::Value(px::Dictionary{{"qxuss", qxuss}, {"ptoken", ptoken}}));
    } else {
        px::log::debug("Save ptoken failure");
    }
}
}  // namespace

void KIRUWebView::handleModifyPasswordCompletion() {
    const px::String qxuss = accountSessionCookie();
    auto block = modifyPasswordBlock_;
    if (qxuss.isEmpty()) {
        if (parseModifyPassword_ && block) block(nullptr, nullptr);
        return;
    }
    if (!modifyPasswordIndicator_) {
        modifyPasswordIndicator_ =
            px::ui::ActivityIndicatorView::createWithActivityIndicatorStyle(px::ui::ActivityIndicatorViewStyle::Gray);
    }
    auto indicator = modifyPasswordIndicator_;
    indicator->setCenter(px::ui::Point(bounds().size.width / 2, bounds().size.height / 2));
    addSubview(indicator);
    indicator->startAnimating();
    std::weak_ptr<KIRUWebView> weak = kiruSelf();
    auto stop = [indicator] {
        indicator->stopAnimating();
        indicator->removeFromSuperview();
    };
    KIRUMainManager::sharedManager()->loginService()->getUserInfoOnCompletionOnError(
        qxuss,
        [weak, stop, qxuss](const px::Dictionary& info) {
            stop();
            auto manager = KIRUMainManager::sharedManager();
            auto current = manager->currentLoginModel();
            const px::String userid = kiru_stringForKey(px::Value(info), "userid");
            KIRULoginModelRef model;
            if (current && !userid.isEmpty() && userid == current->uid()) {
                current->setQxuss(qxuss);
                model = current;
            } else {
                model = KIRULoginModel::create();
                model->setQxuss(qxuss);
                model->setUid(userid);
                model->setDisplayname(kiru_stringForKey(px::Value(info), "displayname"));
                model->setUname(kiru_stringForKey(px::Value(info), "username"));
            }
            savePtokenOfCookies();
            KIRULoginShareService::sharedInstance()->updateCurrentLoginModel(
                KIRUTOLoginModel::initWithDictionary(px::Value(model->toDictionary())));
            auto self = weak.lock();
            if (self && self->modifyPasswordBlock_) self->modifyPasswordBlock_(model, nullptr);
        },
        [weak, stop](const px::Dictionary&) {
            stop();
            auto self = weak.lock();
            if (self && self->modifyPasswordBlock_) self->modifyPasswordBlock_(nullptr, nullptr);
        });
}

// ---- record index and bind pages ---------------------------------------------------------------

void KIRUWebView::loadRecordIndexURLWithQxuss(const px::String& qxuss) {
    const px::String url = recordIndexURLText(urlText(KIRUMainManager::sharedManager()->accountRecordIndexUrl()));
    setSessionCookie(qxuss);
    load(px::URL::URLWithString(url));
}

void KIRUWebView::loadBindWidgetURLWithTypeQxussCallback(long type, const px::String& qxuss, FinishBlock callback) {
    auto m = KIRUMainManager::sharedManager();
    px::URLRef url;
    switch (type) {
    case 0:
        url = m->bindMobileUrl();
        break;
    case 1:
        url = m->rebindMobileUrl();
        break;
    case 2:
        url = m->unbindMobileUrl();
        break;
    case 3:
        url = m->bindEmailUrl();
        break;
    case 4:
        url = m->rebindEmailUrl();
        break;
    case 5:
        url = m->unbindEmailUrl();
        break;
    default:
        break;
    }
    loadBindURLQxussCallback(url, qxuss, std::move(callback));
}

void KIRUWebView::loadBindURLQxussCallback(const px::URLRef& url, const px::String& qxuss, FinishBlock callback) {
    if (qxuss.isEmpty()) {
        if (callback) callback(px::Error::create("qxuss is empty", kEmptyTokenCode));
        return;
    }
    const px::URLRef target = px::URL::URLWithString(bindURLText(urlText(url)));
    parseBindManage_ = true;
    commonFinishBlock_ = std::move(callback);
    setSessionCookie(qxuss);
    load(target);
}

void KIRUWebView::loadBindMobileURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String&,
                                                                    FinishBlock callback) {
    loadBindWidgetURLWithTypeQxussCallback(0, qxuss, std::move(callback));
}
void KIRUWebView::loadRebindMobileURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String&,
                                                                      FinishBlock callback) {
    loadBindWidgetURLWithTypeQxussCallback(1, qxuss, std::move(callback));
}
void KIRUWebView::loadUnbindMobileURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String&,
                                                                      FinishBlock callback) {
    loadBindWidgetURLWithTypeQxussCallback(2, qxuss, std::move(callback));
}
void KIRUWebView::loadBindEmailURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String&,
                                                                   FinishBlock callback) {
    loadBindWidgetURLWithTypeQxussCallback(3, qxuss, std::move(callback));
}
void KIRUWebView::loadRebindEmailURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String&,
                                                                     FinishBlock callback) {
    loadBindWidgetURLWithTypeQxussCallback(4, qxuss, std::move(callback));
}
void KIRUWebView::loadUnbindEmailURLWithQxussPersistentQxussCallback(const px::String& qxuss, const px::String&,
                                                                     FinishBlock callback) {
    loadBindWidgetURLWithTypeQxussCallback(5, qxuss, std::move(callback));
}

void KIRUWebView::setHandleBindConflictBlock(ConflictBlock block) {
    if (block) bindConflictBlock_ = std::move(block);
}

void KIRUWebView::setRenRenOffLineBindMobileFinishHandler(FinishBlock handler) {
    parseRenRenOffLine_ = true;
    commonFinishBlock_ = std::move(handler);
}

// ---- result commands -----------------------------------------------------------------------------

bool KIRUWebView::handleResultCommand(const px::String& name, const px::String& params, const px::String& callBackId) {
    std::weak_ptr<KIRUWebView> weak = kiruSelf();
    auto finish = [weak] {
        px::dispatch::Queue::main()->async([weak] {
            auto self = weak.lock();
            if (self && self->commonFinishBlock_) self->commonFinishBlock_(nullptr);
        });
    };
    if (parseBindManage_ && name == "finish") {
        finish();
        return true;
    }
    if (parseBindManage_ && KIRUMainManager::sharedManager()->handleBindMobileConflict() &&
        name == "action_bind_widget_phone_number_exist") {
        const px::Value info = KIRUJSONUtility::objectFromJSONString(px::Value(params));
        px::dispatch::Queue::main()->async([weak, info] {
            auto self = weak.lock();
            if (self && self->bindConflictBlock_) self->bindConflictBlock_(info.isDictionary() ? info : px::Value());
        });
        return true;
    }
    if (name == "action_onepassword_login") {
        fillLoginFromPasswordManager();
        return true;
    }
    if (parseRenRenOffLine_ && name == "finish") {
        finish();
        return true;
    }
    if (qorvidHandler_ && name == "loginSucceed") {
        const px::Value parsed = KIRUJSONUtility::objectFromJSONString(px::Value(params));
        std::shared_ptr<px::MutableDictionary> info;
        if (parsed.isDictionary()) info = px::MutableDictionary::create(parsed.dictionary());
        handleInlineLoginResult(KIRUInvokeCommand::create(name, info, callBackId));
        return true;
    }
    return false;
}

void KIRUWebView::handleInlineLoginResult(const KIRUInvokeCommandRef& command) {
    const px::String xml = command ? command->param("result").string() : px::String();
    const px::Value res = KIRUClientXMLReader::isClientText(xml)
                              ? KIRUClientXMLReader::dictionaryWithXMLString(xml)["data"]["res"]
                              : px::Value();
    auto handler = qorvidHandler_;
    px::Dictionary info = res.isDictionary() ? res.dictionary() : px::Dictionary();
    if (kiru_stringForKey(info, "uid").isEmpty() || kiru_stringForKey(info, "qxuss").isEmpty()) {
        // Nothing to store: the current account stays, and the handler hears of the failure.
        callOnMain(handler, px::Value(), px::Error::create(kServerErrorText, kServerErrorCode));
        return;
    }
    KIRUDataHelper::parseStokenList(info);
    auto manager = KIRUMainManager::sharedManager();
    info.set("app", manager->appName());
    auto model = KIRUTOLoginModel::initWithDictionary(px::Value(info));
    auto share = KIRULoginShareService::sharedInstance();
    share->saveLoginActionInfo(px::Value(info));
    if (manager->quickUserLogin() || manager->quickUserSignUp()) {
        share->updateCurrentLoginModel(model);
    } else {
        manager->persistentModel(model);
    }
    callOnMain(handler, px::Value(), px::ErrorRef());
}

}  // namespace qxw
